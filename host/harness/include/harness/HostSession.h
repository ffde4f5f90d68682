#pragma once

#include "harness/HostScripting.h"
#include "lintel/IDataBase.h"
#include "lintel/inspect/HostControl.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace harness {

// One plug-in as the host saw it.
struct PluginInfo {
    std::string file;
    std::uint32_t id = 0;
    std::string version;
    LintelPluginState state = kLintelPluginFound;
    std::string error;
    int loadOrder = -1;
    bool firstQuery = false;
    bool secondQuery = false;
    std::vector<std::uint32_t> dependencies;
    std::vector<LintelRegistration> registrations;  // in the order they arrived
};

const char* stateName(LintelPluginState state);

// The user-interface locale a session starts with (English unless a test says otherwise).
struct Locale {
    std::uint16_t featureSet = 0x01FE;
    std::uint16_t language = 1;
};
inline constexpr Locale kEnglish{};
inline constexpr Locale kGerman{0x01FE, 7};

// The host started in this process with the given plug-in files, and scratch
// folders for its roaming data, presets and workspace. Stop() ends it and tells
// what was left behind.
class HostSession {
public:
    // An empty list loads every plug-in of the build's plug-in folder, as the
    // host does without a list; a session that must load none is made by
    // WithoutPlugins().
    explicit HostSession(std::vector<std::filesystem::path> pluginFiles, Locale locale = kEnglish);
    static HostSession WithoutPlugins(Locale locale = kEnglish);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // The build's plug-in folder (Plug-Ins beside the test program) and a file in it.
    static std::filesystem::path pluginFolder();
    static std::filesystem::path plugin(const std::wstring& fileName);

    // Shuts the host down. Answers what went wrong: bosses or references still
    // alive, Mortar blocks not given back, protocol violations; empty when none.
    [[nodiscard]] std::string Stop();
    // Stops and starts again with the same plug-ins, locale and folders, as a
    // user quitting and starting anew; answers what Stop() found. `whileStopped`
    // runs in between (to damage the workspace file, say).
    [[nodiscard]] std::string Restart(const std::function<void()>& whileStopped = {});
    bool running() const { return running_; }

    // The answer the next alert gets: its button (1 to 3) and whether "don't
    // show again" is ticked. Unused answers are dropped at Stop().
    void QueueAlertAnswer(std::int16_t button, bool dontShowAgain = false);
    // Whether the next export check that may ask the user stops the export.
    void QueueCheckStop(bool stop);
    // Exports the document as the host's Export does: through the first export
    // provider that has the format, to the file, with the UI flags (0 none, 1
    // warnings, 2 the options dialog). Answers the global error code after
    // it; kFailure when no provider has the format.
    std::uint32_t Export(IDataBase* document, const std::string& format, const std::filesystem::path& file,
                         std::int32_t uiFlags);
    // Script requests routed as the host's scripting engine routes them.
    HostScripting Script() const { return {}; }
    // While detached, the session has no preferences to hand out, as a host
    // without a workspace; a start gives them back.
    void DetachSessionPreferences(bool detached);
    // No command of the class can be made until 0 is given or the host starts
    // again.
    void RefuseCommandClass(std::uint32_t commandClass);
    // Runs the commands scheduled so far; answers how many ran.
    int RunScheduled();
    // One step of undo or redo; false when there was none.
    bool Undo();
    bool Redo();

    std::vector<PluginInfo> Plugins() const;
    PluginInfo Plugin(const std::string& file) const;  // empty file name when absent
    std::vector<std::string> Log() const;
    std::vector<std::string> Violations() const;

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path roamingFolder() const { return folder_ / L"Roaming"; }
    std::filesystem::path presetsFolder() const { return folder_ / L"Presets"; }
    std::filesystem::path workspaceFolder() const { return folder_ / L"Workspace"; }
    std::filesystem::path workspaceFile() const { return workspaceFolder() / L"Workspace.bws"; }

private:
    struct NoPlugins {};
    HostSession(NoPlugins, Locale locale, bool);
    void start();

    std::vector<std::wstring> pluginFiles_;
    bool noPlugins_ = false;
    Locale locale_;
    std::filesystem::path folder_;
    std::int32_t mortarBlocksBefore_ = 0;
    bool running_ = false;
};

}  // namespace harness
