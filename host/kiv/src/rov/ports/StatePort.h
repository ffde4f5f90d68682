#pragma once

namespace kivhost {

// "ROVNewGStatePortInterface" NewPort: graphics-state ports that draw nothing.
void registerStatePortInterface();

}  // namespace kivhost
