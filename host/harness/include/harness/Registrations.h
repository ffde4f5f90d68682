#pragma once

#include "harness/HostSession.h"

#include <cstdint>
#include <span>
#include <string>

namespace harness {

// What is wrong with a plug-in's registrations against the implementations it
// lists: each must arrive once, read-write exactly when it is persistent, with
// both reserved words 0. Answers "" when nothing is, else a line per fault.
std::string registrationProblems(const PluginInfo& plugin, std::span<const std::uint32_t> implementations,
                                 std::span<const std::uint32_t> persistent);

}  // namespace harness
