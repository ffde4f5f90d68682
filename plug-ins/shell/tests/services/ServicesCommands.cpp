// The services sample's commands.
#include "ServicesContract.h"
#include "lintel/ErrorUtils.h"
#include "lintel/ICommand.h"
#include "lintel/IIntData.h"
#include "lintel/InterfacePtr.h"
#include "lintel/SessionPreferences.h"
#include "shell/RegisterImplementation.h"

#include <stdexcept>

using services_sample::IServicesPrefs;

namespace {

// A boss without integer data reads as 0, which the commands cannot tell from a stored 0.
std::int32_t commandData(ITSUnknown* boss) {
    InterfacePtr<IIntData> data(boss, UseDefaultIID());
    return data ? data->Get() : 0;
}

}  // namespace

class SetServicesLevelCmd final : public Command {
public:
    using Command::Command;

protected:
    void Do() override {
        const std::int32_t level = commandData(Boss());
        // Thrown before the preferences are touched, so a refused level changes nothing; 0 is
        // accepted.
        if (level < 0) throw std::runtime_error("the services sample refuses a negative level");
        InterfacePtr<IServicesPrefs> prefs(QuerySessionPreferences<IServicesPrefs>());
        if (!prefs) {
            TSSetGlobalErrorCode(kFailure);
            return;
        }
        // Level and label are separate writes, and ServicesPrefs tells its observers after each
        // one that changes a value. Going from 2 to 3, an observer of the first change still reads
        // the label "Level 2".
        prefs->SetLevel(level);
        TSString label(L"Level ");
        label.AppendNumber(level);
        label.SetTranslatable(kFalse);
        prefs->SetLabel(label);
    }
    TSString CreateName() override { return TSString(L"Set Level"); }
};

class FailingCmd final : public Command {
public:
    using Command::Command;

protected:
    // The integer data is itself the error code to set; the cast turns -1 into 0xFFFFFFFF.
    void Do() override { TSSetGlobalErrorCode(ErrorCode(static_cast<std::uint32_t>(commandData(Boss())))); }
};

REGISTER_IMPLEMENTATION(SetServicesLevelCmd, 0xFE0204, false);
REGISTER_IMPLEMENTATION(FailingCmd, 0xFE0205, false);
