/*
 * Declares the abstract interfaces through which plug-in sets are read, changed, filtered and
 * commanded. The list hands out sets, a set answers for one plug-in at a time, and the repository
 * supplies the facts about plug-ins that no set holds. The filter joins these by judging a plug-in
 * against a given set, and the command data carries a batch of plug-ins with the scope of a
 * change. Each interface names its own identifier as kDefaultIID, which callers use when they
 * query an object for it.
 */
#pragma once

// The interfaces of the plug-in sets plug-in, in their slot order. A plug-in
// is always named by the pair (plug-in ID, name).
#include "lintel/BVFile.h"
#include "lintel/CTSUnknown.h"
#include "lintel/TSString.h"
#include "modulary/ModularyIDs.h"

#include <cstdint>

namespace modulary {

// One plug-in set: a choice of enabled and disabled plug-ins.
class IPluginConfig : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kPluginConfigIID;

    virtual void SetName(const TSString& name) = 0;
    virtual void GetName(TSString* name) const = 0;
    // The answer is a plain yes or no, so it cannot by itself tell a disabled plug-in from a pair
    // the set has no record of.
    virtual bool16 IsEnabled(PluginID id, const TSString& name) const = 0;
    virtual void SetEnabled(PluginID id, const TSString& name, bool16 enable) = 0;
    // Bounds the index of GetEntry: with three entries the valid indices are 0, 1 and 2.
    virtual std::int32_t CountEntries() const = 0;
    // kInvalidPlugin for an index out of range.
    virtual PluginID GetEntry(std::int32_t index, TSString* name) const = 0;
    virtual bool16 IsBuiltIn() const = 0;

protected:
    // Protected and not virtual, here as in the other interfaces: deleting through an interface
    // pointer does not compile, so an object's life has to end through its reference count.
    ~IPluginConfig() = default;
};

// The sets of the workspace and which one is current.
class IPluginConfigList : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kPluginConfigListIID;

    virtual std::int32_t Count() const = 0;
    // A counted result belongs to the caller, who has to release it once; handing it straight to
    // an InterfacePtr does that, as createCommand does with a new command.
    virtual IPluginConfig* GetConfig(std::int32_t index) const = 0;     // counted, or null
    virtual IPluginConfig* FindByName(const TSString& name) const = 0;  // counted, or null
    // Looks a set up by its UID, not its name; to get from a name to an index, find the set with
    // FindByName first and then ask for its UID.
    virtual std::int32_t IndexOf(UID uid) const = 0;
    virtual std::int32_t Append(IPluginConfig* set) = 0;
    virtual std::int32_t Insert(IPluginConfig* set, std::int32_t index) = 0;
    virtual bool16 RemoveAt(std::int32_t index) = 0;
    virtual bool16 Remove(IPluginConfig* set) = 0;
    // Works on a position, not on a set, so an index kept from before an Insert or RemoveAt should
    // be looked up again before it is used here.
    virtual void SetCurrent(std::int32_t index) = 0;
    virtual std::int32_t GetCurrentIndex() const = 0;
    virtual IPluginConfig* GetCurrent() const = 0;  // counted, or null

protected:
    ~IPluginConfigList() = default;
};

// A handle to one plug-in's dependency list, valid until released.
using DependencyHandle = std::uintptr_t;

// Every plug-in the host loaded or found on disk, on the session.
class IPluginInfoRepository : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kPluginInfoRepositoryIID;

    virtual std::int32_t Rescan() = 0;
    virtual void ReloadLoaded() = 0;
    // The file is the only input: the plug-in's ID and name come back through the pointers,
    // together with whether it was known.
    virtual bool16 AddFromFile(const BVFile& file, PluginID* id, TSString* name, bool16* known) = 0;
    virtual void RemoveUnloaded(PluginID id) = 0;
    // Unlike the getters of the other interfaces, none of the methods here is const, so callers
    // need a non-const pointer even to read.
    virtual std::int32_t Count() = 0;
    virtual PluginID GetAt(std::int32_t index, TSString* name) = 0;
    // Asks by ID alone, while IsRequired and IsLoaded take the full pair; two plug-ins that share
    // an ID but differ in name are one to this method and two to those.
    virtual bool16 IsKnown(PluginID id) = 0;
    virtual bool16 IsRequired(PluginID id, const TSString& name) = 0;
    virtual bool16 IsLoaded(PluginID id, const TSString& name) = 0;
    virtual bool16 GetVersion(PluginID id, const TSString& name, std::int32_t* major, std::int32_t* minor,
                              TSString* text) = 0;
    virtual bool16 GetName(PluginID id, TSString* name) = 0;
    virtual bool16 GetFile(PluginID id, const TSString& name, BVFile* file) = 0;
    virtual bool16 GetFormatVersion(PluginID id, const TSString& name, std::int32_t* major,
                                    std::int32_t* minor) = 0;
    virtual bool16 GetCompatibilityVersion(PluginID id, const TSString& name, std::int32_t* major,
                                           std::int32_t* minor) = 0;
    // Opens a walk over the dependencies: acquire the handle, read entries by n from it, then pass
    // the same handle to ReleaseDependencies. No method gives the number of entries, so the loop
    // has to end on what GetDependency returns.
    virtual DependencyHandle AcquireDependencies(PluginID id) = 0;
    virtual void ReleaseDependencies(DependencyHandle handle) = 0;
    virtual PluginID GetDependency(DependencyHandle handle, std::int32_t n) = 0;
    virtual bool16 GetDependencyVersion(DependencyHandle handle, std::int32_t n, std::int32_t* major,
                                        std::int32_t* minor) = 0;
    virtual bool16 GetErrorText1(PluginID id, const TSString& name, TSString* text) = 0;
    virtual bool16 GetErrorText2(PluginID id, const TSString& name, TSString* text) = 0;
    virtual bool16 GetErrorText3(PluginID id, const TSString& name, TSString* text) = 0;
    virtual bool16 GetStateFlag(PluginID id, const TSString& name) = 0;
    virtual bool16 HasError(PluginID id, const TSString& name) = 0;
    virtual bool16 IsVisible(PluginID id, const TSString& name) = 0;
    virtual bool16 IsShown(PluginID id, const TSString& name) = 0;
    // Clients are walked by index below this count and need no handle, unlike dependencies.
    virtual std::int32_t CountClients(PluginID id) = 0;
    virtual PluginID GetClient(PluginID plugin, std::int32_t index) = 0;

protected:
    ~IPluginInfoRepository() = default;
};

// Which rows the plug-in list shows.
class IPluginListFilterData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kPluginListFilterDataIID;
    // The values pair up as opposites: 0 and 1 for enabled, 2 and 3 for Tolvo, 4 and 5 for
    // required. kSwitchCount is 6, the number of switches and not a switch itself, so a new one
    // belongs before it.
    enum Switch : std::int32_t {
        kShowEnabled,
        kShowDisabled,
        kShowTolvo,
        kShowNonTolvo,
        kShowRequired,
        kShowOptional,
        kSwitchCount
    };

    virtual void SetAll(bool16 value) = 0;
    virtual void Set(Switch which, bool16 value) = 0;
    virtual bool16 Get(Switch which) const = 0;
    // Takes the set because being enabled belongs to the set and not to the plug-in: the same
    // plug-in can pass under one set and fail under another.
    virtual bool16 Passes(IPluginConfig* set, PluginID id, const TSString& name) const = 0;

protected:
    ~IPluginListFilterData() = default;
};

// The data of the Enable command: the plug-ins and how far the change goes.
class IEnablePluginCmdData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kEnablePluginCmdDataIID;

    virtual void AddPlugin(PluginID id, const TSString& name) = 0;
    virtual std::int32_t Count() const = 0;
    virtual PluginID GetPlugin(std::int32_t index, TSString* name) const = 0;
    // Removes by ID alone although plug-ins are added as pairs, so the caller cannot say which of
    // two names under one ID is meant.
    virtual void RemovePlugin(PluginID id) = 0;
    virtual void SetEnable(bool16 enable) = 0;
    virtual bool16 GetEnable() const = 0;
    // Separate from the dependencies switch, so a change can spread in either direction, in both
    // or in neither.
    virtual void SetIncludeClients(bool16 include) = 0;
    virtual bool16 GetIncludeClients() const = 0;
    virtual void SetIncludeDependencies(bool16 include) = 0;
    virtual bool16 GetIncludeDependencies() const = 0;

protected:
    ~IEnablePluginCmdData() = default;
};

}  // namespace modulary
