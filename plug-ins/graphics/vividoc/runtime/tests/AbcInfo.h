#pragma once

#include <map>
#include <string>
#include <vector>

namespace vividoc_runtime_testing {

struct AbcClass {
    std::string name;                 // <namespace>.<local name>
    std::string superName;            // "-" for an interface
    std::string interfaces;           // comma-separated, "-" for none
    std::string instanceInitializer;  // its code in hex
};

struct AbcNamespace {
    std::string kind;
    std::string name;
};

// What the bytecode parser of the toolchain reads from a unit (tools/as3/abc-info.cjs).
struct AbcInfo {
    std::string version;
    std::vector<AbcClass> classes;
    std::map<unsigned, std::string> multinames;
    std::vector<AbcNamespace> namespaces;
    std::vector<std::string> strings;  // as JSON texts
};

// Reads the unit at a Linux path; a parser failure fails the calling test.
AbcInfo readAbcInfo(const std::string& unitPath);
// Reads the unit a shell word names, such as testing_support::hostPath(file).
AbcInfo readAbcInfoOf(const std::string& unitShellWord);

// The Linux paths of the units the build made.
std::string runtimeUnitPath();
std::string stopOnlyUnitPath();

}  // namespace vividoc_runtime_testing
