// A glyph drawn on its own reaches the caller's fallback as a text of that
// glyph alone, in the text's font, matrix and direction; the fallback's error
// is raised.
#include "vividoc_textruns/GlyphFallback.h"

#include "FontClientTest.h"
#include "kiv/kiv_fz.h"
#include "vividoc/HostHandles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace vividoc;
using TextRows = kivclient::FZTextRows;

// What the fallback was handed, read while the text lives.
struct Received {
    // Counts the runs of Record. One glyph must lead to exactly one call.
    int calls = 0;
    std::vector<GlyphRecord> glyphs;
    KIVMatrix matrix{};
    // Starts at -1, which is neither of the expected values 0 and 1, so a direction that was not
    // written cannot pass for horizontal.
    KIVInt32 vertical = -1;
    KIVContainer font = nullptr;
    // Handed back as Record's result. Null means the drawing succeeded; a test sets an error here
    // to make the fallback fail.
    KIVErr answer = nullptr;
};

// Runs inside EmitGlyphSeparately, with the Received of the test as its context. It stores plain
// values and copied bytes, since the test looks at them only after the call has returned.
KIVErr KIV_CALL Record(void* context, KIVContainer container) {
    auto& received = *static_cast<Received*>(context);
    ++received.calls;
    const CFZText text(container);
    KIVSharedBuff glyphs = nullptr;
    KIVInt32 order = 0;
    text.proc<TextRows::GetGlyphs>()(text.get(), &glyphs, nullptr, &order, nullptr);
    const KIV_NT_NMT::KIVSharedBufferRef held(glyphs);
    // The buffer's size is in bytes, so the number of glyphs is that size divided by the size of
    // one record.
    received.glyphs.resize(held.size() / sizeof(GlyphRecord));
    if (!received.glyphs.empty()) std::memcpy(received.glyphs.data(), held.data(), held.size());
    text.proc<TextRows::GetCharMatrix>()(text.get(), &received.matrix);
    text.proc<TextRows::HasVertGlyphs>()(text.get(), &received.vertical);
    text.proc<TextRows::GetFont>()(text.get(), &received.font);
    return received.answer;
}

using GlyphFallback = vividoc_testing::FontClientTest;

TEST_F(GlyphFallback, TheFallbackGetsTheGlyphAloneInTheTextsFontMatrixAndDirection) {
    for (const bool vertical : {false, true}) {
        SCOPED_TRACE(vertical);
        Received received;
        const TextRunFallback fallback{&received, &Record};
        EmitGlyphSeparately(fallback, vertical, TSMatrix{12, 0, 0, 12, 0, 0}, font,
                            GlyphRecord{43, 30.5f, -2});
        EXPECT_EQ(received.calls, 1);
        ASSERT_EQ(received.glyphs.size(), 1u);
        EXPECT_EQ(received.glyphs[0].id, 43);
        EXPECT_EQ(received.glyphs[0].x, 30.5f);
        EXPECT_EQ(received.glyphs[0].y, -2);
        EXPECT_EQ(received.matrix.a, 12);
        EXPECT_EQ(received.matrix.d, 12);
        EXPECT_EQ(received.vertical, vertical ? 1 : 0);
        // Only the addresses are compared; the received font is not used as a live reference here.
        EXPECT_EQ(received.font, font);
    }
}

TEST_F(GlyphFallback, AnErrorOfTheFallbackIsRaised) {
    Received received;
    received.answer = vividoc_testing::newError("drawing refused", "Probe", 0x53);
    const TextRunFallback fallback{&received, &Record};
    try {
        EmitGlyphSeparately(fallback, false, TSMatrix{}, font, GlyphRecord{43, 0, 0});
        // Reached only when no exception came. Without it, a swallowed error would let the test
        // pass.
        ADD_FAILURE() << "nothing raised";
    } catch (const KIV_NT_NMT::CKIVError& error) {
        EXPECT_EQ(kivclient::ErrorProcs<kivclient::SingleThreadedPlugIn>::id(error.handle()), 0x53);
    }
}

}  // namespace
