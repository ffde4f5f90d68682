#pragma once

// What the host knows of plug-ins: the ones it loaded (the session's plug-in
// list, 0x10E) and what a plug-in file says of itself when read as data
// (the session's plug-in file service, 0x172).
#include "lintel/BVFile.h"
#include "lintel/ITSUnknown.h"
#include "lintel/LintelAPI.h"
#include "lintel/TSString.h"

#include <cstdint>

// The list of the plug-ins this session loaded, in load order. Queries by ID
// answer kFalse, 0 or kInvalidPlugin for a plug-in the list does not hold.
class IPlugInList : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kPlugInListIID;

    virtual std::int32_t Count() const = 0;
    virtual PluginID GetNthPlugin(std::int32_t index) const = 0;  // kInvalidPlugin out of range
    virtual bool16 GetName(PluginID id, TSString* name) const = 0;
    virtual bool16 GetFile(PluginID id, BVFile* file) const = 0;
    // The plug-in's version pair and its version text (empty when it has none).
    virtual bool16 GetVersion(PluginID id, std::int32_t* major, std::int32_t* minor,
                              TSString* text) const = 0;
    virtual bool16 GetFormatVersion(PluginID id, std::int32_t* major, std::int32_t* minor) const = 0;
    virtual bool16 GetCompatibilityVersion(PluginID id, std::int32_t* major, std::int32_t* minor) const = 0;
    // Its dependencies in resource order; kInvalidPlugin after the last. The
    // application's (kApplicationPlugin) are the plug-ins it requires.
    virtual std::int32_t CountDependencies(PluginID id) const = 0;
    virtual PluginID GetDependency(PluginID id, std::int32_t n, std::int32_t* major,
                                   std::int32_t* minor) const = 0;
    // Texts of what went wrong with it (0 to 2); kFalse when there is none at
    // that place.
    virtual bool16 GetErrorText(PluginID id, std::int32_t which, TSString* text) const = 0;
    // Whether it was started (its start-up answered yes), and whether it has an error.
    virtual bool16 GetStateFlag(PluginID id) const = 0;
    virtual bool16 HasError(PluginID id) const = 0;
    // Whether lists of plug-ins show it at all, and whether the user may see it now.
    virtual bool16 IsVisible(PluginID id) const = 0;
    virtual bool16 IsShown(PluginID id) const = 0;

protected:
    ~IPlugInList() = default;
};

// What a plug-in file says of itself in its version (119) and dependency (521)
// resources. Read as a data file: none of its code runs.
struct PlugInFileRecord {
    static constexpr std::int32_t kMaxDependencies = 64;
    PluginID id;
    std::int32_t versionMajor = 0, versionMinor = 0;
    std::int32_t compatibilityMajor = 0, compatibilityMinor = 0;
    std::int32_t formatMajor = 0, formatMinor = 0;
    TSString versionText;
    std::int32_t dependencyCount = 0;
    PluginID dependencies[kMaxDependencies];
    std::int32_t dependencyMajor[kMaxDependencies] = {};
    std::int32_t dependencyMinor[kMaxDependencies] = {};
};

class IPlugInFileService : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kPlugInFileServiceIID;

    // kFalse for a file that is missing, not a module, or has no valid version
    // resource (or more dependencies than a record holds); the record is then unchanged.
    virtual bool16 ReadPlugInFile(const BVFile& file, PlugInFileRecord* record) const = 0;
    // The folders the host takes plug-ins from.
    virtual std::int32_t CountPlugInFolders() const = 0;
    virtual BVFile GetPlugInFolder(std::int32_t index) const = 0;

protected:
    ~IPlugInFileService() = default;
};

// Walks the files of the host's plug-in folders (each folder's *.dll files,
// by name), folder by folder.
class LINTEL_API PlugInPathIterator {
public:
    PlugInPathIterator();
    ~PlugInPathIterator();
    PlugInPathIterator(const PlugInPathIterator&) = delete;
    PlugInPathIterator& operator=(const PlugInPathIterator&) = delete;

    // The next file; kFalse after the last.
    bool16 Next(BVFile* file);

private:
    struct State;
    State* state_;
};
