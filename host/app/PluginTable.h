#pragma once

#include "harness/HostSession.h"

#include <iosfwd>

namespace brivane {

// One plug-in as `brivane plugins` prints it: file, ID, version and state
// (with the reason of a refusal), then its dependencies and registrations.
void describePlugin(std::ostream& out, const harness::PluginInfo& plugin);

}  // namespace brivane
