/*
 * Builds up the unit's tables. Interning returns the index of an equal pool entry or appends a new
 * one together with the strings, namespaces and sets it refers to, which is what lets the writer
 * find them later. Methods, instances and scripts are simply appended, and are held by pointer so
 * that references to them survive growth of the vectors.
 */
#include "vividoc_abc/ABCFile.h"

#include <algorithm>

namespace orsk {

namespace {

// Linear search by value. The result is the position plus one, so the first entry gives 1 and 0 is
// never returned.
template <typename T>
std::optional<std::uint32_t> find(const std::vector<T>& pool, const T& value) {
    const auto at = std::find(pool.begin(), pool.end(), value);
    if (at == pool.end()) return std::nullopt;
    return static_cast<std::uint32_t>(at - pool.begin()) + 1;
}

// Appends before interning what the entry refers to, so an entry always
// precedes its parts in the pools.
template <typename T, typename InternParts>
std::uint32_t intern(std::vector<T>& pool, const T& value, InternParts internParts) {
    // An entry already present is returned as it is, without interning its parts again.
    if (const auto index = find(pool, value)) return *index;
    pool.push_back(value);
    const auto index = static_cast<std::uint32_t>(pool.size());
    internParts(value);
    return index;
}

}  // namespace

std::uint32_t ABCFile::InternString(const std::string& value) {
    return intern(strings, value, [](const std::string&) {});
}

std::uint32_t ABCFile::InternNamespace(const ABCNamespace& value) {
    return intern(namespaces, value, [this](const ABCNamespace& ns) { InternString(ns.name); });
}

std::uint32_t ABCFile::InternNamespaceSet(const ABCNamespaceSet& value) {
    return intern(namespaceSets, value, [this](const ABCNamespaceSet& set) {
        for (const auto& ns : set.namespaces) InternNamespace(ns);
    });
}

std::uint32_t ABCFile::InternMultiname(const ABCMultiname& value) {
    return intern(multinames, value, [this](const ABCMultiname& multiname) {
        // A QName with no namespace is accepted here, but writing it throws.
        if (multiname.kind == ABCMultiname::kQName) {
            if (!multiname.namespaces.empty()) InternNamespace(multiname.namespaces.front());
        } else {
            InternNamespaceSet(multiname.NamespaceSet());
        }
        // The name follows the namespace: in an empty unit, a QName X in package p makes p string
        // 1 and X string 2.
        InternString(multiname.name);
    });
}

std::optional<std::uint32_t> ABCFile::LookupString(const std::string& value) const { return find(strings, value); }

std::optional<std::uint32_t> ABCFile::LookupNamespace(const ABCNamespace& value) const {
    return find(namespaces, value);
}

std::optional<std::uint32_t> ABCFile::LookupNamespaceSet(const ABCNamespaceSet& value) const {
    return find(namespaceSets, value);
}

std::optional<std::uint32_t> ABCFile::LookupMultiname(const ABCMultiname& value) const {
    return find(multinames, value);
}

// Compares addresses, not names, so the instance must be one owned by this unit. The result counts
// from 0, unlike the pool lookups.
std::optional<std::uint32_t> ABCFile::LookupClass(const ABCInstance& instance) const {
    const auto at = std::find_if(instances_.begin(), instances_.end(),
                                 [&](const auto& entry) { return entry.get() == &instance; });
    if (at == instances_.end()) return std::nullopt;
    return static_cast<std::uint32_t>(at - instances_.begin());
}

std::uint32_t ABCFile::NewMethod() {
    methods_.push_back(std::make_unique<ABCMethod>(*this));
    return static_cast<std::uint32_t>(methods_.size() - 1);
}

ABCInstance& ABCFile::NewInstance(const ABCMultiname& name, const ABCMultiname& superName) {
    // The superclass is interned first and so gets the lower index when both names are new: 1 and
    // 2 in an empty unit.
    const auto superIndex = InternMultiname(superName);
    const auto nameIndex = InternMultiname(name);
    instances_.push_back(std::make_unique<ABCInstance>(*this, nameIndex, superIndex));
    return *instances_.back();
}

ABCScript& ABCFile::NewScript() {
    scripts_.push_back(std::make_unique<ABCScript>(*this));
    return *scripts_.back();
}

}  // namespace orsk
