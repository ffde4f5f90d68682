#pragma once

// One row's plug-in as the list and the information dialog show it, and the
// dialog's hold on the row it shows.
#include "modulary/ModularyInterfaces.h"

#include <functional>

namespace modulary {

inline constexpr TSIID kPluginViewDataIID{0xB101};
inline constexpr TSIID kPluginViewDataDataIID{0xB105};
inline constexpr ClassID kPluginRowBoss{0xB10B};
inline constexpr ClassID kPluginInfoDialogBoss{0xB10D};

class IPluginViewData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kPluginViewDataIID;

    enum Flag { kStateFlag, kErrorFlag, kTolvo, kEnabled, kRequired, kLoaded, kFlagCount };
    struct Version {
        std::int32_t major = 0;
        std::int32_t minor = 0;
    };
    // Answers whether to go on.
    using DependencyVisit = std::function<bool(PluginID id, std::int32_t major, std::int32_t minor)>;

    virtual void SetPluginID(PluginID id) = 0;
    virtual PluginID GetPluginID() const = 0;
    virtual void SetName(const TSString& name) = 0;
    virtual TSString GetName() const = 0;
    virtual void SetPath(const TSString& path) = 0;
    virtual TSString GetPath() const = 0;
    virtual void SetVersion(Version version, const TSString& text) = 0;
    virtual Version GetVersion(TSString* text) const = 0;
    virtual void SetFormatVersion(Version version) = 0;
    virtual Version GetFormatVersion() const = 0;
    virtual void SetCompatibilityVersion(Version version) = 0;
    virtual Version GetCompatibilityVersion() const = 0;
    // n is 1, 2 or 3.
    virtual void SetErrorText(std::int32_t n, const TSString& text) = 0;
    virtual TSString GetErrorText(std::int32_t n) const = 0;
    virtual void SetFlag(Flag flag, bool16 value) = 0;
    virtual bool16 GetFlag(Flag flag) const = 0;
    // The plug-in's dependencies as the repository lists them, in order.
    virtual void ForEachDependency(const DependencyVisit& visit) const = 0;

protected:
    ~IPluginViewData() = default;
};

class IPluginViewDataData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kPluginViewDataDataIID;
    // Holds one counted reference; the previous one is released.
    virtual void Set(IPluginViewData* data) = 0;
    virtual IPluginViewData* Get() const = 0;  // not counted, or null

protected:
    ~IPluginViewDataData() = default;
};

// Fills a row with what the repository and the set know of the plug-in.
void FillPluginViewData(IPluginViewData* row, IPluginInfoRepository* repository, IPluginConfig* set, PluginID id);

}  // namespace modulary
