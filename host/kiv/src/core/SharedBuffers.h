#pragma once

namespace kivhost {

int liveSharedBuffers();
void resetSharedBuffers();

}  // namespace kivhost
