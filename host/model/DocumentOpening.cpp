// What opens and lists documents: the application's document list (on the
// session), the document utilities' open and show commands, and the
// session's document operation. A host document file holds hostdoc JSON; it
// is opened by building the description it holds, step by step, as the
// harness builds a test document, all inside the one open command.
#include "ModelIDs.h"
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "TextConversion.h"
#include "hostdoc/DocumentReader.h"
#include "lintel/CmdUtils.h"
#include "lintel/ErrorUtils.h"
#include "lintel/IDocumentList.h"
#include "lintel/inspect/BuildSteps.h"
#include "lintel/inspect/IBuildData.h"
#include "lintel/inspect/ModelControl.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace model {
namespace {

// Beyond any test document; a larger file is refused rather than read whole.
constexpr std::uintmax_t kLargestDocumentFile = 64u * 1024 * 1024;

// An empty path leaves the BVFile unset, so callers can tell "no file" by IsEmpty().
BVFile fileOf(const std::wstring& path) {
    BVFile file;
    if (!path.empty()) file.SetTString(path.c_str());
    return file;
}

std::wstring pathOf(const BVFile& file) {
    return file.IsEmpty() ? std::wstring() : std::wstring(file.GetPathText().Data());
}

// Accepts null, so callers can pass on what QueryNthDocument returned without checking it. The
// pointer is borrowed: storeOf gives its reference back, and the store lasts as long as the
// database holds its root.
DocumentStore* storeOfDocument(ITSUnknown* document) {
    return document ? storeOf(GetDataBase(document)) : nullptr;
}

// The whole of a regular file; false for anything else (a folder, a device,
// a missing or unreadable file).
bool readWhole(const std::wstring& path, std::string& text) {
    // With an error_code the filesystem calls report failure through their results and do not
    // throw, so a missing or unreachable path simply ends in false.
    std::error_code error;
    const std::filesystem::path file(path);
    if (path.empty() || !std::filesystem::is_regular_file(file, error)) return false;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // A failed file_size is caught by error, not by its returned size. A file of exactly
    // 67,108,864 bytes still passes; one byte more is refused.
    if (error || size > kLargestDocumentFile) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream whole;
    // Inserting an empty file sets the fail bit on whole, not on in. An empty file therefore
    // counts as read, with empty text, and it is left to readDocument to refuse it.
    whole << in.rdbuf();
    text = whole.str();
    return !in.bad();
}

// setFile must come before the command runs; without it the path is empty and Do fails at
// readWhole. After success the target is the new database and the item list holds its root.
class OpenDocumentCommand final : public Command {
public:
    explicit OpenDocumentCommand(ITSUnknown* boss) : Command(boss) { SetUndoability(kNoUndo); }
    void setFile(std::wstring path) { file_ = std::move(path); }

protected:
    void Do() override {
        std::string text;
        hostdoc::Document description;
        hostdoc::DocumentError refusal;
        const std::string fileName = ToUTF8(TSString(std::filesystem::path(file_).filename().wstring().c_str()));
        // Reading and parsing finish before the first build step, so a malformed file fails while
        // there is no database to close.
        if (!readWhole(file_, text) || !hostdoc::readDocument(text, fileName, description, refusal))
            return TSSetGlobalErrorCode(kFailure);
        // Stays null until the new-document step has run. The callback captures it by reference,
        // so the steps after that one target the database it made.
        IDataBase* database = nullptr;
        const bool built = lintel::building::WalkBuildSteps(
            description, [&](ClassID command, std::uint32_t described, UID parent, UID& made) {
                const InterfacePtr<ICommand> step(CmdUtils::CreateCommand(command));
                const InterfacePtr<IBuildData> data(step.get(), kBuildDataIID);
                if (!step || !data) return false;
                // The new-document step alone receives the whole text. The other steps get just
                // the described UID and the parent to build under.
                if (command == kNewDocumentCmdBoss)
                    data->SetDescription(text.data(), static_cast<std::int32_t>(text.size()), fileName.c_str());
                data->SetObject(described, parent);
                step->SetTarget(database);
                step->DoCommand();
                // Read before the error check, so a database made by a step that then failed is
                // still known here and gets closed below.
                if (command == kNewDocumentCmdBoss) database = data->GetDataBase();
                // DoCommand is called directly and returns nothing used here, so the global error
                // code is the sole sign of a failed step. Observers are notified after success
                // only.
                if (TSGetGlobalErrorCode() != kSuccess) return false;
                step->DoNotifyCommand();
                made = data->GetMade();
                return true;
            });
        // storeOf(nullptr) is null, so a walk that made no database ends in the same failure
        // branch as one that stopped halfway.
        DocumentStore* store = storeOf(database);
        if (!built || !store) {
            // A half-built document must not stay open, or the document list would go on counting
            // it.
            if (database) LintelCloseDocumentDataBase(database);
            return TSSetGlobalErrorCode(kFailure);
        }
        // This path is what GetDataBaseFile later returns. The document is not listed here; that
        // takes the show command or AddDocument.
        store->setOpened(file_);
        SetTarget(database);
        const UID root = kRootUID;
        SetItemList(&root, 1);
    }
    TSString CreateName() override { return TSString(L"Open"); }

private:
    std::wstring file_;
};

// Puts its target document in front of the user.
class ShowDocumentCommand final : public Command {
public:
    explicit ShowDocumentCommand(ITSUnknown* boss) : Command(boss) { SetUndoability(kNoUndo); }

protected:
    void Do() override {
        // A null target, or a database without a document store, gives no store and becomes
        // kFailure.
        if (DocumentStore* store = storeOf(GetTarget()))
            store->setListed();
        else
            TSSetGlobalErrorCode(kFailure);
    }
    TSString CreateName() override { return TSString(L"Show"); }
};

// Holds no list of its own: it asks for the open document databases at each call. Unlisted
// documents are therefore counted and returned too, and IsListed tells them apart.
class DocumentList final : public CTSUnknown<IDocumentList> {
public:
    using CTSUnknown::CTSUnknown;
    std::int32_t GetDocumentCount() const override { return LintelDocumentDataBaseCount(); }
    // The caller owns the returned reference and must release it. An index without a database
    // gives null.
    IDocument* QueryNthDocument(std::int32_t index) const override {
        IDataBase* database = LintelNthDocumentDataBase(index);
        return database ? static_cast<IDocument*>(database->Instantiate(kRootUID, kDocumentIID)) : nullptr;
    }
    bool16 IsListed(IDocument* document) const override {
        const DocumentStore* store = storeOfDocument(document);
        return store && store->listed() ? kTrue : kFalse;
    }
    BVFile GetDataBaseFile(IDocument* document) const override {
        const DocumentStore* store = storeOfDocument(document);
        return store ? fileOf(store->openedFrom()) : BVFile();
    }
    // The file the content names, as opposed to the one the document was opened from. A relative
    // name is joined to the description's folder: "a.json" in "C:/jobs" becomes "C:/jobs/a.json",
    // but stays "a.json" when no folder is known. An absolute name is kept.
    BVFile GetSecondFile(IDocument* document) const override {
        const DocumentStore* store = storeOfDocument(document);
        if (!store || store->state().file.empty()) return BVFile();
        const TSString text = hostText(store->state().file);
        const std::filesystem::path named(text.GrabTString());
        const std::filesystem::path& folder = store->description().folder;
        return fileOf((named.is_absolute() || folder.empty() ? named : folder / named).wstring());
    }
    // Returns a reference the caller must release, or null. An empty file matches nothing, since
    // the loop then does not run.
    IDocument* QueryDocumentOfFile(const BVFile& file) const override {
        IDocument* found = nullptr;
        for (std::int32_t n = 0; !file.IsEmpty() && n < GetDocumentCount(); ++n) {
            IDocument* document = QueryNthDocument(n);
            BVFile own = GetDataBaseFile(document);
            // The named file counts only for a document that was not opened from a file. One
            // opened from X.bvnd whose content names Y.json is found by X.bvnd, not by Y.json.
            if (own.IsEmpty()) own = GetSecondFile(document);
            if (document && !own.IsEmpty() && own == file) {
                // The last match wins. The earlier one is released here, so just one reference
                // leaves the method.
                if (found) found->Release();
                found = document;
            } else if (document) {
                document->Release();
            }
        }
        return found;
    }
};

class DocumentUtils final : public CTSUnknown<IDocumentUtils> {
public:
    using CTSUnknown::CTSUnknown;
    ICommand* CreateOpenDocCommand(const BVFile& file, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                   std::int32_t) override {
        ICommand* command = CmdUtils::CreateCommand(kOpenDocumentCmdBoss);
        // The cast relies on registerDocumentOpening binding kOpenDocumentCmdBoss to
        // OpenDocumentCommand. Binding another implementation to that class would break it.
        if (command) static_cast<OpenDocumentCommand*>(command)->setFile(pathOf(file));
        return command;
    }
    ICommand* CreateShowDocCommand(const UIDRef& document, std::int32_t) override {
        ICommand* command = CmdUtils::CreateCommand(kShowDocumentCmdBoss);
        // The database alone identifies the document, so the UID in the reference is not used.
        if (command) command->SetTarget(document.database);
        return command;
    }
};

class SessionDocuments final : public CTSUnknown<ISessionDocuments> {
public:
    using CTSUnknown::CTSUnknown;
    // Sets the listed flag at once, without a command. A null document is ignored.
    void AddDocument(IDocument* document) override {
        if (DocumentStore* store = storeOfDocument(document)) store->setListed();
    }
};

}  // namespace

// The chain stops at the first failure and returns false. Implementations are registered before
// the classes that name them.
bool registerDocumentOpening() {
    return registerPart<OpenDocumentCommand>(kOpenDocumentCmdImpl) &&
           registerPart<ShowDocumentCommand>(kShowDocumentCmdImpl) &&
           registerPart<DocumentList>(kDocumentListImpl) && registerPart<DocumentUtils>(kDocumentUtilsImpl) &&
           registerPart<SessionDocuments>(kSessionDocumentsImpl) &&
           defineClass(kOpenDocumentCmdBoss, {{kCommandIID, kOpenDocumentCmdImpl}}) &&
           defineClass(kShowDocumentCmdBoss, {{kCommandIID, kShowDocumentCmdImpl}}) &&
           defineClass(kSessionBoss, {{kDocumentListIID, kDocumentListImpl},
                                      {kSessionDocumentsIID, kSessionDocumentsImpl}}) &&
           defineClass(kUtilsBoss, {{kDocumentUtilsIID, kDocumentUtilsImpl}});
}

}  // namespace model
