// The session's layout preferences: the preference utilities that reach the
// workspace's preference interfaces, the layout preferences themselves, and
// the set-preference command that changes one and tells the workspace's
// observers.
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "lintel/ErrorUtils.h"
#include "lintel/ICommand.h"
#include "lintel/ILayoutPreferences.h"
#include "lintel/ISubject.h"
#include "lintel/InterfacePtr.h"
#include "lintel/SessionPreferences.h"

namespace model {

bool registerLayoutPreferenceParts();

namespace {

// Each ID appears twice in registerLayoutPreferenceParts, once to register a part and once to bind
// it to an interface on a boss, so the four have to stay distinct.
constexpr ImplementationID kPreferenceUtilsImpl{0xFF03F5};
constexpr ImplementationID kLayoutPreferencesImpl{0xFF03F6};
constexpr ImplementationID kPreferenceCmdDataImpl{0xFF03F7};
constexpr ImplementationID kSetPreferenceCommandImpl{0xFF03F8};

class PreferenceUtils final : public CTSUnknown<IPreferenceUtils> {
public:
    using CTSUnknown::CTSUnknown;
    ITSUnknown* QueryPreferences(TSIID preference) override { return QuerySessionPreferences(preference); }
};

// The values live in these members alone: nothing here stores them in a document, and a new object
// starts with block drawing off and the default form field kind.
class LayoutPreferences final : public CTSUnknown<ILayoutPreferences> {
public:
    using CTSUnknown::CTSUnknown;
    bool16 GetBlockDrawingOnUnusableLayer() const override { return blocks_ ? kTrue : kFalse; }
    // Anything other than kFalse counts as on. Passing 5, for example, stores true, and the getter
    // then answers exactly kTrue, so callers can compare with kTrue.
    void SetBlockDrawingOnUnusableLayer(bool16 blocks) override { blocks_ = blocks != kFalse; }
    ClassID GetFormFieldUIKind() const override { return formFieldUIKind_; }
    void SetFormFieldUIKind(ClassID kind) override { formFieldUIKind_ = kind; }

private:
    bool blocks_ = false;
    ClassID formFieldUIKind_ = kDefaultFormFieldUIKind;
};

// Carries the arguments to the command. It sits on the same boss as SetPreferenceCommand, whose Do
// reads it through Boss(), so Set has to be called before the command is processed.
class PreferenceCmdData final : public CTSUnknown<IPreferenceCmdData> {
public:
    using CTSUnknown::CTSUnknown;
    void Set(TSIID preference, bool16 on) override {
        preference_ = preference;
        on_ = on != kFalse;
    }
    TSIID GetPreference() const override { return preference_; }
    bool16 GetValue() const override { return on_ ? kTrue : kFalse; }

private:
    TSIID preference_;
    bool on_ = false;
};

// The layout preferences are the only ones it sets; any other fails.
class SetPreferenceCommand final : public Command {
public:
    explicit SetPreferenceCommand(ITSUnknown* boss) : Command(boss) { SetUndoability(kNoUndo); }

protected:
    // Makes its checks before it changes anything, so each failing path sets the global error code
    // and leaves the preferences as they were.
    void Do() override {
        const InterfacePtr<IPreferenceCmdData> data(Boss(), IPreferenceCmdData::kDefaultIID);
        if (!data || data->GetPreference() != ILayoutPreferences::kDefaultIID)
            return TSSetGlobalErrorCode(kFailure);
        const InterfacePtr<ILayoutPreferences> preferences(QuerySessionPreferences<ILayoutPreferences>());
        if (!preferences) return TSSetGlobalErrorCode(kFailure);
        // The command data holds one flag, and it goes to block drawing; the form field kind
        // cannot be changed through this command.
        preferences->SetBlockDrawingOnUnusableLayer(data->GetValue());
    }
    // Observers listen on the workspace's subject, not on the preferences. They get the command
    // boss's ID as the message and the command itself as the source, under the workspace
    // preferences protocol. Without a subject the change stands and nobody is told.
    void DoNotify() override {
        const InterfacePtr<ISubject> subject(static_cast<ISubject*>(QuerySessionPreferences(kSubjectIID)));
        if (subject)
            subject->ModelChange(MessageID(kSetPreferenceCmdBoss.Get()), kWorkspacePreferencesProtocol, this);
    }
    TSString CreateName() override { return TSString(L"Preferences"); }
};

}  // namespace

// Parts are registered before the classes that refer to them by ID. The chain stops at the first
// failure and returns false, leaving the later steps undone.
bool registerLayoutPreferenceParts() {
    return registerPart<PreferenceUtils>(kPreferenceUtilsImpl) &&
           registerPart<LayoutPreferences>(kLayoutPreferencesImpl) &&
           registerPart<PreferenceCmdData>(kPreferenceCmdDataImpl) &&
           registerPart<SetPreferenceCommand>(kSetPreferenceCommandImpl) &&
           defineClass(kUtilsBoss, {{IPreferenceUtils::kDefaultIID, kPreferenceUtilsImpl}}) &&
           defineClass(kSessionWorkspaceBoss, {{ILayoutPreferences::kDefaultIID, kLayoutPreferencesImpl}}) &&
           defineClass(kSetPreferenceCmdBoss, {{kCommandIID, kSetPreferenceCommandImpl},
                                               {IPreferenceCmdData::kDefaultIID, kPreferenceCmdDataImpl}});
}

}  // namespace model
