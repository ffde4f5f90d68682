#pragma once

// Walks the repository's plug-ins, in repository order or sorted.
#include "modulary/ModularyInterfaces.h"

#include <vector>

namespace modulary {

class PluginEnumerator {
public:
    explicit PluginEnumerator(IPluginInfoRepository* repository) : repository_(repository) {}
    virtual ~PluginEnumerator() = default;
    // False after the last plug-in.
    virtual bool Next(PluginID* id, TSString* name);
    virtual void Reset() { position_ = 0; }

protected:
    IPluginInfoRepository* repository_;
    std::int32_t position_ = 0;
};

// Sort modes: 0 state (required, enabled, disabled), 1 name, 2 ID, 3 Tolvo
// plug-ins first, 4 loaded first, 5 with the host's state flag first; ties by name.
class SortedPluginEnumerator final : public PluginEnumerator {
public:
    SortedPluginEnumerator(IPluginInfoRepository* repository, IPluginConfig* set)
        : PluginEnumerator(repository), set_(set) {}

    bool Next(PluginID* id, TSString* name) override;
    void Reset() override;
    void SetSortMode(std::int32_t mode);
    std::int32_t GetSortMode() const { return mode_; }

private:
    void rebuild();

    IPluginConfig* set_;
    std::int32_t mode_ = 1;
    std::vector<PluginID> ids_;
    std::vector<TSString> names_;
};

}  // namespace modulary
