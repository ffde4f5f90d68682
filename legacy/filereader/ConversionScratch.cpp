#include "ConversionScratch.h"

#include <memory>
#include <new>

namespace {

// A static owner frees the area when the library is unloaded.
std::unique_ptr<uint8_t[]> area;

}  // namespace

uint8_t* ConversionScratch::room() {
    if (!area) area.reset(new (std::nothrow) uint8_t[kSize]);
    return area.get();
}
