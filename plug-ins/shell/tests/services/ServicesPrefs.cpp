// The services sample's preferences on the session workspace: persistent,
// kept for undo before each change, and told to the workspace's observers.
#include "ServicesContract.h"
#include "lintel/CTSUnknown.h"
#include "lintel/ISubject.h"
#include "lintel/ITSStream.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"

#include <stdexcept>

using services_sample::IServicesPrefs;

class ServicesPrefs final : public CTSUnknown<IServicesPrefs> {
public:
    using CTSUnknown::CTSUnknown;

    std::int32_t GetLevel() const override { return level_; }
    void SetLevel(std::int32_t level) override {
        if (level == level_) return;
        PreDirty();
        level_ = level;
        changed();
    }
    TSString GetLabel() const override { return label_; }
    void SetLabel(const TSString& label) override {
        if (label == label_) return;
        PreDirty();
        label_ = label;
        changed();
    }

    void ReadWrite(ITSStream* stream, ImplementationID) {
        stream->XferInt32(level_);
        // A level no command sets, so tests can make reading fail.
        if (stream->IsReading() && level_ == services_sample::kUnreadableLevel)
            throw std::runtime_error("the services sample cannot read this level");
        stream->XferString(label_);
    }

private:
    void changed() {
        InterfacePtr<ISubject> subject(Boss(), UseDefaultIID());
        if (subject) subject->ModelChange(MessageID(1), services_sample::kServicesPrefsIID);
    }

    std::int32_t level_ = 0;
    TSString label_;
};

REGISTER_IMPLEMENTATION(ServicesPrefs, 0xFE0203, true);
