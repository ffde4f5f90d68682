#pragma once

// What the editorial bridge asks of the workflow's user-interface plug-in,
// played by a test: the warning command and the export dialog command,
// created by class, filled, processed and read back as the bridge does; and
// the save alert through the workgroup utilities.
#include "lintel/IDataBase.h"

#include <cstdint>
#include <optional>
#include <string>

namespace harness {

// The warning command's class, and the export dialog command's.
inline constexpr std::uint32_t kBridgeWarningCmdClass = 0x18F02;
inline constexpr std::uint32_t kBridgeExportDialogCmdClass = 0x18F04;

struct WarningRequest {
    std::wstring key, file, user, application, document;
    std::optional<std::int32_t> uiFlags = std::nullopt;  // none: left as the command starts
    std::uint32_t commandClass = kBridgeWarningCmdClass;
};

// What RequestWarning answers when the command wrote no answer (or could not
// be made): the bridge would read what was there before.
inline constexpr const char* kNoAnswerWritten = "none written";

// The answer the command wrote (UTF-8), or kNoAnswerWritten.
std::string RequestWarning(const WarningRequest& request);

struct ExportDialogRequest {
    std::optional<std::int32_t> formatChoice;  // none: left as the command starts
    std::wstring proposedFile;
    std::optional<std::int32_t> uiFlags;
    std::uint32_t commandClass = kBridgeExportDialogCmdClass;
};

// The command's data after processing. The file type starts at -1 and the
// story name empty, so an untouched one shows.
struct ExportDialogAnswer {
    bool made = false;  // the command could be made
    std::wstring file;
    std::wstring exportFile;
    std::string storyName;
    std::int32_t fileType = -1;
};

ExportDialogAnswer RequestExportDialog(const ExportDialogRequest& request);

// The workgroup utilities' save alert for a document; -1 without the utilities.
std::int32_t AskToSaveStories(IDataBase* database, UID document, bool cancelAllowed);

}  // namespace harness
