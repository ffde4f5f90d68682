#pragma once

#include "lintel/inspect/HostControl.h"

#include <cstdint>
#include <filesystem>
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

// The host started in this process with the given plug-in files, and scratch
// folders for its roaming data, presets and workspace. Stop() ends it and tells
// what was left behind.
class HostSession {
public:
    explicit HostSession(std::vector<std::filesystem::path> pluginFiles);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // The build's plug-in folder (Plug-Ins beside the test program) and a file in it.
    static std::filesystem::path pluginFolder();
    static std::filesystem::path plugin(const std::wstring& fileName);

    // Shuts the host down. Answers what went wrong: bosses or references still
    // alive, Mortar blocks not given back, protocol violations; empty when none.
    [[nodiscard]] std::string Stop();
    bool running() const { return running_; }

    std::vector<PluginInfo> Plugins() const;
    PluginInfo Plugin(const std::string& file) const;  // empty file name when absent
    std::vector<std::string> Log() const;
    std::vector<std::string> Violations() const;

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path roamingFolder() const { return folder_ / L"Roaming"; }
    std::filesystem::path presetsFolder() const { return folder_ / L"Presets"; }
    std::filesystem::path workspaceFolder() const { return folder_ / L"Workspace"; }

private:
    std::filesystem::path folder_;
    std::int32_t mortarBlocksBefore_ = 0;
    bool running_ = false;
};

}  // namespace harness
