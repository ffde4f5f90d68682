// A text frame's share of its story laid out: where the lines stand, how far
// each character advances in its run, and the pieces a range of the story
// shows, cut at runs, lines and characters that show nothing.
#include "hostdoc/FrameLayout.h"

#include "hostdoc/DocumentReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hostdoc {
namespace {

// Story 300 runs through frame 10 (one line of "Hello ") and frame 11 (the
// rest of "Hello world", its mark, and "Se"); "Hello w" is 10 points, the rest
// 20, and the last run names no font.
constexpr const char* kStory = R"({"hostdoc": 1, "fonts": {"a": {"file": "a.ttf"}, "b": {"file": "b.ttf"}},
  "paints": {"red": {"rgb": [1, 0, 0]}},
  "pages": [{"uid": 1, "items": [
    {"uid": 10, "frame": [0, 0, 100, 50], "story": 300, "lines": [6]},
    {"uid": 2, "group": "g", "items": [
      {"uid": 11, "frame": [5, 10, 100, 50], "story": 300, "lines": [6, 2]}]}]}],
  "stories": [{"uid": 300, "paragraphs": ["Hello world", "Second"],
    "runs": [{"length": 7, "font": "a", "size": 10, "fill": "red"}, {"length": 9, "font": "b", "size": 20},
             {"length": 3}]}]})";

// Every glyph half an em wide, a's ascent 0.8 and b's 0.9.
const RunFont kFontA{[](std::uint32_t code) { return code; }, [](std::uint32_t) { return 0.5; }, 0.8};
// Only the ascent differs from kFontA, so a line's height shows which run set it.
const RunFont kFontB{[](std::uint32_t code) { return code; }, [](std::uint32_t) { return 0.5; }, 0.9};

// The story's last run names no font and gets null, which layout takes as no advance and no
// ascent.
const RunFont* fontOf(const TextRun& run) {
    return run.font == "a" ? &kFontA : run.font == "b" ? &kFontB : nullptr;
}

// Each test gets its own fixture with the story read afresh, so a test may change document_
// without touching the others.
class FrameLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        DocumentError error;
        ASSERT_TRUE(readDocument(kStory, "story.json", document_, error)) << error.text();
    }
    // Frame 1 sits inside a group, so measuring what comes before it and placing it starts from
    // nested items, not just those of the page.
    const Item& frame(size_t which) const {
        return which == 0 ? document_.pages[0].items[0] : document_.pages[0].items[1].children[0];
    }
    FrameLayout laid(size_t which) const {
        FrameLayout layout;
        std::string message;
        // EXPECT rather than ASSERT, because googletest's ASSERT macros return without a value and
        // need a void function.
        EXPECT_TRUE(layoutFrame(document_, frame(which), fontOf, layout, message)) << message;
        return layout;
    }
    Document document_;
};

// Checks the start, origin and pens of every line in both frames. The second frame depends on the
// first, whose six characters decide where it begins.
TEST_F(FrameLayoutTest, LinesFollowThroughTheStorysFramesOneLeadingApart) {
    const FrameLayout first = laid(0);
    ASSERT_EQ(first.lines.size(), 1u);
    EXPECT_EQ(first.lines[0].start, 0);
    EXPECT_EQ(first.lines[0].length, 6);
    EXPECT_EQ(first.lines[0].x, 0);
    // The ascent of 0.8 times 10 points is 8, from a top of 0.
    EXPECT_DOUBLE_EQ(first.lines[0].y, 8) << "one ascent of its 10-point type below the top";
    EXPECT_EQ(first.lines[0].pens, (std::vector<double>{0, 5, 10, 15, 20, 25, 30}));

    const FrameLayout second = laid(1);
    ASSERT_EQ(second.lines.size(), 2u);
    EXPECT_EQ(second.lines[0].start, 6) << "after what the story's first frame holds";
    EXPECT_EQ(second.lines[0].x, 5);
    // The line mixes both runs: the larger of 0.8 * 10 and 0.9 * 20 is 18, below a top of 10.
    EXPECT_DOUBLE_EQ(second.lines[0].y, 10 + 18) << "its largest type, b's 20 points, sets the ascent";
    // "world" and the paragraph mark: w at 10 points, "orld" at 20, the mark takes no room.
    EXPECT_EQ(second.lines[0].pens, (std::vector<double>{0, 5, 15, 25, 35, 45, 45}));
    // 6 + 6: the mark at index 11 belongs to the line before.
    EXPECT_EQ(second.lines[1].start, 12);
    EXPECT_DOUBLE_EQ(second.lines[1].y, 28 + 1.2 * 20);
    EXPECT_EQ(second.lines[1].pens, (std::vector<double>{0, 10, 20})) << "S and e at 20 points";
}

// Asks for several ranges of one layout, with indexes into the story and not into the frame.
TEST_F(FrameLayoutTest, PiecesAreCutAtRunsLinesAndCharactersThatShowNothing) {
    const FrameLayout layout = laid(1);
    // Holds the font's name instead of the run pointer, so expected pieces can be written as plain
    // values.
    struct Piece {
        std::string text, font;
        double x, y;
    };
    const auto pieces = [&](std::int32_t start, std::int32_t length) {
        std::vector<Piece> out;
        for (const FramePiece& piece : framePieces(layout, start, length))
            out.push_back({piece.text, piece.run->font, piece.x, piece.y});
        return out;
    };
    // A failed ASSERT leaves only this lambda, so the later cases still run; the trace names the
    // case that failed.
    const auto same = [](const char* what, const std::vector<Piece>& seen, const std::vector<Piece>& expected) {
        SCOPED_TRACE(what);
        ASSERT_EQ(seen.size(), expected.size());
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].text, expected[i].text) << i;
            EXPECT_EQ(seen[i].font, expected[i].font) << i;
            EXPECT_DOUBLE_EQ(seen[i].x, expected[i].x) << i;
            EXPECT_DOUBLE_EQ(seen[i].y, expected[i].y) << i;
        }
    };
    const double second = 28 + 1.2 * 20;
    // The frame holds units 6 to 13. The run ends before 7 and the mark is at 11, which gives "w",
    // "orld" and "Se".
    same("the whole frame", pieces(0, 100), {{"w", "a", 5, 28}, {"orld", "b", 10, 28}, {"Se", "b", 5, second}});
    // Index 8 is the third unit of its line, with a pen of 15, so x is 5 + 15 = 20.
    same("a range inside a run starts at its own pen", pieces(8, 2), {{"rl", "b", 20, 28}});
    same("the paragraph mark shows nothing", pieces(11, 1), {});
    same("the first frame's characters are not this frame's", pieces(0, 6), {});
    // The two lines end at 14, although the story goes on to 19.
    same("what lies past the frame's lines", pieces(14, 3), {});
}

TEST_F(FrameLayoutTest, AVerticalStorysLinesAreColumnsFromTheRight) {
    // layoutFrame copies the direction into the layout, so it has to be set before laid is called.
    document_.stories[0].vertical = true;
    const FrameLayout layout = laid(1);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_DOUBLE_EQ(layout.lines[0].x, 100 - 10) << "half its largest type from the right edge";
    EXPECT_EQ(layout.lines[0].y, 10);
    // w advances 10 and each letter of "orld" 20, where horizontal text moves half as far; the
    // mark still adds nothing.
    EXPECT_EQ(layout.lines[0].pens, (std::vector<double>{0, 10, 30, 50, 70, 90, 90})) << "one em a character";
    EXPECT_DOUBLE_EQ(layout.lines[1].x, 90 - 1.2 * 20);
    const std::vector<FramePiece> pieces = framePieces(layout, 7, 1);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].text, "o");
    // Pens run downwards here: x stays at the column's 90, and y is the top of 10 plus the pen of
    // 10 after "w".
    EXPECT_DOUBLE_EQ(pieces[0].x, 90);
    EXPECT_DOUBLE_EQ(pieces[0].y, 20);
}

// Replaces the fixture's story with x, é and an emoji: four units, with the mark as the fifth. The
// frame's one line takes the four and leaves the mark out.
TEST_F(FrameLayoutTest, StoryTextOutsideTheBasicPlaneKeepsItsPairsTogether) {
    DocumentError error;
    ASSERT_TRUE(readDocument(R"({"hostdoc": 1, "fonts": {"a": {"file": "a.ttf"}}, "pages": [{"uid": 1, "items": [
        {"uid": 10, "frame": [0, 0, 100, 50], "story": 300, "lines": [4]}]}],
      "stories": [{"uid": 300, "paragraphs": ["x\u00e9\ud83d\ude00"], "runs": [{"length": 5, "font": "a"}]}]})",
                             "wide.json", document_, error))
        << error.text();
    const FrameLayout layout = laid(0);
    ASSERT_EQ(layout.lines.size(), 1u);
    // The run gives no size; steps of 6 at half an em show that it was read as 12 points. The last
    // two pens are equal because the second half of the pair adds nothing.
    EXPECT_EQ(layout.lines[0].pens, (std::vector<double>{0, 6, 12, 18, 18})) << "the pair advances once";
    const std::vector<FramePiece> pieces = framePieces(layout, 0, 4);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].text, "x\xC3\xA9\xF0\x9F\x98\x80");
    // Three units end between the halves of the pair, so the high surrogate is converted alone and
    // becomes EF BF BD.
    const std::vector<FramePiece> cut = framePieces(layout, 0, 3);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].text, "x\xC3\xA9\xEF\xBF\xBD") << "half a pair shows the replacement character";
}

// A live story can lose characters its frames' lines still count: what they
// count past its end is laid out as empty lines, never as negative lengths.
TEST_F(FrameLayoutTest, LinesPastTheStorysEndHoldWhatIsLeftOfIt) {
    FrameLayout layout;
    // Filled in by hand, as layoutLines needs only the characters, the runs and the direction.
    layout.characters = u"Hi\r";
    layout.runs = {{3, "a", 10, ""}};
    layoutLines({0, 0, 100, 50}, {2, 5, 4}, 0, fontOf, layout);
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_EQ(layout.lines[0].length, 2);
    EXPECT_EQ(layout.lines[1].start, 2);
    EXPECT_EQ(layout.lines[1].length, 1) << "the paragraph mark, all that is left";
    EXPECT_EQ(layout.lines[2].start, 3);
    EXPECT_EQ(layout.lines[2].length, 0);
    EXPECT_EQ(layout.lines[2].pens, std::vector<double>{0});
    // The same layout is used again; a count of one line shows that the three earlier ones were
    // cleared.
    layoutLines({0, 0, 100, 50}, {4}, 7, fontOf, layout);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_EQ(layout.lines[0].start, 3) << "a start past the end is the end";
    EXPECT_EQ(layout.lines[0].length, 0);
    // The text is still there, but no line holds a unit of it, and pieces come only from lines.
    EXPECT_TRUE(framePieces(layout, 0, 10).empty());

    layout.runs.clear();
    layoutLines({0, 0, 100, 50}, {2}, 0, fontOf, layout);
    EXPECT_TRUE(layout.lines.empty()) << "a story without runs";
}

}  // namespace
}  // namespace hostdoc
