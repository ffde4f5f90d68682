#pragma once

#include "lintel/ids.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace lintel {

using InterfacePairs = std::vector<std::pair<TSIID, ImplementationID>>;

// The classes bosses are assembled from: each class's own pairs, its parent
// (whose pairs it inherits and may replace), and the add-ins plug-ins put on it.
class ClassTable {
public:
    bool define(ClassID id, ClassID parent, InterfacePairs pairs, PluginID owner);  // false when defined
    void addIn(ClassID target, InterfacePairs pairs, PluginID owner);
    bool defines(ClassID id) const { return classes_.contains(id); }
    // The class a class inherits from; kInvalidClass for a root or an unknown class.
    ClassID parentOf(ClassID id) const {
        const auto found = classes_.find(id);
        return found == classes_.end() ? kInvalidClass : found->second.parent;
    }
    // The pairs of a boss of the class, each interface once; nothing for an
    // unknown class or a parent chain that ends in one.
    std::optional<InterfacePairs> resolve(ClassID id) const;
    // The interfaces a plug-in added to a class, for bosses that already exist.
    InterfacePairs addInsOf(ClassID target, PluginID owner) const;
    // The classes that name the interface among their own pairs, by class ID.
    std::vector<ClassID> classesDeclaring(TSIID iid) const;
    void withdraw(PluginID owner);
    void clear();

private:
    struct Definition {
        ClassID parent;
        InterfacePairs pairs;
        PluginID owner;
    };
    struct AddIn {
        ClassID target;
        InterfacePairs pairs;
        PluginID owner;
    };
    std::map<ClassID, Definition> classes_;
    std::vector<AddIn> addIns_;
};

}  // namespace lintel
