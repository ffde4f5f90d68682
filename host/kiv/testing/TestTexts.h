// Font-engine texts for tests, made through the rows any client binds.
#pragma once

#include "kiv/kiv_types.h"

#include <vector>

namespace kivhost_testing {

// A glyph record as texts hold them: 12 bytes.
struct TestGlyph {
    KIVUInt32 id;
    float x, y;
};

struct TestTextOptions {
    KIVContainer encoding = nullptr;
    KIVUInt8 vertical = 0;
    const float* designVector = nullptr;
    KIVInt32 designVectorCount = 0;
    KIVInt32 writingDirection = 0;
};

// A text [new] of the glyphs with the character matrix (null: the identity),
// its UTF-16 in the host's order and none given; null when the host refuses,
// its error in *error, or released when error is null.
KIVContainer newTestText(KIVContainer font, const KIVMatrix* charMatrix, const std::vector<TestGlyph>& glyphs,
                         KIVErr* error = nullptr, const TestTextOptions& options = {});

}  // namespace kivhost_testing
