// URL destinations: the hyperlink utilities make one as one command of the
// document, and the layout utilities list a document's in a list widget.
#include "DocumentStore.h"
#include "ModelIDs.h"
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "TextConversion.h"
#include "URLDestinations.h"
#include "lintel/CmdUtils.h"
#include "lintel/CommandData.h"
#include "lintel/CreateObject.h"
#include "lintel/ErrorUtils.h"
#include "lintel/ICommand.h"
#include "lintel/IHyperlinks.h"
#include "lintel/ISubject.h"
#include "trellis/IListControlData.h"

#include <algorithm>
#include <cwchar>
#include <string>

namespace model {
namespace {

constexpr ClassID kNewURLDestinationCmdBoss{0xFF021C};
constexpr TSIID kURLDestinationEditIID{0xFF0147};
constexpr ImplementationID kHyperlinkUtilsImpl{0xFF03E2};
constexpr ImplementationID kNewURLDestinationCommandImpl{0xFF03E3};
constexpr ImplementationID kURLDestinationEditImpl{0xFF03E4};

// Carries data both ways between CreateURLDestination and the command, on the command's own boss:
// url is filled in before the command is processed, and made is read after it succeeds.
class IURLDestinationEdit : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kURLDestinationEditIID;
    std::string url;
    UID made;

protected:
    // Protected, so that nobody can delete the object through this interface.
    ~IURLDestinationEdit() = default;
};

class URLDestinationEdit final : public CTSUnknown<IURLDestinationEdit> {
public:
    using CTSUnknown::CTSUnknown;
};

class NewURLDestinationCommand final : public Command {
public:
    using Command::Command;

protected:
    // Returns nothing, so failures go out through the global error code. The object is created
    // first because its UID is the key of the record.
    void Do() override {
        const InterfacePtr<IURLDestinationEdit> data(Boss(), IURLDestinationEdit::kDefaultIID);
        DocumentStore* store = storeOf(GetTarget());
        if (!data || !store) return TSSetGlobalErrorCode(kFailure);
        const InterfacePtr<ITSUnknown> made(CreateObject(GetTarget(), kURLDestinationBoss, kBossIID));
        // A failed creation becomes kInvalidUID too, so one check covers both failures.
        const UID uid = made ? GetTarget()->GetUID(made.get()) : kInvalidUID;
        if (uid == kInvalidUID) return TSSetGlobalErrorCode(kFailure);
        // The name is the address it is made from; the record keeps the address.
        DestinationRecord destination;
        destination.url = data->url;
        // Changes to the model go through edit(); code that only reads, such as
        // ListURLDestinations, uses state().
        store->edit().destinations[uid] = destination;
        data->made = uid;
    }
    // The news goes out from the document's root object, so an observer there learns of new
    // destinations without knowing their UIDs beforehand. Without a subject nothing is sent.
    void DoNotify() override {
        const InterfacePtr<ISubject> subject(
            static_cast<ISubject*>(GetTarget()->Instantiate(kRootUID, kSubjectIID)));
        if (subject) subject->ModelChange(kObjectCreatedMessage, kHyperlinkDestinationIID, this);
    }
    TSString CreateName() override { return TSString(L"New URL Destination"); }
};

// True for units below 0x20, such as tab and line feed, and for 0x7F. Empty text gives false,
// which is why the caller tests for an empty name itself.
bool hasControlCharacters(const TSString& text) {
    const wchar_t* units = text.GrabTString();
    return std::any_of(units, units + std::wcslen(units), [](wchar_t unit) { return unit < 0x20 || unit == 0x7F; });
}

class HyperlinkUtils final : public CTSUnknown<IHyperlinkUtils> {
public:
    using CTSUnknown::CTSUnknown;
    ErrorCode CreateURLDestination(IDataBase* database, const TSString& name, const TSString& url, bool16,
                                   std::int32_t, UID* made) override {
        // Cleared before the checks, so that every failure leaves kInvalidUID and not an old
        // value.
        if (made) *made = kInvalidUID;
        if (!database || !storeOf(database) || !*name.GrabTString() || hasControlCharacters(name) ||
            hasControlCharacters(url))
            return kFailure;
        const InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kNewURLDestinationCmdBoss));
        const InterfacePtr<IURLDestinationEdit> data(command, IURLDestinationEdit::kDefaultIID);
        if (!command || !data) return kFailure;
        // Must be set before ProcessCommand, as Do copies the address into the record from here.
        data->url = ToUTF8(url);
        command->SetTarget(database);
        const ErrorCode result = CmdUtils::ProcessCommand(command.get());
        // The UID is passed on only when the whole command succeeded.
        if (result == kSuccess && made) *made = data->made;
        return result;
    }
};

}  // namespace

// Texts and UIDs must stay in step, so each destination adds one to both. With two entries in each
// list and three destinations, the new ones take indexes 2 to 4 in both.
void ListURLDestinations(IDataBase* database, ITSUnknown* widget) {
    DocumentStore* store = storeOf(database);
    const InterfacePtr<IListControlDataOf<TSString>> names(widget, IListControlData::kDefaultIID);
    const InterfacePtr<IUIDListData> uids(widget, kWidgetUIDListIID);
    // The widget's UID list must already belong to this database, since its UIDs would mean other
    // objects in another. Otherwise the widget is left untouched.
    if (!store || !names || !uids || uids->GetDataBase() != database) return;
    std::vector<UID> listed;
    // The present UIDs are copied first because Set below hands over the whole list, old entries
    // and new.
    for (std::int32_t n = 0; n < uids->Length(); ++n) listed.push_back(uids->At(n));
    // UIDs grow as objects are made, so UID order is the order they were made in.
    for (const auto& [uid, destination] : store->state().destinations) {
        const InterfacePtr<IBoss> boss(static_cast<IBoss*>(database->Instantiate(uid, kBossIID)));
        // Skips a record whose object cannot be instantiated or is of another class, in both lists
        // alike.
        if (!boss || boss->GetClass() != kURLDestinationBoss) continue;
        TSString name = hostText(destination.url);
        // An address is shown as it is, never looked up as a key for translation.
        name.SetTranslatable(kFalse);
        names->Add(name, IListControlData::kEnd);
        listed.push_back(uid);
    }
    uids->Set(database, listed.data(), static_cast<std::int32_t>(listed.size()));
}

// Stops at the first registration that fails and returns false. The parts come before the classes
// that refer to them by ID.
bool registerURLDestinationParts() {
    return registerPart<HyperlinkUtils>(kHyperlinkUtilsImpl) &&
           registerPart<NewURLDestinationCommand>(kNewURLDestinationCommandImpl) &&
           registerPart<URLDestinationEdit>(kURLDestinationEditImpl) &&
           defineClass(kNewURLDestinationCmdBoss,
                       {{kCommandIID, kNewURLDestinationCommandImpl}, {kURLDestinationEditIID, kURLDestinationEditImpl}}) &&
           defineClass(kUtilsBoss, {{kHyperlinkUtilsIID, kHyperlinkUtilsImpl}});
}

}  // namespace model
