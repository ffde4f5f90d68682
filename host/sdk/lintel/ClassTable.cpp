/*
 * Keeps class definitions and the add-ins put on them, and works out from both which
 * implementation a class has for an interface. Nothing is merged when classes or add-ins arrive:
 * resolve walks the parents afresh on each call, so a class may be defined before its parent, and
 * withdraw only has to drop a plug-in's entries.
 */
#include "ClassTable.h"

#include <algorithm>
#include <iterator>

namespace lintel {
namespace {

// Puts each pair in, replacing the implementation of an interface already there.
void overlay(InterfacePairs& into, const InterfacePairs& pairs) {
    for (const auto& [iid, implementation] : pairs) {
        const auto same =
            std::find_if(into.begin(), into.end(), [&](const auto& pair) { return pair.first == iid; });
        if (same != into.end()) {
            same->second = implementation;
        } else {
            into.emplace_back(iid, implementation);
        }
    }
}

// Deeper than any real hierarchy; a parent cycle ends here instead of looping.
constexpr int kMaxClassDepth = 64;

}  // namespace

bool ClassTable::define(ClassID id, ClassID parent, InterfacePairs pairs, PluginID owner) {
    // emplace leaves an existing class as it is, so the first definition wins.
    return classes_.emplace(id, Definition{parent, std::move(pairs), owner}).second;
}

void ClassTable::addIn(ClassID target, InterfacePairs pairs, PluginID owner) {
    addIns_.push_back({target, std::move(pairs), owner});
}

std::optional<InterfacePairs> ClassTable::resolve(ClassID id) const {
    if (!classes_.contains(id)) return std::nullopt;
    std::vector<ClassID> chain;
    for (ClassID at = id; at != kInvalidClass; at = classes_.at(at).parent) {
        // The check comes before at() reads the parent, which would throw for an unknown class. A
        // chain of 64 classes resolves; a 65th, or a cycle, gives nothing.
        if (!classes_.contains(at) || chain.size() == kMaxClassDepth) return std::nullopt;
        chain.push_back(at);
    }
    InterfacePairs pairs;
    // Root first, so that a later overlay replaces an inherited pair. At each class its own pairs
    // go in before its add-ins, and of two add-ins for one interface the later added wins.
    for (auto at = chain.rbegin(); at != chain.rend(); ++at) {
        overlay(pairs, classes_.at(*at).pairs);
        for (const auto& addIn : addIns_) {
            if (addIn.target == *at) overlay(pairs, addIn.pairs);
        }
    }
    return pairs;
}

InterfacePairs ClassTable::addInsOf(ClassID target, PluginID owner) const {
    InterfacePairs pairs;
    for (const auto& addIn : addIns_) {
        if (addIn.target == target && addIn.owner == owner) overlay(pairs, addIn.pairs);
    }
    return pairs;
}

// A class declares what its own pairs and the add-ins to it bring.
std::vector<ClassID> ClassTable::classesDeclaring(TSIID iid) const {
    const auto declares = [&](const InterfacePairs& pairs) {
        return std::any_of(pairs.begin(), pairs.end(), [&](const auto& pair) { return pair.first == iid; });
    };
    std::vector<ClassID> found;
    for (const auto& [id, definition] : classes_) {
        const ClassID target = id;
        if (declares(definition.pairs) ||
            std::any_of(addIns_.begin(), addIns_.end(),
                        [&](const AddIn& addIn) { return addIn.target == target && declares(addIn.pairs); }))
            found.push_back(id);
    }
    return found;
}

void ClassTable::withdraw(PluginID owner) {
    // Add-ins other plug-ins put on a class removed here stay, and apply again if the class is
    // redefined.
    std::erase_if(classes_, [&](const auto& entry) { return entry.second.owner == owner; });
    std::erase_if(addIns_, [&](const AddIn& addIn) { return addIn.owner == owner; });
}

void ClassTable::clear() {
    classes_.clear();
    addIns_.clear();
}

}  // namespace lintel
