// The instance a tracing port of the host carries, by which a port is known to
// trace.
#pragma once

namespace vividoc {

inline constexpr const char* kTracingPortInterfaceName = "ROVTracingPortInterface";

}  // namespace vividoc
