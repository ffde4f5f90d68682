/*
 * Runs the plug-in host inside the test process, with a scratch folder of its own for each
 * session. The constructors make that folder and start the host, Stop shuts it down and reports
 * what was left behind, and Restart does both around a callback. The destructor stops a host that
 * is still running and then deletes the folder. The remaining methods pass switches to the host or
 * copy its reports into plain C++ values.
 */
#include "harness/HostSession.h"

#include "lintel/inspect/CommandsControl.h"
#include "lintel/inspect/ServicesControl.h"
#include "mortar/inspect/MortarInspect.h"

#include <windows.h>

#include <stdexcept>

namespace harness {
namespace {

std::filesystem::path programFolder() {
    std::wstring path(MAX_PATH, L'\0');
    // GetModuleFileNameW cuts the path off when the buffer is too small and then returns the full
    // buffer size, so only a smaller length means the whole path fitted. Otherwise the buffer
    // doubles, from 260 to 520 characters and so on.
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return std::filesystem::path(path).parent_path();
        }
        path.resize(path.size() * 2);
    }
}

std::filesystem::path makeScratchFolder() {
    wchar_t temp[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, temp);
    // Process ids come back after a process ends, and a crashed run leaves its
    // folder behind: only a folder this call made itself is taken, so a session
    // never starts on an old run's workspace, presets or plug-in configuration.
    static int counter = 0;
    std::filesystem::path folder;
    do {
        folder = std::filesystem::path(temp) /
                 (L"brivane-host-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter));
    } while (!std::filesystem::create_directory(folder));
    for (const wchar_t* sub : {L"Roaming", L"Presets", L"Workspace"})
        std::filesystem::create_directories(folder / sub);
    return folder;
}

// Copies a list that the host offers as a count and an accessor by index, so the result no longer
// depends on the host's own strings.
std::vector<std::string> texts(std::int32_t count, const char* (*at)(std::int32_t)) {
    std::vector<std::string> result;
    for (std::int32_t i = 0; i < count; ++i) result.emplace_back(at(i));
    return result;
}

}  // namespace

const char* stateName(LintelPluginState state) {
    switch (state) {
    case kLintelPluginFound:
        return "found";
    case kLintelPluginRefused:
        return "refused";
    case kLintelPluginLoaded:
        return "loaded";
    case kLintelPluginStarted:
        return "started";
    case kLintelPluginNotStarted:
        return "not started";
    case kLintelPluginStopped:
        return "stopped";
    }
    return "?";
}

std::filesystem::path HostSession::pluginFolder() { return programFolder() / L"Plug-Ins"; }

std::filesystem::path HostSession::plugin(const std::wstring& fileName) { return pluginFolder() / fileName; }

HostSession::HostSession(std::vector<std::filesystem::path> pluginFiles, Locale locale)
    : locale_(locale), folder_(makeScratchFolder()) {
    // Stored as absolute paths, so that a later Restart finds the same files even if the current
    // directory has changed.
    for (const auto& file : pluginFiles) pluginFiles_.push_back(std::filesystem::absolute(file).wstring());
    start();
}

HostSession::HostSession(NoPlugins, Locale locale, bool)
    : noPlugins_(true), locale_(locale), folder_(makeScratchFolder()) {
    start();
}

HostSession HostSession::WithoutPlugins(Locale locale) { return HostSession(NoPlugins{}, locale, true); }

void HostSession::start() {
    // Taken before the host starts, so that Stop can subtract it and report only blocks from this
    // run.
    mortarBlocksBefore_ = MortarLiveBlocks();
    std::vector<const wchar_t*> pointers;
    for (const auto& path : pluginFiles_) pointers.push_back(path.c_str());
    // The host reads no list (a null one) as "every plug-in of the folder".
    const wchar_t* const none[] = {nullptr};
    // Locale and folders are set before the host starts, and again at each Restart.
    LintelSetLocale(locale_.featureSet, locale_.language);
    LintelSetFolders(roamingFolder().c_str(), presetsFolder().c_str(), workspaceFolder().c_str());
    // Both switches go back to their neutral setting, so a choice made in an earlier run does not
    // reach this one.
    DetachSessionPreferences(false);
    RefuseCommandClass(0);
    const wchar_t* const* list = noPlugins_ ? none : pointers.data();
    // The host refuses a second start in the same process. The exception comes before running_ is
    // set, so this session never counts that host as its own.
    if (LintelStartHost(list, static_cast<std::int32_t>(pointers.size())) != 0) {
        throw std::logic_error("a host is already running in this process");
    }
    running_ = true;
}

// The callback runs while no host is active, and the folder stays the same, so what it changes
// there is in place for the next start. The returned problems are those of the run that ended.
std::string HostSession::Restart(const std::function<void()>& whileStopped) {
    std::string problems = Stop();
    if (whileStopped) whileStopped();
    start();
    return problems;
}

int HostSession::RunScheduled() { return LintelRunScheduled(); }

void HostSession::DetachSessionPreferences(bool detached) { LintelDetachSessionPreferences(detached ? 1 : 0); }

void HostSession::RefuseCommandClass(std::uint32_t commandClass) { LintelRefuseCommandClass(commandClass); }

bool HostSession::Undo() { return LintelUndo() != 0; }

bool HostSession::Redo() { return LintelRedo() != 0; }

void HostSession::QueueAlertAnswer(std::int16_t button, bool dontShowAgain) {
    LintelQueueAlertAnswer(button, dontShowAgain ? 1 : 0);
}

// The host is stopped before its folders are deleted. A failed deletion is ignored, since the
// error_code form reports it without throwing.
HostSession::~HostSession() {
    if (running_) static_cast<void>(Stop());
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

// An empty result means that nothing was left over. Several problems are joined with "; ", and a
// call without a running host returns a text of its own.
std::string HostSession::Stop() {
    if (!running_) return "the host was not running";
    LintelStopReport report{};
    LintelStopHost(&report);
    running_ = false;
    std::string problems;
    const auto add = [&](const std::string& problem) {
        problems += (problems.empty() ? "" : "; ") + problem;
    };
    if (report.liveBosses) add(std::to_string(report.liveBosses) + " boss(es) still alive");
    if (report.liveReferences) add(std::to_string(report.liveReferences) + " reference(s) still held");
    // The difference from the count at the start: 40 blocks before and 42 now are reported as 2.
    // It is taken after the host has stopped, when its own blocks should be back.
    const std::int32_t blocks = MortarLiveBlocks() - mortarBlocksBefore_;
    if (blocks) add(std::to_string(blocks) + " Mortar block(s) not given back");
    // Read after the stop, so violations recorded during the shutdown itself can be included.
    for (const auto& violation : Violations()) add("protocol violation: " + violation);
    return problems;
}

std::vector<PluginInfo> HostSession::Plugins() const {
    std::vector<PluginInfo> plugins;
    for (std::int32_t i = 0; i < LintelPluginCount(); ++i) {
        LintelPluginReport report{};
        // An index the host gives no report for is passed over, so the list can be shorter than
        // the count.
        if (!LintelPluginAt(i, &report)) continue;
        PluginInfo info;
        info.file = report.file;
        info.id = report.pluginID;
        info.version = report.versionText;
        info.state = static_cast<LintelPluginState>(report.state);
        info.error = report.error;
        info.loadOrder = report.loadOrder;
        info.firstQuery = report.firstQuery != 0;
        info.secondQuery = report.secondQuery != 0;
        // The report holds an array and a count; the range is copied into the vector.
        info.dependencies.assign(report.dependencies, report.dependencies + report.dependencyCount);
        info.registrations.assign(report.registrations, report.registrations + report.registrationCount);
        plugins.push_back(std::move(info));
    }
    return plugins;
}

// Matches the file name exactly and builds the full list at each call. An unknown name gives a
// default PluginInfo, so callers can tell by its empty file field.
PluginInfo HostSession::Plugin(const std::string& file) const {
    for (auto& info : Plugins()) {
        if (info.file == file) return info;
    }
    return {};
}

std::vector<std::string> HostSession::Log() const { return texts(LintelLogCount(), LintelLogAt); }

std::vector<std::string> HostSession::Violations() const {
    return texts(LintelViolationCount(), LintelViolationAt);
}

}  // namespace harness
