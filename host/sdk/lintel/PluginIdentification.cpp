// Finding plug-in files and putting them in dependency order, before any of
// their code runs.
#include "ModuleResources.h"
#include "PluginLoader.h"
#include "lintel/HostResourceTypes.h"
#include "resources/ByteReader.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace lintel {

std::vector<std::wstring> defaultPluginFiles() {
    std::vector<std::wstring> files;
    const std::filesystem::path folder =
        std::filesystem::path(modulePath(nullptr)).parent_path() / L"Plug-Ins";
    std::error_code error;
    // A missing Plug-Ins folder sets the error code and gives an empty range, so the result is an
    // empty list and no exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && _wcsicmp(entry.path().extension().c_str(), L".dll") == 0) {
            files.push_back(entry.path().wstring());
        }
    }
    // Directory order is unspecified, and dependencyOrder keeps list order among plug-ins that are
    // ready, so sorting makes the load order repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

void identify(PluginRecord& record) {
    // Set before anything can fail, so that even a file that cannot be opened has a name for
    // messages.
    record.file = toUtf8(std::filesystem::path(record.path).filename().wstring());
    // As a data file the module is mapped without running its entry point or loading what it
    // imports.
    HMODULE data = LoadLibraryExW(record.path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!data) {
        record.refuse("cannot open the file (Windows error " + std::to_string(GetLastError()) + ")");
        return;
    }
    const auto version = findResource(data, host_resource::kVersion, host_resource::kVersionID);
    if (!version) {
        record.refuse("no version resource (type 119 ID 1)");
    } else if (auto read = readVersion(*version, host_resource::kVersionID); !read) {
        record.refuse(read.error);
    } else {
        record.version = std::move(*read.value);
        for (const std::uint32_t id : resourceIDs(data, host_resource::kDependencies)) {
            const auto bytes = findResource(data, host_resource::kDependencies, id);
            // A resource that cannot be fetched is read as empty bytes, which leaves it to
            // readDependencies to accept or refuse it.
            auto dependencies = readDependencies(bytes.value_or(Bytes{}), id);
            if (!dependencies) {
                record.refuse(dependencies.error);
                break;
            }
            for (auto& dependency : *dependencies.value) {
                // The ID is copied before the dependency is moved away on the next line. Both
                // lists grow together, so the same index means the same dependency in each.
                record.dependencyIDs.push_back(dependency.plugin.Get());
                record.dependencies.push_back(std::move(dependency));
            }
        }
    }
    // The refusals above do not return early, so every path that opened the file comes through
    // here and releases it.
    FreeLibrary(data);
}

namespace {

bool available(const PluginRecord& record) { return record.state != kLintelPluginRefused; }

void refuseMissingDependencies(std::vector<PluginRecord>& records, const std::set<PluginID>& hostPlugins) {
    // A refusal may leave another plug-in without its dependency: repeat until none changes.
    for (bool changed = true; changed;) {
        // With A needing B and B needing an absent C, the first pass refuses only B, because B was
        // still counted present when the pass began; the second pass refuses A. Each repeat
        // follows at least one new refusal, so the loop ends.
        changed = false;
        // Rebuilt on every pass, since a plug-in refused in the last one no longer counts as
        // present.
        std::set<PluginID> present = hostPlugins;
        for (const auto& record : records) {
            if (available(record)) present.insert(record.id());
        }
        for (auto& record : records) {
            if (!available(record)) continue;
            std::string missing;
            for (const auto& dependency : record.dependencies) {
                if (present.contains(dependency.plugin)) continue;
                missing += (missing.empty() ? "" : ", ") + hexID(dependency.plugin.Get()) + " (" +
                           dependency.name + " " + std::to_string(dependency.major) + "." +
                           std::to_string(dependency.minor) + ")";
            }
            if (!missing.empty()) {
                record.refuse("missing dependency " + missing);
                changed = true;
            }
        }
    }
}

}  // namespace

// The result points into records, so the vector must not grow or be reordered while the order is
// in use. Refused plug-ins stay in records with their error but are left out of the order.
std::vector<PluginRecord*> dependencyOrder(std::vector<PluginRecord>& records,
                                           const std::set<PluginID>& hostPlugins) {
    std::map<PluginID, PluginRecord*> byID;
    for (auto& record : records) {
        if (!available(record)) continue;
        // The first record in the list keeps a shared ID, and the later one is refused with the
        // first one's file name in the message.
        const auto [existing, added] = byID.emplace(record.id(), &record);
        if (!added)
            record.refuse("plug-in ID " + hexID(record.id().Get()) + " is already " + existing->second->file);
    }
    for (auto& record : records) {
        if (available(record) && hostPlugins.contains(record.id())) {
            record.refuse("plug-in ID " + hexID(record.id().Get()) + " is one of the host's own");
        }
    }
    // Has to follow the ID checks, because a plug-in they refuse may be the only one that another
    // depends on.
    refuseMissingDependencies(records, hostPlugins);

    std::vector<PluginRecord*> order;
    std::set<PluginID> placed = hostPlugins;
    for (bool progress = true; progress;) {
        progress = false;
        for (auto& record : records) {
            if (!available(record) || placed.contains(record.id())) continue;
            const bool ready = std::all_of(record.dependencies.begin(), record.dependencies.end(),
                                           [&](const Dependency& d) { return placed.contains(d.plugin); });
            // Given Dependent before Sample, the first pass skips Dependent and places Sample, and
            // the second places Dependent. An ID counts as placed at once, so a record further
            // down the list can follow in the same pass.
            if (!ready) continue;
            order.push_back(&record);
            placed.insert(record.id());
            progress = true;
        }
    }
    // Missing dependencies were dealt with above, so a plug-in still unplaced is part of a cycle
    // or depends on one that is.
    for (auto& record : records) {
        if (available(record) && !placed.contains(record.id())) {
            record.refuse("circular dependency through " + hexID(record.id().Get()));
        }
    }
    return order;
}

}  // namespace lintel
