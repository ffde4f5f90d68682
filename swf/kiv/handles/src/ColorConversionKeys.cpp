/*
 * Makes the host atoms that name the colour-conversion options and keeps each atom, with its text,
 * in a fixed slot. Initialize walks the key table in order and fills the slots, Terminate gives
 * the atoms back, and Forget clears the same two arrays without giving anything back. The slot
 * number, not the place in the table, is where a key is found.
 */
#include "kivhandles/ColorConversionKeys.h"

#include <iterator>
#include <utility>

namespace KIV_T_MT {
namespace {

struct KeySlot {
    const char* text;
    int slot;
};

// In the order the atoms are made; each goes to its own slot.
constexpr KeySlot kKeys[] = {
    {"ROVCCOPromoteDeviceGrayToSeparationBlack", 4},
    {"ROVCCOPromoteDeviceNUndefinedColorants", 5},
    {"ROVCCOPromoteDeviceNUndefinedProcess", 6},
    {"ROVCCOPromoteSpotOnlyToNChannel", 7},
    {"ROVCCOPromoteNoneToSynthesizedSpot", 8},
    {"ROVCCODefaultGrayProfile", 0},
    {"ROVCCODefaultLabProfile", 1},
    {"ROVCCODefaultRGBProfile", 2},
    {"ROVCCODefaultCMYKProfile", 3},
    {"ROVCCOUseNewellBlending", 9},
    {"ROVCCOProfilePolicy", 10},
    {"ROVCCODICProfilePolicy", 11},
    {"ROVCCODisableSameCsColorConv", 12},
    {"ROVCCOFastColorTransform", 13},
    {"ROVCCOOPPMixingRenderIntent", 14},
    {"ROVCCOOPPMixingBPC", 15},
    {"ROVCCOPreserveBlack", 16},
    {"ROVCCOPreservePrimariesK", 18},
    {"ROVCCOPreservePrimariesCMYK", 19},
    {"ROVCCOMapGrayToK", 20},
    {"ROVCCOInkList", 17},
};
// This compares the count only. The slots must also be 0 to 20 with none used twice, as a repeated
// one would overwrite an atom still held.
static_assert(std::size(kKeys) == ROVColorConversionKeys::kKeyCount);

}  // namespace

// A host that answers no atom raises std::bad_alloc here, which fails the start.
bool ROVColorConversionKeys::Initialize() {
    try {
        for (const KeySlot& key : kKeys) {
            KIVStringAtom atom(key.text);
            // The text is taken first, because release() hands the atom's reference over to the
            // slot.
            texts_[key.slot] = atom.c_str();
            atoms_[key.slot] = atom.release();
        }
    } catch (...) {
        // If the sixth key throws, slots 4 to 8 are already filled and are given back here.
        Terminate();
        throw;
    }
    return true;
}

void ROVColorConversionKeys::Terminate() {
    for (int slot = 0; slot < kKeyCount; ++slot) {
        // The slot is emptied as its atom is dropped, so a second Terminate cannot drop it again.
        kivclient::DropKIVAtom<Policy>(std::exchange(atoms_[slot], nullptr));
        texts_[slot] = nullptr;
    }
}

void ROVColorConversionKeys::Forget() {
    for (int slot = 0; slot < kKeyCount; ++slot) {
        atoms_[slot] = nullptr;
        texts_[slot] = nullptr;
    }
}

}  // namespace KIV_T_MT
