#pragma once

// The plug-in set export file: sets by name with the plug-ins each disables,
// as 8-bit text in the system code page.
#include <cstdint>
#include <string>
#include <vector>

namespace modulary::text {

struct ExportedPlugin {
    std::uint32_t id = 0;
    std::string relativePath;  // empty: written without a path
};

struct ExportedSet {
    std::string name;
    std::vector<ExportedPlugin> disabled;
};

// The text of an export file (lines end in "\n").
std::string formatExportFile(const std::vector<ExportedSet>& sets, const std::string& productWord);

// What the importer hands its reading to.
class ConfigImporterSink {
public:
    virtual ~ConfigImporterSink() = default;
    // False refuses the set, which ends the import.
    virtual bool BeginConfig(const std::string& name) = 0;
    virtual void AddDisabled(std::uint32_t id) = 0;
    // Called once, however the reading ended.
    virtual void Finish(bool succeeded) = 0;
};

// Reads an export file's text; true when the header was valid and the whole
// text read without error.
bool importExportFile(const std::string& bytes, ConfigImporterSink& sink);

}  // namespace modulary::text
