// Enabling and disabling plug-ins in a set, alone, with everything they
// depend on, or with everything that depends on them.
#include "ModularyAccess.h"
#include "PluginRules.h"
#include "lintel/CommandData.h"
#include "lintel/ErrorUtils.h"
#include "lintel/ICommand.h"
#include "lintel/IPlugInList.h"
#include "lintel/ISession.h"
#include "lintel/ISubject.h"
#include "shell/RegisterImplementation.h"

#include <algorithm>
#include <set>
#include <vector>

using namespace modulary;

// Two parallel vectors hold the plug-ins: position i in ids_ and in names_ is the same plug-in, so
// they have to grow and shrink together.
class EnablePluginCmdData final : public CTSUnknown<IEnablePluginCmdData> {
public:
    using CTSUnknown::CTSUnknown;

    void AddPlugin(PluginID id, const TSString& name) override {
        // A plug-in already present is left as it is, and the name given the second time is
        // dropped.
        if (std::find(ids_.begin(), ids_.end(), id) != ids_.end()) return;
        TSString kept = name;
        // An empty name is looked up in the session's plug-in list; if there is no list, it stays
        // empty and the plug-in is added all the same.
        if (kept.IsEmpty()) {
            InterfacePtr<IPlugInList> list(GetExecutionContextSession(), UseDefaultIID());
            if (list) list->GetName(id, &kept);
        }
        ids_.push_back(id);
        names_.push_back(userText(kept));
    }
    std::int32_t Count() const override { return static_cast<std::int32_t>(ids_.size()); }
    PluginID GetPlugin(std::int32_t index, TSString* name) const override {
        // An index out of range gives kInvalidPlugin and leaves the caller's name untouched.
        if (index < 0 || index >= Count()) return kInvalidPlugin;
        if (name) *name = names_[static_cast<std::size_t>(index)];
        return ids_[static_cast<std::size_t>(index)];
    }
    void RemovePlugin(PluginID id) override {
        const auto found = std::find(ids_.begin(), ids_.end(), id);
        if (found == ids_.end()) return;
        // The name goes first, while found still marks the position in ids_. Removing 8 from 5, 8,
        // 9 takes offset 1 out of both vectors.
        names_.erase(names_.begin() + (found - ids_.begin()));
        ids_.erase(found);
    }
    void SetEnable(bool16 enable) override { enable_ = enable ? kTrue : kFalse; }
    bool16 GetEnable() const override { return enable_; }
    void SetIncludeClients(bool16 include) override { includeClients_ = include ? kTrue : kFalse; }
    bool16 GetIncludeClients() const override { return includeClients_; }
    void SetIncludeDependencies(bool16 include) override { includeDependencies_ = include ? kTrue : kFalse; }
    bool16 GetIncludeDependencies() const override { return includeDependencies_; }

private:
    std::vector<PluginID> ids_;
    std::vector<TSString> names_;
    bool16 enable_ = kFalse;
    bool16 includeClients_ = kFalse;
    bool16 includeDependencies_ = kFalse;
};

namespace {

IPluginConfig* targetSet(ITSUnknown* boss) {
    InterfacePtr<IUIDData> data(boss, UseDefaultIID());
    return data ? static_cast<IPluginConfig*>(InstantiateFromUIDRef(data->Get(), kPluginConfigIID)) : nullptr;
}

// One walk over the plug-ins a change reaches; dependency lists may form a
// cycle, so each plug-in is changed at most once.
class EnableWalk {
public:
    EnableWalk(IPluginConfig* set, IPluginInfoRepository* repository) : set_(set), repository_(repository) {}

    void enableWithDependencies(PluginID id, const TSString& name) {
        // The plug-in is marked before its dependencies are followed. If A needs B and B needs A,
        // the walk goes A, B, and stops when it meets A again.
        if (!visited_.insert(id.Get()).second) return;
        if (!set_->IsEnabled(id, name)) set_->SetEnabled(id, name, kTrue);
        // Without a repository the dependencies are unknown, so the change ends with the plug-in
        // itself.
        if (!repository_) return;
        ForEachDependency(repository_, id, [&](PluginID dependency) {
            TSString dependencyName;
            repository_->GetName(dependency, &dependencyName);
            enableWithDependencies(dependency, dependencyName);
            return true;
        });
    }

    // Carries the same state to the plug-in and to everything that depends on it, directly or
    // through others, so it serves enabling as well as disabling.
    void setWithClients(PluginID id, const TSString& name, bool16 enable) {
        if (!visited_.insert(id.Get()).second) return;
        setAlone(id, name, enable);
        if (!repository_) return;
        ForEachClient(repository_, id, [&](PluginID client, const TSString& clientName) {
            setWithClients(client, clientName, enable);
            return true;
        });
    }

    void setAlone(PluginID id, const TSString& name, bool16 enable) {
        // Both sides are reduced to true or false before they are compared, since a bool16 may
        // hold another nonzero value. The set is written to only when the state really differs.
        if ((set_->IsEnabled(id, name) != kFalse) != (enable != kFalse)) set_->SetEnabled(id, name, enable);
    }

private:
    IPluginConfig* set_;
    IPluginInfoRepository* repository_;
    // Plug-in ids already reached, shared by the recursive calls of one walk.
    std::set<std::uint32_t> visited_;
};

}  // namespace

class EnablePluginCmd final : public Command {
public:
    using Command::Command;

protected:
    // Changes the set named by the command's UID data. Without that set or the plug-in data the
    // command fails before it has changed anything.
    void Do() override {
        InterfacePtr<IPluginConfig> set(targetSet(Boss()));
        InterfacePtr<IEnablePluginCmdData> data(Boss(), UseDefaultIID());
        if (!set || !data) {
            TSSetGlobalErrorCode(kFailure);
            return;
        }
        InterfacePtr<IPluginInfoRepository> repository(QueryRepository());
        const bool16 enable = data->GetEnable();
        for (std::int32_t index = 0; index < data->Count(); ++index) {
            TSString name;
            const PluginID id = data->GetPlugin(index, &name);
            // A new walk for each listed plug-in, so that one reached as a relative of an earlier
            // entry still gets its own walk. Repeats cost little because an unchanged state is not
            // written.
            EnableWalk walk(set.get(), repository.get());
            // Dependencies take precedence when both include flags are set. This branch always
            // enables and does not consult the enable flag, so the flag belongs only to a command
            // that enables.
            if (data->GetIncludeDependencies()) {
                walk.enableWithDependencies(id, name);
            } else if (data->GetIncludeClients()) {
                walk.setWithClients(id, name, enable);
            } else {
                walk.setAlone(id, name, enable);
            }
        }
    }
    // One message covers the whole command, however many plug-ins it changed. It names no plug-in,
    // so observers have to read the states from the set.
    void DoNotify() override {
        InterfacePtr<IPluginConfig> set(targetSet(Boss()));
        InterfacePtr<ISubject> subject(set, UseDefaultIID());
        if (subject) subject->ModelChange(kPluginEnabledMessage, kPluginConfigIID);
    }
    TSString CreateName() override {
        InterfacePtr<IEnablePluginCmdData> data(Boss(), UseDefaultIID());
        return translatedKey(data && data->GetEnable() ? "Enable Plug-in" : "Disable Plug-in");
    }
};

REGISTER_IMPLEMENTATION(EnablePluginCmdData, 0xB127, false);
REGISTER_IMPLEMENTATION(EnablePluginCmd, 0xB126, false);
