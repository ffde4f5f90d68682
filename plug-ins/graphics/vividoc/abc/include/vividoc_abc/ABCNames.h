/*
 * Plain value types for the names a unit pools. Their memberwise equality makes two names the same
 * entry when kind, text and namespaces all match.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orsk {

struct ABCNamespace {
    static constexpr std::uint32_t kPackage = 0x16;
    static constexpr std::uint32_t kProtected = 0x18;

    std::uint32_t kind = kPackage;
    std::string name;

    bool operator==(const ABCNamespace&) const = default;
};

struct ABCNamespaceSet {
    std::vector<ABCNamespace> namespaces;

    // Order and repeats count: the set {a, b} does not equal {b, a}.
    bool operator==(const ABCNamespaceSet&) const = default;
};

struct ABCMultiname {
    static constexpr std::uint32_t kQName = 0x07;
    static constexpr std::uint32_t kMultiname = 0x09;

    std::uint32_t kind = kQName;
    // A QName holds exactly one namespace; a Multiname holds its set.
    std::vector<ABCNamespace> namespaces;
    std::string name;

    static ABCMultiname MakeQName(const ABCNamespace& ns, const std::string& name);
    static ABCMultiname MakeMultiname(const ABCNamespaceSet& set, const std::string& name);

    ABCNamespaceSet NamespaceSet() const { return {namespaces}; }

    // Kind counts too, so a QName and a Multiname with the same namespace and name stay unequal.
    bool operator==(const ABCMultiname&) const = default;
};

}  // namespace orsk
