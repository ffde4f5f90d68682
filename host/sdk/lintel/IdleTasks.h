#pragma once

namespace lintel {

// The idle clock starts at 0 with each host; installed tasks are released
// before the host stops.
void startIdleTasks();

}  // namespace lintel
