#pragma once

#include "lintel/ITSUnknown.h"

// The base of an implementation: its reference count and its other interfaces
// are those of the boss it lives in.
template <class I>
class CTSUnknown : public I {
public:
    explicit CTSUnknown(ITSUnknown* boss) : boss_(boss) {}
    virtual ~CTSUnknown() = default;
    CTSUnknown(const CTSUnknown&) = delete;
    CTSUnknown& operator=(const CTSUnknown&) = delete;

    ITSUnknown* QueryInterface(TSIID iid) override { return boss_->QueryInterface(iid); }
    void AddRef() override { boss_->AddRef(); }
    void Release() override { boss_->Release(); }

protected:
    ITSUnknown* Boss() const { return boss_; }

private:
    ITSUnknown* boss_;
};
