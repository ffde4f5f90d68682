#pragma once

// Host-only control of Lintel's services: the locale of the next start, the
// answers alerts get, and what was asked and set. Texts are UTF-8 and stay
// valid until the next start.
#include "lintel/LintelAPI.h"

#include <cstdint>

extern "C" {

// The user-interface locale the host starts with: a feature set and a language
// (a plug-in's locale index chooses its string tables by them). English by default.
LINTEL_API void LintelSetLocale(std::uint16_t featureSet, std::uint16_t language);

enum LintelAlertKind : std::int32_t {
    kLintelModalAlert = 0,
    kLintelErrorAlert,
    kLintelWarningAlert,
    kLintelWarningAlertWithDontShowAgain,
};

// The answer the next alert gets: its button (1 to 3) and, for an alert that
// offers it, whether "don't show again" was ticked. Answers are used in order.
LINTEL_API void LintelQueueAlertAnswer(std::int16_t button, std::int16_t dontShowAgain);
LINTEL_API std::int32_t LintelQueuedAlertAnswers();

struct LintelAlertRecord {
    std::int32_t kind;
    const char* message;     // translated
    const char* buttons[3];  // "" where there is no button
    std::int16_t defaultButton;
    std::uint32_t alertID;  // 0 for alerts without one
    std::int16_t answer;
    std::int16_t answered;  // 0: nothing queued, the default was taken
};
LINTEL_API std::int32_t LintelAlertCount();
LINTEL_API std::int16_t LintelAlertAt(std::int32_t index, LintelAlertRecord* record);

LINTEL_API std::uint32_t LintelGlobalErrorCode();

// The folders of the next start (UTF-16 paths; null or empty: the user's own
// under %APPDATA%\Brivane): roaming settings, presets, and the workspace file's.
LINTEL_API void LintelSetFolders(const wchar_t* roaming, const wchar_t* presets, const wchar_t* workspace);

// Collects the service providers again from the classes as they stand now, as
// when classes were defined after start-up; start-up services are not run again.
LINTEL_API void LintelCollectServices();

// The files plug-ins asked to open in an editor, in order (nothing was launched).
LINTEL_API std::int32_t LintelEditorOpenCount();
LINTEL_API const char* LintelEditorOpenAt(std::int32_t index);
}
