#pragma once

// The identifiers the bridge uses to reach the plug-in's alerts, export
// dialog and save alert: the command and service classes it creates, and the
// data interfaces it fills before processing and reads afterwards.
#include "lintel/IWorkflowUI.h"
#include "lintel/ids.h"

#include <cstdint>

namespace scrivletlink {

// Classes the bridge creates by ID.
inline constexpr ClassID kWarningCmdBoss{0x18F02};
inline constexpr ClassID kExportDialogCmdBoss{0x18F04};
inline constexpr ClassID kSaveAlertServiceBoss{0x18F16};

// The warning command's string data.
inline constexpr TSIID kStoryFileNameIID{0x18F02};
inline constexpr TSIID kOtherUserNameIID{0x18F01};
inline constexpr TSIID kOtherApplicationNameIID{0x18F07};
inline constexpr TSIID kOtherDocumentNameIID{0x18F08};
inline constexpr TSIID kAlertKeyIID{0x18F04};
// The answer of the warning command, and the story name the export dialog
// command reports.
inline constexpr TSIID kAnswerIID{0x18F03};
inline constexpr TSIID kExportStoryNameIID{0x18F03};

// The host's save-file dialog.
inline constexpr ClassID kSaveFileDialogBoss{0xE12};

// The "Continue without undo?" warning's ID among the alerts a user silences.
inline constexpr std::uint32_t kNoUndoAlertID = 0x18F01;

}  // namespace scrivletlink
