#pragma once

namespace kivhost {

int liveMemoryBlocks();
void resetMemory();  // forgets the live blocks; a leak was already reported by then

}  // namespace kivhost
