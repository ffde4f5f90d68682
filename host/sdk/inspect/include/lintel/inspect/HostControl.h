#pragma once

// Host-only control of Lintel: start and stop the host in this process, and see
// what it loaded, refused and logged. Linked by the harness, brivane and tests;
// never by a plug-in. Texts are UTF-8 and stay valid until the next start.
#include "lintel/LintelAPI.h"

#include <cstdint>

extern "C" {

enum LintelPluginState : std::int32_t {
    kLintelPluginFound = 0,
    kLintelPluginRefused,
    kLintelPluginLoaded,
    kLintelPluginStarted,
    kLintelPluginNotStarted,
    kLintelPluginStopped,
};

// One registration as the registry received it.
struct LintelRegistration {
    std::uint32_t implementation;
    std::int16_t readWrite;  // 1 when a read-write callback came with it
    std::uint32_t reserved1;
    std::uint32_t reserved2;
};

struct LintelPluginReport {
    const char* file;  // file name without folder
    std::uint32_t pluginID;
    const char* versionText;
    std::int32_t state;
    const char* error;       // why it was refused or not started; "" otherwise
    std::int32_t loadOrder;  // -1 when never loaded
    std::int16_t firstQuery;
    std::int16_t secondQuery;
    std::uint32_t dependencyCount;
    const std::uint32_t* dependencies;
    std::uint32_t registrationCount;  // in the order they arrived
    const LintelRegistration* registrations;
};

struct LintelStopReport {
    std::int32_t liveBosses;  // bosses still alive when the host let go of its own
    std::int32_t liveReferences;
    std::int32_t violations;
};

// Starts the host with these plug-in files (null and 0: the Plug-Ins folder
// beside the program). Answers 0, or 1 when a host is already running.
LINTEL_API std::int32_t LintelStartHost(const wchar_t* const* pluginFiles, std::int32_t count);
// Shuts the host down; bosses still alive are reported, then destroyed.
LINTEL_API void LintelStopHost(LintelStopReport* report);
LINTEL_API std::int16_t LintelHostRunning();
// Called once at the next shut-down, before the host ends its bosses: the user
// interface closes its windows and gives back the views they hold.
LINTEL_API void LintelCallBeforeStop(void (*callback)());
// Declares one of the host's own plug-ins (those the model plays), which plug-ins
// may depend on; it counts from the next start on, for the rest of the process.
LINTEL_API void LintelDeclareHostPlugin(std::uint32_t pluginID);
// The running host's application requires the plug-in: the plug-in list names
// it among the application's (kApplicationPlugin's) dependencies until the
// host stops.
LINTEL_API void LintelRequireForApplication(std::uint32_t pluginID);
// Texts of what went wrong with a loaded plug-in, after its load error if it
// has one (the plug-in list answers three at most; an empty text stands for
// none at its place), until the host stops.
LINTEL_API void LintelGivePluginErrorTexts(std::uint32_t pluginID, const char* const* utf8Texts,
                                           std::int32_t count);

LINTEL_API std::int32_t LintelPluginCount();
LINTEL_API std::int16_t LintelPluginAt(std::int32_t index, LintelPluginReport* report);

// Events and load errors, in order ("loaded Sample.dll", "refused ...").
LINTEL_API std::int32_t LintelLogCount();
LINTEL_API const char* LintelLogAt(std::int32_t index);
// Protocol violations: exceptions escaping plug-in calls, releases below zero...
LINTEL_API std::int32_t LintelViolationCount();
LINTEL_API const char* LintelViolationAt(std::int32_t index);
// Logs a violation another host library found (a plug-in's exception escaping
// a call it made), while a host runs.
LINTEL_API void LintelReportViolation(const char* what);

LINTEL_API std::int32_t LintelLiveBosses();
LINTEL_API std::int32_t LintelLiveReferences();
}
