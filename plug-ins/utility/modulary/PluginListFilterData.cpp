// Which rows the plug-in list shows, by the plug-in's state in a set.
#include "ModularyAccess.h"
#include "PluginRules.h"
#include "lintel/ITSStream.h"
#include "shell/RegisterImplementation.h"

#include <array>

using namespace modulary;

// A row passes only when three switches are on together: one for its enabled state, one for its
// required state and one for its Tolvo state. The switches start off, so no row passes until some
// are set or read in.
class PluginListFilterData final : public CTSUnknown<IPluginListFilterData> {
public:
    using CTSUnknown::CTSUnknown;

    void SetAll(bool16 value) override {
        for (std::int32_t which = 0; which < kSwitchCount; ++which) Set(static_cast<Switch>(which), value);
    }
    // An index out of range is ignored. The value is reduced to kTrue or kFalse first so that the
    // comparison holds, and PreDirty comes before the write, only when something really changes.
    void Set(Switch which, bool16 value) override {
        if (which < 0 || which >= kSwitchCount) return;
        const bool16 kept = value ? kTrue : kFalse;
        if (switches_[static_cast<std::size_t>(which)] == kept) return;
        PreDirty();
        switches_[static_cast<std::size_t>(which)] = kept;
    }
    bool16 Get(Switch which) const override {
        return which >= 0 && which < kSwitchCount ? switches_[static_cast<std::size_t>(which)] : kFalse;
    }
    // A null set counts as disabled, and no repository as optional.
    bool16 Passes(IPluginConfig* set, PluginID id, const TSString& name) const override {
        InterfacePtr<IPluginInfoRepository> repository(QueryRepository());
        const bool enabled = set && set->IsEnabled(id, name);
        const bool required = repository && repository->IsRequired(id, name);
        return Get(enabled ? kShowEnabled : kShowDisabled) && Get(required ? kShowRequired : kShowOptional) &&
                       Get(IsTolvoPlugin(id) ? kShowTolvo : kShowNonTolvo)
                   ? kTrue
                   : kFalse;
    }

    // The switches are stored by position, so a new Switch in the middle would shift the later
    // ones in stored data.
    void ReadWrite(ITSStream* stream, ImplementationID) {
        for (bool16& value : switches_) stream->XferBool16(value);
    }

private:
    std::array<bool16, kSwitchCount> switches_{};
};

REGISTER_IMPLEMENTATION(PluginListFilterData, 0xB109, true);
