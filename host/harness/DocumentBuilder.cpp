/*
 * Turns a description text into a document in the host's model by running one building command per
 * step. Build parses the text first; a Building then walks the steps and files each made UID under
 * the number the description gave it, which is how later calls find the object. The caller
 * receives the document only when the whole walk succeeded, otherwise an empty one and a reason.
 * BuildAnother and Select work on a document built earlier, and Close ends its database.
 */
#include "harness/DocumentBuilder.h"

#include "hostdoc/DocumentReader.h"
#include "lintel/CmdUtils.h"
#include "lintel/ErrorUtils.h"
#include "lintel/CreateObject.h"
#include "lintel/ISelection.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/BuildSteps.h"
#include "lintel/inspect/IBuildData.h"
#include "lintel/inspect/ModelControl.h"

#include <fstream>
#include <sstream>

namespace harness {
namespace {

class Building {
public:
    explicit Building(BuiltDocument& document) : document_(document) {}

    // Runs one building command; false (with the reason) when it failed.
    bool run(ClassID command, std::uint32_t described, UID parent, UID* made = nullptr) {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(command));
        InterfacePtr<IBuildData> data(cmd.get(), kBuildDataIID);
        if (!cmd || !data) return fail("the document model is not loaded");
        // Only this command reads text_ and fileName_, so they must have been set through all()
        // before it runs. Other commands leave both alone, which lets BuildAnother call run
        // directly.
        if (command == kNewDocumentCmdBoss)
            data->SetDescription(text_->data(), static_cast<std::int32_t>(text_->size()), fileName_->c_str());
        data->SetObject(described, parent);
        cmd->SetTarget(document_.database);
        if (CmdUtils::ProcessCommand(cmd.get()) != kSuccess) {
            // The first call passes no buffer and only asks for the length; the second fills a
            // string of that size.
            std::string message(static_cast<std::size_t>(data->GetFailure(nullptr, 0)), '\0');
            data->GetFailure(message.data(), static_cast<std::int32_t>(message.size()));
            return fail(message.empty() ? "building command failed" : message);
        }
        // The database exists only once this command has run. Until then SetTarget receives the
        // empty value; afterwards each later step targets the new document.
        if (command == kNewDocumentCmdBoss) document_.database = data->GetDataBase();
        // A described number of 0 stands for an object the description does not number, so it gets
        // no entry in the map.
        if (described) document_.uids[described] = data->GetMade();
        if (made) *made = data->GetMade();
        return true;
    }

    bool all(const hostdoc::Document& description, const std::string& text, const std::string& fileName) {
        text_ = &text;
        fileName_ = &fileName;
        return lintel::building::WalkBuildSteps(
            description, [&](ClassID command, std::uint32_t described, UID parent, UID& made) {
                return run(command, described, parent, &made);
            });
    }

    const std::string& error() const { return error_; }

private:
    bool fail(const std::string& message) {
        error_ = message;
        return false;
    }

    BuiltDocument& document_;
    const std::string* text_ = nullptr;
    const std::string* fileName_ = nullptr;
    std::string error_;
};

}  // namespace

bool DocumentBuilder::Build(const std::string& text, const std::string& fileName, BuiltDocument& document,
                            std::string& error) {
    document = BuiltDocument{};
    hostdoc::Document description;
    hostdoc::DocumentError refusal;
    if (!hostdoc::readDocument(text, fileName, description, refusal)) {
        error = refusal.text();
        return false;
    }
    // Built in a local, so the caller's document stays empty until the last step has succeeded.
    BuiltDocument built;
    Building building(built);
    bool complete = false;
    {
        // One step: the document's versions are shared by its commands, and a
        // failing command takes back the rest before the document goes.
        CmdSequenceScope sequence;
        complete = building.all(description, text, fileName);
    }
    if (!complete) {
        // The error code is global: reset here, the failed build does not leave its error behind
        // for whatever runs next.
        TSSetGlobalErrorCode(kSuccess);
        Close(built);
        error = fileName + ": " + building.error();
        return false;
    }
    document = std::move(built);
    return true;
}

bool DocumentBuilder::BuildFile(const std::filesystem::path& file, BuiltDocument& document,
                                std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        document = BuiltDocument{};
        error = file.filename().string() + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Build(text.str(), file.filename().string(), document, error);
}

UID DocumentBuilder::BuildAnother(const BuiltDocument& document, ClassID command, std::uint32_t described,
                                  std::uint32_t parent) {
    // Shares the database but has its own UID map, so the extra object is not recorded in the
    // caller's document.
    BuiltDocument scratch;
    scratch.database = document.database;
    UID made;
    if (!document.database || !Building(scratch).run(command, described, document.uid(parent), &made)) {
        TSSetGlobalErrorCode(kSuccess);
        return kInvalidUID;
    }
    return made;
}

// Does nothing without a database, so Build can call it even when the very first command failed.
void DocumentBuilder::Close(const BuiltDocument& document) {
    if (document.database) LintelCloseDocumentDataBase(document.database);
}

bool DocumentBuilder::Select(const BuiltDocument& document, const std::vector<std::uint32_t>& described) {
    // Translates the whole list before touching the selection: one unknown number returns false
    // and leaves the selection as it was.
    std::vector<UID> items;
    for (const std::uint32_t uid : described) {
        items.push_back(document.uid(uid));
        if (items.back() == kInvalidUID) return false;
    }
    const InterfacePtr<ISelectionUtils> selection(
        static_cast<ISelectionUtils*>(UtilsBoss::QueryUtils(ISelectionUtils::kDefaultIID)));
    if (!selection) return false;
    selection->Select(document.database, items.data(), static_cast<std::int32_t>(items.size()));
    return true;
}

}  // namespace harness
