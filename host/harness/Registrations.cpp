/*
 * Compares what a plug-in registered with what a test expects and answers one line of text per
 * mismatch. The first loop checks each registration and counts its ID; the second uses those
 * counts to find listed IDs that are missing or repeated. Empty text means both agree.
 */
#include "harness/Registrations.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace harness {

std::string registrationProblems(const PluginInfo& plugin, std::span<const std::uint32_t> implementations,
                                 std::span<const std::uint32_t> persistent) {
    std::ostringstream problems;
    problems << std::hex;
    std::map<std::uint32_t, int> seen;
    for (const LintelRegistration& registration : plugin.registrations) {
        const std::uint32_t id = registration.implementation;
        ++seen[id];
        if (std::ranges::find(implementations, id) == implementations.end())
            problems << "0x" << id << " is not listed\n";
        const bool shouldBeReadWrite = std::ranges::find(persistent, id) != persistent.end();
        // Wrong either way: a persistent ID registered without read-write, or another ID
        // registered with it.
        if ((registration.readWrite != 0) != shouldBeReadWrite)
            problems << "0x" << id << (shouldBeReadWrite ? " is not read-write\n" : " is read-write\n");
        if (registration.reserved1 != 0 || registration.reserved2 != 0)
            problems << "0x" << id << " has reserved words set\n";
    }
    for (const std::uint32_t id : implementations)
        if (seen[id] != 1) problems << "0x" << id << " registered " << std::dec << seen[id] << std::hex << " times\n";
    return problems.str();
}

}  // namespace harness
