// What the panel's rules need to know of one layer, read from the document
// layer (0x302) and the layer utilities' usage (0x30C).
#pragma once

#include <cstdint>
#include <string>

namespace stratafold {

struct LayerFacts {
    std::string name;
    bool visible = true;
    bool locked = false;
    bool userLayer = true;
    bool deletable = true;
    std::uint32_t usage = 0;
};

}  // namespace stratafold
