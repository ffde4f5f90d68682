/*
 * Finds free names for sets and answers questions about dependencies, without changing a set. The
 * naming functions try one candidate after another against the list. The dependency questions pass
 * visitors to ForEachDependency and ForEachClient, which return false to stop at the first hit.
 * Sets and repositories are used unchecked, so callers must not pass null for them.
 */
#include "PluginRules.h"

#include "ModularyAccess.h"
#include "lintel/InterfacePtr.h"
#include "lintel/StringUtils.h"

#include <cwctype>
#include <string>

namespace modulary {

bool IsTolvoPlugin(PluginID id) {
    if (id == kInvalidPlugin) return false;
    // Clearing the low byte lets the whole block up to 0x400FF through: 0x400FF becomes 0x40000,
    // while 0x40100 stays above the limit. One id beyond it is named singly.
    return (id.Get() & ~0xFFu) <= 0x40000u || id == PluginID(0x50F01);
}

namespace {

// Without a list every name counts as free, which also ends the naming loops.
bool taken(IPluginConfigList* list, const TSString& name) {
    InterfacePtr<IPluginConfig> found(list ? list->FindByName(name) : nullptr);
    return static_cast<bool>(found);
}

TSString numbered(const std::wstring& base, std::uint32_t n) {
    TSString name((base + L" " + std::to_wstring(n)).c_str());
    return userText(name);
}

// The decimal number that a text is exactly, or false.
bool exactNumber(const std::wstring& text, std::uint32_t& value) {
    // Nine digits at most keep the value, and the value plus one, within 32 bits. "0" is a number
    // here, "07" is not.
    if (text.empty() || text.size() > 9 || (text.size() > 1 && text[0] == L'0')) return false;
    value = 0;
    for (const wchar_t c : text) {
        if (c < L'0' || c > L'9') return false;
        value = value * 10 + static_cast<std::uint32_t>(c - L'0');
    }
    return true;
}

std::wstring stripped(const std::wstring& text) {
    TSString copy(text.c_str());
    copy.StripWhiteSpace();
    return copy.GrabTString();
}

}  // namespace

TSString UniqueSetName(IPluginConfigList* list, const char* patternKey) {
    const TSString pattern = translatedKey(patternKey);
    // The pattern has to contain "^1"; otherwise each round gives the same name and the loop
    // cannot end once that name is taken.
    for (std::int32_t n = 1;; ++n) {
        TSString name = pattern;
        TSString number;
        number.AppendNumber(n);
        StringUtils::ReplaceStringParameters(&name, number);
        name.SetTranslatable(kFalse);
        if (!taken(list, name)) return name;
    }
}

// With the English suffix, a taken "Draft" gives "Draft copy", a taken "Draft copy" gives "Draft
// copy 2", and a taken "Draft copy 5" gives "Draft copy 6". Numbers already in use are skipped.
TSString DuplicateSetName(IPluginConfigList* list, TSString name) {
    name.StripWhiteSpace();
    name.SetTranslatable(kFalse);
    if (!taken(list, name)) return name;
    const std::wstring text = name.GrabTString();
    const std::wstring suffix = translatedKey(" copy").GrabTString();
    std::wstring base = text + suffix;
    std::uint32_t start = 2;
    bool addNumber = false;
    // The last suffix counts, and only when nothing or a plain number follows it. "Draft copy of
    // June" therefore gets a new suffix at its end. An empty suffix would be found in any text, so
    // it is ruled out.
    const auto last = text.rfind(suffix);
    if (last != std::wstring::npos && !suffix.empty()) {
        const std::size_t after = last + suffix.size();
        std::uint32_t number = 0;
        if (after == text.size()) {
            base = text;
            addNumber = true;
        } else if (exactNumber(stripped(text.substr(after)), number)) {
            base = text.substr(0, after);
            start = number + 1;
            addNumber = true;
        }
    }
    if (!addNumber) {
        TSString candidate = userText(TSString(base.c_str()));
        if (!taken(list, candidate)) return candidate;
    }
    for (std::uint32_t n = start;; ++n) {
        TSString candidate = numbered(base, n);
        if (!taken(list, candidate)) return candidate;
    }
}

bool IsDisabledBelow(IPluginConfig* set, IPluginInfoRepository* repository, PluginID id,
                     const TSString& name) {
    // Dependency lists may form a cycle: each plug-in is looked at once per walk.
    std::set<std::uint32_t> visited;
    // The lambda receives itself as `self` because it cannot name itself. A plug-in met again
    // answers false, meaning only that it adds nothing new; its first visit decides. The walk
    // stops at the first disabled plug-in, so `below` holds the answer of the last one visited.
    const auto walk = [&](const auto& self, PluginID plugin, const TSString& pluginName) -> bool {
        if (!visited.insert(plugin.Get()).second) return false;
        if (!set->IsEnabled(plugin, pluginName)) return true;
        bool below = false;
        ForEachDependency(repository, plugin, [&](PluginID dependency) {
            TSString dependencyName;
            repository->GetName(dependency, &dependencyName);
            below = self(self, dependency, dependencyName);
            return !below;
        });
        return below;
    };
    return walk(walk, id, name);
}

// The plug-in's own state is not asked at the start, but a dependency cycle can lead back to it.
// Each direct dependency gets a fresh walk with its own visited set.
bool HasDisabledDependency(IPluginConfig* set, IPluginInfoRepository* repository, PluginID id) {
    bool found = false;
    ForEachDependency(repository, id, [&](PluginID dependency) {
        TSString name;
        repository->GetName(dependency, &name);
        found = IsDisabledBelow(set, repository, dependency, name);
        return !found;
    });
    return found;
}

// Only direct clients are looked at, unlike the dependency walk above, which goes all the way
// down.
bool HasEnabledClient(IPluginConfig* set, IPluginInfoRepository* repository, PluginID id) {
    bool found = false;
    ForEachClient(repository, id, [&](PluginID client, const TSString& name) {
        found = set->IsEnabled(client, name) != kFalse;
        return !found;
    });
    return found;
}

bool HasRequiredClient(IPluginInfoRepository* repository, PluginID id) {
    bool found = false;
    ForEachClient(repository, id, [&](PluginID client, const TSString& name) {
        found = repository->IsRequired(client, name) != kFalse;
        return !found;
    });
    return found;
}

// Counts only plug-ins the set has entries for. ReconcileWithLaunch compares this number with the
// length of its list.
std::int32_t DisabledCount(IPluginConfig* set) {
    std::int32_t disabled = 0;
    const std::int32_t count = set->CountEntries();
    for (std::int32_t n = 0; n < count; ++n) {
        TSString name;
        const PluginID id = set->GetEntry(n, &name);
        if (!set->IsEnabled(id, name)) ++disabled;
    }
    return disabled;
}

}  // namespace modulary
