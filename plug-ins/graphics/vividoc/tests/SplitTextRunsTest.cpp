// Texts the page painter shows, cut into static-text runs inside a started
// host whose session answers the fonts: one run for plain text, the mean gap
// as letter spacing, a ligature drawn on its own with the runs cut around it,
// a tab, escaped characters, and the texts the gate refuses.
#include "FontOutlines.h"
#include "FontToolsGlyphIds.h"
#include "HostWithClientTest.h"
#include "PlugInClientTesting.h"
#include "QuietCapture.h"
#include "harness/DocumentBuilder.h"
#include "hostdoc/DocumentReader.h"
#include "hostdoc/PagePainter.h"
#include "lintel/IDataBase.h"
#include "lintel/InterfacePtr.h"
#include "support/Python.h"
#include "support/ShellQuote.h"
#include "support/TestDepth.h"
#include "vividoc/GraphicsRefCountedObject.h"
#include "vividoc/HostObjects.h"
#include "vividoc_capture/VividocROVPort.h"
#include "vividoc_textruns/SplitTextRuns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace vividoc;

using vividoc_testing::FontToolsIds;

// Each text the painter shows is handed to the run splitting, as the YRF
// writer hands it; glyphs the runs leave out come back through the fallback.
class RunCapture : public vividoc_testing::QuietCapture {
public:
    // What one shown text led to. The defaults stand for a refusal: no split, no runs and nothing
    // drawn alone.
    struct Shown {
        bool split = false;
        std::vector<TextRunAttributes> runs;
        int drawnAlone = 0;
    };
    std::vector<Shown> shown;
    IDataBase* document = nullptr;
    bool vertical = false;

    // The request's fallback points at the local result, so it can count glyphs drawn alone only
    // while the splitting runs. Null is returned even for a refused text, so drawing goes on and
    // the test judges the outcome from the recorded result.
    KIVErr Show(KIVContainer list, const float (*)[6], KIVInt32, GState* gs) override {
        Shown one;
        TextRunRequest request;
        request.textList = list;
        request.gs = gs;
        request.document = document;
        request.vertical = vertical;
        request.fallback = {&one, &DrawAlone};
        // An exception becomes a test failure here and does not travel on through the host code
        // that called this port.
        try {
            one.split = ProcessTextForYRF(request, one.runs);
        } catch (...) {
            ADD_FAILURE() << "the run splitting raised";
        }
        // Stored after the splitting, because the fallback has been counting in this object until
        // now and moving it earlier would leave the count behind.
        shown.push_back(std::move(one));
        return nullptr;
    }

private:
    // Static and with the host's calling convention, since it is passed as a plain function
    // pointer. The context is the result that Show is filling.
    static KIVErr KIV_CALL DrawAlone(void* context, KIVContainer) {
        ++static_cast<Shown*>(context)->drawnAlone;
        return nullptr;
    }
};

class SplitTextRuns : public vividoc_testing::HostWithClientTest {
protected:
    // The capture is let go before the base class tears the host down, because that fixture checks
    // that nothing is still alive afterwards.
    void TearDown() override {
        capture = {};
        HostWithClientTest::TearDown();
    }
    // The page of one text item drawn through a capture port.
 const RunCapture::Shown& paint(const std::string& fontExtras, const std::string& item,
                                   IDataBase* document = nullptr, const std::string& otherFonts = "",
                                   bool vertical = false) {
        // The extra font entries go inside the braces of Sans, and the other fonts follow its
        // closing brace. Both therefore have to begin with a comma or be empty, as in `,
        // "verticalMetrics": [0.5, 0.25]`.
        const std::string text = R"({"hostdoc": 1, "fonts": {"Sans": {"file": ")" + std::string(kFontFile) +
                                 R"(", "face": "Liberation Sans")" + fontExtras + "}" + otherFonts +
                                 R"(}, "paints": {"ink": {"rgb": [0.2, 0.4, 0.6]}},
            "pages": [{"uid": 1, "bounds": [0, 0, 400, 300], "items": [)" +
                                 item + "]}]}";
        hostdoc::Document parsed;
        hostdoc::DocumentError problem;
        // Stands in when there is nothing to refer to. It has to be static because a reference to
        // it is returned, and its false split makes a caller's ASSERT_TRUE fail.
        static const RunCapture::Shown none;
        const bool read = hostdoc::readDocument(text, "runs.json", parsed, problem);
        EXPECT_TRUE(read) << problem.text();
        if (!read) return none;
        // Replaces the capture of the paint before, so a reference returned by an earlier call is
        // dead from here on. Tests that compare two paints copy the run they need first.
        capture = GraphicsSmartPtr<RunCapture>(new RunCapture);
        capture->document = document;
        capture->vertical = vertical;
        const KIVContainer port = NewVividocROVPort(capture.get());
        // The page as the YRF port has it, not flipped.
        hostdoc::PainterOptions options;
        // With the identity matrix a run's coordinates can be compared directly with the item's
        // "at" values.
        options.initial = {1, 0, 0, 1, 0, 0};
        const KIVErr drawn = hostdoc::DrawPage(acquire(), port, parsed, 0, options);
        EXPECT_EQ(drawn, nullptr);
        // The port can go now, since the results live in the capture, which the fixture still
        // holds.
        vividoc_testing::releaseContainer(port);
        // Every item given to this helper is expected to arrive as a single Show call, whose
        // result is the one returned.
        EXPECT_EQ(capture->shown.size(), 1u);
        return capture->shown.empty() ? none : capture->shown.front();
    }
    static constexpr const char* kFontFile = "Z:/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
    GraphicsSmartPtr<RunCapture> capture;
};

std::wstring Face(const TextRunAttributes& run) { return run.face.GrabTString(); }

TEST_F(SplitTextRuns, PlainTextIsOneRunInTheFontsPostScriptNameWithTheFillsColour) {
    const auto& shown = paint("", R"({"uid": 2, "text": "Hello, world", "font": "Sans", "size": 20,
                                      "at": [10, 50], "fill": "ink"})");
    ASSERT_TRUE(shown.split);
    ASSERT_EQ(shown.runs.size(), 1u);
    const TextRunAttributes& run = shown.runs[0];
    EXPECT_EQ(run.text, L"Hello, world");
    EXPECT_EQ(Face(run), L"LiberationSans");
    EXPECT_DOUBLE_EQ(run.size, 20);
    EXPECT_NEAR(run.letterSpacing, 0, 1e-3);
    EXPECT_TRUE(run.characterPosition == TSString(L"normal"));
    EXPECT_FALSE(run.unusedFlag);
    EXPECT_FALSE(run.bold || run.italic);
    EXPECT_NEAR(run.red, 0.2f, 1e-6);
    EXPECT_NEAR(run.blue, 0.6f, 1e-6);
    EXPECT_NEAR(run.alpha, 1, 1e-6);
    EXPECT_EQ(shown.drawnAlone, 0);
    // The run's box starts two points left of the text and two above its
    // ascent over the baseline at 50.
    EXPECT_NEAR(run.left, 8, 0.5);
    // At size 20 these limits come to 28 and 32, so the font's ascent is taken to lie between 16
    // and 20 points, 0.8 to 1 em.
    EXPECT_GT(run.top, 50 - 20 - 2);
    EXPECT_LT(run.top, 50 - 0.8 * 20 - 2);
    // Upright on the page, its origin the unenlarged box's corner.
    EXPECT_EQ(run.matrix, (TSMatrix{1, 0, 0, 1, 10, run.matrix.ty}));
    // Adding two takes the enlargement back out, just as the left edge at 8 belongs to an origin
    // at 10.
    EXPECT_NEAR(run.matrix.ty, run.top + 2, 1e-6);
}

TEST_F(SplitTextRuns, LetterSpacingIsTheMeanGapAndGapsThatJumpCutTheRun) {
    const auto& spaced = paint("", R"({"uid": 2, "text": "spaced", "font": "Sans", "size": 20,
                                       "at": [10, 50], "fill": "ink", "letterSpacing": 1.5})");
    ASSERT_TRUE(spaced.split);
    ASSERT_EQ(spaced.runs.size(), 1u);
    EXPECT_NEAR(spaced.runs[0].letterSpacing, 1.5, 1e-3);

    // Glyph positions from fontTools: "ab" set close, then "cd" far away.
    const std::vector<unsigned> ids = FontToolsIds({U'a', U'b', U'c', U'd'});
    // One id more than the characters asked for comes back, and the ligature test uses that last
    // one. The size is asserted because the ids are indexed below.
    ASSERT_EQ(ids.size(), 5u);
    std::ostringstream glyphs;
    // A glyph is written as its id, its x and y, and the indexes of the characters it shows. At
    // size 20 both "a" and "b" advance 11.12, so "b" follows without a gap and ends at 22.24. The
    // "c" at 60 then leaves a gap of almost 38 points, which no even letter spacing explains.
    glyphs << R"({"uid": 2, "text": "abcd", "font": "Sans", "size": 20, "fill": "ink", "glyphs": [)"
           << "[" << ids[0] << ", 0, 0, [0]], [" << ids[1] << ", 11.12, 0, [1]], [" << ids[2]
           << ", 60, 0, [2]], [" << ids[3] << ", 70, 0, [3]]]}";
    const auto& jumped = paint("", glyphs.str());
    ASSERT_TRUE(jumped.split);
    // The number of cuts is left open. What counts is that the first falls after "ab" and that the
    // joined runs give back the text with nothing lost or repeated.
    ASSERT_GE(jumped.runs.size(), 2u);
    EXPECT_EQ(jumped.runs[0].text, L"ab");
    std::wstring all;
    for (const auto& run : jumped.runs) all += run.text;
    EXPECT_EQ(all, L"abcd");
}

TEST_F(SplitTextRuns, ALigatureIsDrawnAloneAndTheRunsAreCutAroundIt) {
    const std::vector<unsigned> ids = FontToolsIds({U'a', U'b'});
    ASSERT_EQ(ids.size(), 3u);
    const unsigned fi = ids[2];
    std::ostringstream item;
    // The middle glyph stands for characters 1 and 2, "f" and "i", and the next one continues with
    // character 3. The positions are evenly spaced, so the cut comes from the ligature and not
    // from a gap.
    item << R"({"uid": 2, "text": "afib", "font": "Sans", "size": 20, "fill": "ink", "glyphs": [)"
         << "[" << ids[0] << ", 0, 0, [0]], [" << fi << ", 11.12, 0, [1, 2]], [" << ids[1]
         << ", 22.24, 0, [3]]]}";
    const auto& shown = paint("", item.str());
    ASSERT_TRUE(shown.split);
    EXPECT_EQ(shown.drawnAlone, 1);
    std::wstring all;
    // The bar after each run makes the cuts visible: an uncut text would give "ab|". The
    // ligature's two letters must not turn up in any run, or they would be shown twice.
    for (const auto& run : shown.runs) all += run.text + L"|";
    EXPECT_EQ(all, L"a|b|");
}

TEST_F(SplitTextRuns, MarkupCharactersAreEscapedAndATabShownAsASpaceEndsItsRun) {
    const auto& escaped = paint("", R"({"uid": 2, "text": "a<b & c>", "font": "Sans", "size": 12,
                                        "fill": "ink"})");
    ASSERT_TRUE(escaped.split);
    ASSERT_EQ(escaped.runs.size(), 1u);
    // The run's text is already escaped, so its length is not the number of characters shown:
    // these 8 characters become 20.
    EXPECT_EQ(escaped.runs[0].text, L"a&#60;b &#38; c&#62;");

    const std::vector<unsigned> ids = FontToolsIds({U'a', U' ', U'b'});
    ASSERT_EQ(ids.size(), 4u);
    std::ostringstream item;
    // The raw string keeps the backslash, so it is the JSON reader that makes the tab. The tab is
    // shown with the space's glyph, 5.56 wide at size 20, which puts "b" at 16.68 with no gap. The
    // cut is therefore due to the tab character alone.
    item << R"({"uid": 2, "text": "a\tb", "font": "Sans", "size": 20, "fill": "ink", "glyphs": [)"
         << "[" << ids[0] << ", 0, 0, [0]], [" << ids[1] << ", 11.12, 0, [1]], [" << ids[2]
         << ", 16.68, 0, [2]]]}";
    const auto& tabbed = paint("", item.str());
    ASSERT_TRUE(tabbed.split);
    ASSERT_EQ(tabbed.runs.size(), 2u);
    // The tab stays as the last character of the run it ends and does not begin the next one.
    EXPECT_EQ(tabbed.runs[0].text, L"a\t");
    EXPECT_EQ(tabbed.runs[1].text, L"b");
}

TEST_F(SplitTextRuns, TheGateRefusesTextsAsAWhole) {
    struct Case {
        const char* what;
        std::string fontExtras;
        bool withDocument;
        bool split;
    };
    const std::vector<unsigned> ids = FontToolsIds({U'e'});
    ASSERT_EQ(ids.size(), 2u);
    // Lists just the glyph of "e". The text "refused" has other letters too, so the second case
    // shows that one refused glyph is enough to turn down the whole text.
    const std::string refuseE = R"(, "notLiveText": [)" + std::to_string(ids[0]) + "]";
    const Case cases[] = {
        {"a font that forbids live text", R"(, "descriptor": 131074)", false, false},
        {"a glyph the host refuses, judged by the document", refuseE, true, false},
        {"the same glyph without a document to judge it", refuseE, false, true},
        {"a plain font with a document", "", true, true},
    };
    // A document of the model, whose root gives its own verdict.
    harness::BuiltDocument built;
    std::string error;
    ASSERT_TRUE(harness::DocumentBuilder::Build(R"({"hostdoc": 1, "pages": [{"uid": 1, "bounds": [0, 0, 10, 10]}]})",
                                                "verdict.json", built, error))
        << error;
    // Checks that the document's root does answer for live-text fonts, since the second case gets
    // its refusal from there.
    EXPECT_TRUE(InterfacePtr<ITSUnknown>(
        built.database->Instantiate(built.database->GetRootUID(), kDocumentLiveTextFontsIID)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto& shown = paint(c.fontExtras, R"({"uid": 2, "text": "refused", "font": "Sans", "size": 12,
                                                   "fill": "ink"})",
                                  c.withDocument ? built.database : nullptr);
        EXPECT_EQ(shown.split, c.split);
        // A refusal must not leave runs behind from the part of the text handled before it.
        if (!c.split) {
            EXPECT_TRUE(shown.runs.empty());
        }
    }
    // The requests carry the database as a bare pointer, so the document is closed after the last
    // paint.
    harness::DocumentBuilder::Close(built);
}

TEST_F(SplitTextRuns, ACompositesScaledComponentIsDrawnAloneAndTheBaselineShiftMovesTheRun) {
    const std::vector<unsigned> ids = FontToolsIds({U'a', U'b', U'c', U'd'});
    ASSERT_EQ(ids.size(), 5u);
    // The bits above the low 16 of a glyph id choose the composite's component. Passing 1 << 16
    // puts "c" and "d" in component 1, while 0 leaves all four glyphs in component 0. The
    // positions are the same either way.
    const auto glyphs = [&](unsigned second) {
        std::ostringstream item;
        item << R"({"uid": 2, "text": "abcd", "font": "Pair", "size": 20, "fill": "ink", "at": [10, 50],
                   "glyphs": [)"
             << "[" << ids[0] << ", 0, 0, [0]], [" << ids[1] << ", 11.12, 0, [1]], [" << (second | ids[2])
             << ", 22.24, 0, [2]], [" << (second | ids[3]) << ", 32.24, 0, [3]]]}";
        return item.str();
    };
    // Both components use the same font file, so the differences in the result come from the shift
    // of the first and the half-size matrix of the second.
    const std::string pair = R"(, "Pair": {"psName": "Pair", "composite": [{"font": "Sans", "baselineShift": 0.25},
                                 {"font": "Sans", "matrix": [0.5, 0, 0, 0.5, 0, 0]}]})";
    const auto& composite = paint("", glyphs(1u << 16), nullptr, pair);
    ASSERT_TRUE(composite.split);
    ASSERT_EQ(composite.runs.size(), 1u);
    EXPECT_EQ(composite.runs[0].text, L"ab");
    EXPECT_EQ(Face(composite.runs[0]), L"LiberationSans") << "the component font's name";
    EXPECT_EQ(composite.drawnAlone, 2) << "the half-size component's glyphs";
    // Copied because the next paint replaces the capture that the reference points into.
    const TextRunAttributes shifted = composite.runs[0];

    // The same font as a single component without a shift gives the position to measure against.
    const std::string unshifted = R"(, "Pair": {"psName": "Pair", "composite": [{"font": "Sans"}]})";
    const auto& plain = paint("", glyphs(0), nullptr, unshifted);
    ASSERT_TRUE(plain.split);
    ASSERT_EQ(plain.runs.size(), 1u);
    EXPECT_EQ(plain.runs[0].text, L"abcd");
    EXPECT_EQ(plain.drawnAlone, 0);
    EXPECT_NEAR(shifted.left, plain.runs[0].left, 1e-6);
    // The shift of 0.25 at size 20 makes 5 points. Only the distance is checked, not its
    // direction, and the left edge above must not move.
    EXPECT_NEAR(std::fabs(shifted.top - plain.runs[0].top), 0.25 * 20, 1e-4) << "a quarter em at size 20";
}

TEST_F(SplitTextRuns, VerticalTextIsPlacedByTheFontsVerticalMetricsOrByTheSize) {
    const std::string item = R"({"uid": 2, "text": "tate", "font": "Sans", "size": 20, "fill": "ink",
                                 "at": [100, 40], "vertical": true})";
    // At size 20 the metrics 0.5 and 0.25 become 10 and 5 points, the g and h of the box described
    // below. The last argument makes the request vertical too, to match the item.
    const auto& byMetrics = paint(R"(, "verticalMetrics": [0.5, 0.25])", item, nullptr, "", true);
    ASSERT_TRUE(byMetrics.split);
    ASSERT_FALSE(byMetrics.runs.empty());
    // Copied before the second paint, which replaces the capture.
    const TextRunAttributes first = byMetrics.runs[0];
    const auto& bySize = paint("", item, nullptr, "", true);
    ASSERT_TRUE(bySize.split);
    ASSERT_FALSE(bySize.runs.empty());
    // Vertical text may be cut into several runs, so just the first letter of the first run is
    // relied on.
    EXPECT_EQ(first.text.substr(0, 1), L"t");
    EXPECT_EQ(bySize.runs[0].text.substr(0, 1), L"t");
    // The metrics' box is g + |h| = 15 above the first glyph and g = 10 below;
    // without them the box is the size, 20, above.
    EXPECT_GT(std::fabs(first.top - bySize.runs[0].top), 1);
}

// Damaged texts straight to the run splitting, their buffers against the
// binding host's no-access pages: glyph buffers cut mid-record, ids past a
// composite's components, odd UTF-16 with lone surrogates, maps whose counts
// and offsets run anywhere. Each gives runs or false and raises nothing; the
// fixture finds nothing alive once the host has stopped.
TEST_F(SplitTextRuns, DamagedTextsGiveRunsOrFalseAndLeaveNothingBehind) {
    KIVContainer plain = KIVHost_LoadFont(kivhost_testing::kTestFontPath, kivhost_testing::kTestFontFace);
    ASSERT_NE(plain, nullptr);
    // Two components over one font, the second at half size, so valid component numbers are 0 and
    // 1.
    const KIVHostFontComponent parts[2] = {{plain, {1, 0, 0, 1, 0, 0}, nullptr, 0, 0},
                                           {plain, {0.5f, 0, 0, 0.5f, 0, 0}, nullptr, 0, 0}};
    KIVContainer composite = KIVHost_NewCompositeFont("Pair", parts, 2);
    ASSERT_NE(composite, nullptr);
    // A fixed seed lets a round named in a failure be repeated. An added or removed draw changes
    // all the rounds after it.
    std::mt19937 random(20261215);
    // The buffer is exactly as long as the data, so that a read past the end leaves it at once.
    // Empty data skips the copy.
    const auto bytes = [&](const std::vector<std::uint8_t>& data) {
        const auto buffer = KIV_NT_NMT::KIVSharedBufferRef::adopt(
            KIV_NT_NMT::NewKIVSharedBuffer(KIVUInt32(data.size()), nullptr, nullptr, 0));
        if (buffer.data() && !data.empty()) std::memcpy(buffer.data(), data.data(), data.size());
        return buffer;
    };
    // Makes 32-bit values with both ends of the range included: from -3 to 4 there are 8 possible
    // values.
    const auto words = [&](std::size_t count, std::int32_t low, std::int32_t high) {
        std::vector<std::uint8_t> out(count * 4);
        for (std::size_t i = 0; i < count; ++i) {
            const std::int32_t v = low + std::int32_t(random() % std::uint32_t(high - low + 1));
            std::memcpy(out.data() + 4 * i, &v, 4);
        }
        return out;
    };
    int split = 0, refused = 0;
    // Switched on for the rounds alone, after the fonts are made, and off again below because the
    // switch belongs to the host and not to this test.
    KIVHost_Test_GuardBuffers(1);
    const int kRounds = testing_support::testDepth(2000, 20000);
    for (int round = 0; round < kRounds; ++round) {
        const bool isComposite = random() % 3 == 0;
        const std::size_t glyphCount = 1 + random() % 12;
        std::vector<std::uint8_t> glyphs;
        float x = 0;
        for (std::size_t g = 0; g < glyphCount; ++g) {
            // Glyph numbers run from 36 to 95. In a composite the component is 0, 1 or 2, and 2 is
            // one past the last.
            const std::uint32_t id = (36 + random() % 60) | (isComposite ? (random() % 3) << 16 : 0);
            x += float(random() % 20);
            const float y = random() % 5 == 0 ? -float(random() % 10) : 0;
            // A record is 12 bytes: the id, then x, then y, each in the machine's own byte order.
            const std::uint8_t* at = reinterpret_cast<const std::uint8_t*>(&id);
            glyphs.insert(glyphs.end(), at, at + 4);
            glyphs.insert(glyphs.end(), reinterpret_cast<const std::uint8_t*>(&x),
                          reinterpret_cast<const std::uint8_t*>(&x) + 4);
            glyphs.insert(glyphs.end(), reinterpret_cast<const std::uint8_t*>(&y),
                          reinterpret_cast<const std::uint8_t*>(&y) + 4);
        }
        // Takes 1 to 11 bytes off, so the length is never a multiple of 12, and at least one byte
        // remains even with a single glyph.
        if (random() % 5 == 0) glyphs.resize(glyphs.size() - 1 - random() % 11);  // a record cut short
        std::vector<std::uint8_t> utf16;
        const std::size_t units = random() % 16;
        for (std::size_t u = 0; u < units; ++u) {
            // About one unit in six is from 0xD800 to 0xDFFF, mostly without its partner. The
            // others are from 0x20 to 0x7F.
            const std::uint16_t unit = random() % 6 == 0 ? std::uint16_t(0xD800 + random() % 0x800)
                                                          : std::uint16_t(0x20 + random() % 0x60);
            // The low byte goes first.
            utf16.push_back(std::uint8_t(unit)), utf16.push_back(std::uint8_t(unit >> 8));
        }
        if (random() % 5 == 0 && !utf16.empty()) utf16.pop_back();  // an odd length
        // Up to 29 values, possibly none, with no regard for the map's structure. For 10 bytes of
        // text they run from -3 to 14, so both negative offsets and offsets past the end occur.
        const std::vector<std::uint8_t> map = words(random() % 30, -3, std::int32_t(utf16.size()) + 4);
        const auto glyphBuffer = bytes(glyphs), textBuffer = bytes(utf16), mapBuffer = bytes(map);
        const float size = float(6 + random() % 30);
        // One matrix in eight is mirrored and stretched: at size 10 its last scale is 15 where the
        // others have -10.
        const KIVMatrix matrix{size, 0, 0, random() % 8 == 0 ? size * 1.5f : -size, 0, 0};
        CFZTextList list;
        try {
            list = NewFZTextList(NewFZText(isComposite ? composite : plain, &matrix, glyphBuffer.handle(), nullptr,
                                           KIVUInt8(random() % 2), nullptr, 0, 0, 0, 0, 2, textBuffer.handle(),
                                           mapBuffer.handle(), 0));
        } catch (...) {
            continue;  // the host would not make it
        }
        if (list.empty()) continue;
        // A local struct gives the counter a static function with the host's calling convention,
        // which the fallback needs.
        struct Counter {
            static KIVErr KIV_CALL Count(void* context, KIVContainer) {
                ++*static_cast<int*>(context);
                return nullptr;
            }
        };
        int alone = 0;
        TextRunRequest request;
        request.textList = list.get();
        request.vertical = random() % 4 == 0;
        request.fallback = {&alone, &Counter::Count};
        std::vector<TextRunAttributes> runs;
        // Caught here so that one bad round is reported by its number and the remaining rounds
        // still run.
        try {
            (ProcessTextForYRF(request, runs) ? split : refused)++;
        } catch (...) {
            ADD_FAILURE() << "round " << round << " raised";
        }
        // Holds for refused texts as well: whatever is in the list, no run may be empty.
        for (const TextRunAttributes& run : runs) EXPECT_FALSE(run.text.empty()) << "round " << round;
    }
    KIVHost_Test_GuardBuffers(0);
    // Both outcomes must be frequent. Otherwise the rounds could pass with damage so heavy that
    // every text is refused, or so light that none is. Rounds the host would not make count for
    // neither.
    EXPECT_GT(split, 100);
    EXPECT_GT(refused, 100);
    vividoc_testing::releaseContainer(composite);
    vividoc_testing::releaseContainer(plain);
    // The session's font service holds the two fonts until the host stops;
    // the fixture finds nothing alive after that.
}

}  // namespace
