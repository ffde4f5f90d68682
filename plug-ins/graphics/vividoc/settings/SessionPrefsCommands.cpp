// The commands that make a complete set of export settings, with its page
// range, the session's own.
#include "lintel/CmdUtils.h"
#include "lintel/IExportPageRange.h"
#include "lintel/InterfacePtr.h"
#include "lintel/SessionPreferences.h"
#include "shell/RegisterImplementation.h"
#include "vividoc_settings/ISWFExportPreferences.h"
#include "vividoc_settings/IYRFExportPreferences.h"

namespace {

// Copies the command's settings and page range into the session's, each only
// where both sides have it; the kind goes before the text.
template <class Preferences>
void copyIntoSession(ITSUnknown* command, TSIID rangeIID) {
    InterfacePtr<Preferences> own(command, UseDefaultIID());
    InterfacePtr<Preferences> session(QuerySessionPreferences<Preferences>());
    if (own && session) session->CopyFrom(own.get());

    InterfacePtr<IExportPageRange> ownRange(command, rangeIID);
    InterfacePtr<IExportPageRange> sessionRange(
        static_cast<IExportPageRange*>(QuerySessionPreferences(rangeIID)));
    if (!ownRange || !sessionRange) return;
    sessionRange->SetRangeKind(ownRange->GetRangeKind());
    sessionRange->SetRangeText(ownRange->GetRangeText());
}

// The session's settings are not the user's document: no undo step, and the
// command changes no document database. Its name is an untranslated key.
template <class Preferences>
class SessionPrefsCommand : public Command {
public:
    SessionPrefsCommand(ITSUnknown* boss, TSIID rangeIID, const wchar_t* nameKey)
        : Command(boss), rangeIID_(rangeIID), nameKey_(nameKey) {
        SetTarget(nullptr);
        SetUndoability(kNoUndo);
    }

protected:
    void Do() override { copyIntoSession<Preferences>(Boss(), rangeIID_); }
    TSString CreateName() override {
        TSString name(nameKey_);
        name.SetTranslatable(kFalse);
        return name;
    }

private:
    TSIID rangeIID_;
    const wchar_t* nameKey_;
};

}  // namespace

class SetSWFSessionPrefsCmd final : public SessionPrefsCommand<ISWFExportPreferences> {
public:
    explicit SetSWFSessionPrefsCmd(ITSUnknown* boss)
        : SessionPrefsCommand(boss, vividoc::kSWFExportPageRangeIID, L"kSetSWFExportPrefs") {}
};

class SetYRFSessionPrefsCmd final : public SessionPrefsCommand<IYRFExportPreferences> {
public:
    explicit SetYRFSessionPrefsCmd(ITSUnknown* boss)
        : SessionPrefsCommand(boss, vividoc::kYRFExportPageRangeIID, L"kSetYRFExportPrefs") {}
};

REGISTER_IMPLEMENTATION(SetSWFSessionPrefsCmd, 0x2051A, false);
REGISTER_IMPLEMENTATION(SetYRFSessionPrefsCmd, 0x2051B, false);
