// Texts of real glyphs for tests: the font engine's glyph records at absolute
// positions, made into a text through the plug-in's client.
#pragma once

#include "kivclient/KIV_NT_NMT.h"
#include "vividoc/HostObjects.h"

#include <cstring>
#include <vector>

namespace vividoc_testing {

struct PlacedGlyph {
    KIVUInt32 id;
    float x, y;
};

// A text of the glyphs drawn at size s (y up); empty when the host cannot make it.
inline vividoc::CFZText NewGlyphText(KIVContainer font, float s, const std::vector<PlacedGlyph>& glyphs) {
    const KIVUInt32 size = KIVUInt32(glyphs.size() * sizeof(PlacedGlyph));
    KIVSharedBuff buffer = KIV_NT_NMT::NewKIVSharedBuffer(size, nullptr, nullptr, 0);
    if (buffer == nullptr) return {};
    auto& buffers = KIV_NT_NMT::CoreTables::sharedBuffers;
    std::memcpy(buffers.proc<kivclient::KIVSharedBuffRows::GetBuffer>()(buffer), glyphs.data(), size);
    const KIVMatrix charMatrix{s, 0, 0, s, 0, 0};
    vividoc::CFZText text;
    try {
        text = vividoc::NewFZText(font, &charMatrix, buffer, nullptr, 0, nullptr, 0, 0, 0, 0, 2, nullptr,
                                  nullptr, 0);
    } catch (...) {
        buffers.proc<kivclient::KIVSharedBuffRows::Release>()(buffer);
        throw;
    }
    buffers.proc<kivclient::KIVSharedBuffRows::Release>()(buffer);
    return text;
}

}  // namespace vividoc_testing
