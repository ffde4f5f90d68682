#pragma once

#include "lintel/ITSUnknown.h"
#include "lintel/LintelAPI.h"

// Called by a persistent implementation before it changes its persistent data
// (and only when it does change it): the host keeps what it had, for undo and
// rollback, and marks its database modified.
LINTEL_API void PreDirtyImplementation(ITSUnknown* boss, ITSUnknown* implementation);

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
    void PreDirty() { PreDirtyImplementation(boss_, this); }

private:
    ITSUnknown* boss_;
};
