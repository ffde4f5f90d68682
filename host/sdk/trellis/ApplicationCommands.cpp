/*
 * Provides the commands that close a dialog and open a file. Each is a class with two parts on one
 * boss: a data part the caller fills first, and a command part whose Do queries that data from
 * itself. Opened files are kept as text lines that tests read back by index and clear. The classes
 * can be used once registerApplicationCommands has succeeded.
 */
#include "ApplicationCommands.h"

#include "RecordedTexts.h"
#include "StandInParts.h"

#include "lintel/ErrorUtils.h"
#include "lintel/ICommand.h"
#include "lintel/ISession.h"
#include "lintel/ISubject.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/ModelControl.h"
#include "lintel/ids.h"
#include "trellis/ApplicationProtocols.h"
#include "trellis/IApplicationCommands.h"
#include "trellis/IDialogMgr.h"
#include "trellis/inspect/ApplicationRecords.h"

#include <array>
#include <string>
#include <vector>

namespace trellis {
namespace {

// Each number appears twice, once registering a part and once in the class definition that names
// it, and the two uses must agree.
enum : std::uint32_t {
    kCloseDialogCmdImpl = 0xFF0641,
    kDialogCmdDataImpl = 0xFF0642,
    kOpenFileCmdImpl = 0xFF0643,
    kOpenFileCmdDataImpl = 0xFF0644,
};


std::vector<std::wstring>& openedFiles() {
    static std::vector<std::wstring> files;
    return files;
}

class DialogCmdData final : public CTSUnknown<IDialogCmdData> {
public:
    using CTSUnknown::CTSUnknown;
    // Keeps the bare pointer without a reference, so the dialog has to stay alive until the
    // command has run.
    void Set(IDialog* dialog) override { dialog_ = dialog; }
    IDialog* Get() const override { return dialog_; }

private:
    IDialog* dialog_ = nullptr;
};

// Neither command changes a document: they are no undo steps.
class CloseDialogCmd final : public Command {
public:
    explicit CloseDialogCmd(ITSUnknown* boss) : Command(boss) { SetUndoability(kNoUndo); }

protected:
    void Do() override {
        const InterfacePtr<IDialogCmdData> data(this, IDialogCmdData::kDefaultIID);
        IDialog* dialog = data ? data->Get() : nullptr;
        // No dialog, or one already closed, leaves nothing to do.
        if (dialog && dialog->IsOpen()) dialog->Close();
    }
};

class OpenFileCmdData final : public CTSUnknown<IOpenFileCmdData> {
public:
    using CTSUnknown::CTSUnknown;
    void Set(const TSString& path, std::int32_t first, std::int32_t second, std::int32_t third,
             std::int32_t fourth) override {
        path_ = path;
        values_ = {first, second, third, fourth};
    }
    TSString GetPath() const override { return path_; }
    std::int32_t GetValue(std::int32_t index) const override {
        // The four values keep the order they were set in, so index 0 gives first and 3 gives
        // fourth; other indexes give 0.
        return index >= 0 && index < 4 ? values_[static_cast<std::size_t>(index)] : 0;
    }

private:
    TSString path_;
    std::array<std::int32_t, 4> values_{};
};

// The stand-in keeps no documents of its own: it records the opening and
// tells the application's observers that a document opened.
class OpenFileCmd final : public Command {
public:
    explicit OpenFileCmd(ITSUnknown* boss) : Command(boss) { SetUndoability(kNoUndo); }

protected:
    void Do() override {
        const InterfacePtr<IOpenFileCmdData> data(this, IOpenFileCmdData::kDefaultIID);
        if (!data) return;
        const std::wstring path(data->GetPath().GrabTString());
        if (path.empty()) {
            // An empty path is reported through the global error code and leaves no entry in the
            // record.
            TSSetGlobalErrorCode(kFailure);
            return;
        }
        std::wstring entry;
        // The numbers go before the path, each followed by a space: 1, 0, 2, 0 and "a b.txt"
        // become "1 0 2 0 a b.txt". With the path last, its own spaces cannot be confused with the
        // separators.
        for (std::int32_t k = 0; k < 4; ++k) entry += std::to_wstring(data->GetValue(k)) + L" ";
        openedFiles().push_back(entry + path);
    }
    void DoNotify() override {
        const InterfacePtr<ISubject> application(GetExecutionContextSession(), ISubject::kDefaultIID);
        // The command goes along as the change's data, so an observer has the object that holds
        // the path at hand.
        if (application) application->Change(kDocumentOpened, kDocumentEventsProtocol, this);
    }
};

bool defineCommand(ClassID command, std::uint32_t implementation, TSIID data, std::uint32_t dataImplementation) {
    const std::uint32_t pairs[] = {kCommandIID.Get(), implementation, data.Get(), dataImplementation};
    // The list alternates interface and implementation, and the final 2 counts pairs, not the four
    // numbers.
    return LintelDefineModelClass(command.Get(), 0, pairs, 2) == 1;
}

}  // namespace

bool registerApplicationCommands() {
    // The parts are registered before the classes that name them. The chain stops at the first
    // failure and answers false; what was registered up to then is not taken back here.
    return registerStandInPart<CloseDialogCmd>(kCloseDialogCmdImpl) && registerStandInPart<DialogCmdData>(kDialogCmdDataImpl) &&
           registerStandInPart<OpenFileCmd>(kOpenFileCmdImpl) && registerStandInPart<OpenFileCmdData>(kOpenFileCmdDataImpl) &&
           defineCommand(kCloseDialogCmdBoss, kCloseDialogCmdImpl, IDialogCmdData::kDefaultIID, kDialogCmdDataImpl) &&
           defineCommand(kOpenFileCmdBoss, kOpenFileCmdImpl, IOpenFileCmdData::kDefaultIID, kOpenFileCmdDataImpl);
}

}  // namespace trellis

std::int32_t TrellisOpenedFileCount() { return static_cast<std::int32_t>(trellis::openedFiles().size()); }

std::int32_t TrellisOpenedFileAt(std::int32_t index, wchar_t* buffer, std::int32_t capacity) {
    return trellis::copyRecorded(trellis::openedFiles(), index, buffer, capacity);
}

void TrellisClearOpenedFiles() { trellis::openedFiles().clear(); }
