// The walk that cuts a text into runs, over glyphs of a made-up font whose
// glyph for a character is the character's code (a ligature has a code of its
// own): one-glyph texts, tabs, drifting and jumping gaps, ligatures drawn on
// their own, component changes and scaled components, vertical gaps, and
// characters recovered through the font when the map gives none.
#include "vividoc_textruns/TextRunWalk.h"

#include "support/TestDepth.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace vividoc;

// Runs the walk that cuts glyphs into text runs, once over a table of small texts and once over
// many random damaged ones. In the table test Walk turns a case's glyphs into the facts, the
// packed glyph-to-text map and the callbacks the walk needs, and gathers the runs returned and the
// glyphs handed to drawSeparately. The random test builds its input itself and checks only rules
// that hold for every result. The walk input points at local data, so that data must live until
// WalkTextRuns returns.
struct Glyph {
    std::int32_t id;
    float x, y;
    std::u16string characters;
    bool space = false, scaled = false;
    int component = 0;
};

// Covers the glyphs from first up to but not including end; when lastDrawnSeparately is set, the
// last glyph is inside that range but its characters are not in text.
struct Run {
    std::size_t first, end;
    std::wstring text;
    double letterSpacing;
    bool lastDrawnSeparately;
    bool operator==(const Run&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Run& r) {
    return out << "[" << r.first << ", " << r.end << ") \"" << std::string(r.text.begin(), r.text.end())
               << "\" " << r.letterSpacing << (r.lastDrawnSeparately ? " last apart" : "");
}

struct Case {
    const char* what;
    std::vector<Glyph> glyphs;
    std::vector<Run> runs;
    std::vector<std::size_t> drawnApart;
    bool composite = false, vertical = false, withMap = true;
};

// Above 0x7E, so translate refuses it, and equal to neither f nor i, so the ligature is not the
// own glyph of its characters.
constexpr std::int32_t kFi = 0xFB01;

// Advances of 10; a ligature's characters are its own.
struct Walked {
    std::vector<Run> runs;
    std::vector<std::size_t> drawnApart;
};

Walked Walk(const Case& c) {
    std::vector<GlyphFacts> facts;
    std::u16string text;
    std::vector<std::int32_t> map;
    for (const Glyph& g : c.glyphs) {
        GlyphFacts f;
        f.record = {g.id, g.x, g.y};
        f.spaceGlyph = g.space;
        f.scaledComponent = g.scaled;
        // A horizontal gap is the step in x less this advance: glyphs at 0 and 10.2 leave 0.2.
        f.advanceX = 10;
        f.advanceY = -10;
        f.boundsHeight = 2;
        f.component = g.component;
        f.componentMatrix = {12, 0, 0, 12, 0, double(g.component)};
        f.tolerance = 0.5;
        facts.push_back(f);
        // A glyph's entry is its character count followed by one byte offset into the UTF-16 text
        // per code unit: A and then the ligature fi give 1, 0, 2, 2, 4.
        map.push_back(std::int32_t(g.characters.size()));
        for (const char16_t unit : g.characters) {
            map.push_back(std::int32_t(2 * text.size()));
            text.push_back(unit);
        }
    }
    std::vector<std::uint8_t> utf16, mapBytes(map.size() * 4);
    // Low byte first, so 'A' is stored as 0x41, 0x00.
    for (const char16_t unit : text) utf16.insert(utf16.end(), {std::uint8_t(unit), std::uint8_t(unit >> 8)});
    std::memcpy(mapBytes.data(), map.data(), mapBytes.size());
    // A map length of 0 stands for a text without a map, though its UTF-16 characters are still
    // passed.
    const GlyphTextMap glyphMap(mapBytes.data(), c.withMap ? mapBytes.size() : 0, utf16.data(), utf16.size(),
                                false, facts.size());
    Walked walked;
    TextRunWalkInput in;
    in.glyphs = &facts;
    in.map = &glyphMap;
    in.composite = c.composite;
    in.vertical = c.vertical;
    in.textYScale = 12;
    in.isOwnGlyph = [&](char32_t character, std::size_t glyph) {
        return facts[glyph].record.id == std::int32_t(character);
    };
    // Refuses at the first glyph outside printable ASCII; what it appended before that stays in
    // out, so the text counts only when it returns true.
    in.translate = [&](std::size_t first, std::size_t end, WideString& out) {
        for (std::size_t g = first; g < end; ++g) {
            const std::int32_t id = facts[g].record.id;
            if (id < 0x20 || id > 0x7E) return false;
            out.push_back(wchar_t(id));
        }
        return true;
    };
    in.drawSeparately = [&](std::size_t glyph) { walked.drawnApart.push_back(glyph); };
    for (const WalkedRun& r : WalkTextRuns(in))
        walked.runs.push_back({r.first, r.end, r.text, r.letterSpacing, r.lastDrawnSeparately});
    return walked;
}

TEST(TextRunWalk, RunsEndWhereLiveTextCannotCarryTheGlyphsOn) {
    // In the jumping case the gaps are 0.2, 0.2 and 1.6; the last is 1.4 off, beyond the tolerance
    // of 0.5, so D starts a new run. Both vertical cases leave no gap, but at y 0 the glyphs step
    // by 10 and at y -1 by 14, so the step that counts as closed depends on the side of the
    // baseline.
    const Case cases[] = {
        {"one glyph of its own", {{'A', 0, 0, u"A"}}, {{0, 1, L"A", 0, false}}, {}},
        {"one ligature", {{kFi, 0, 0, u"fi"}}, {}, {0}},
        {"a tab shown with the space glyph ends the run after it",
         {{'A', 0, 0, u"A"}, {' ', 10, 0, u"\t", true}, {'B', 20, 0, u"B"}},
         {{0, 2, L"A\t", 0, false}, {2, 3, L"B", 0, false}},
         {}},
        {"gaps drifting within the tolerance",
         {{'A', 0, 0, u"A"}, {'B', 10.2f, 0, u"B"}, {'C', 20.6f, 0, u"C"}, {'D', 31.2f, 0, u"D"}},
         {{0, 4, L"ABCD", 0.4, false}},
         {}},
        {"a jumping gap",
         {{'A', 0, 0, u"A"}, {'B', 10.2f, 0, u"B"}, {'C', 20.4f, 0, u"C"}, {'D', 32, 0, u"D"}},
         {{0, 3, L"ABC", 0.2, false}, {3, 4, L"D", 0, false}},
         {}},
        {"a ligature cut out",
         {{'A', 0, 0, u"A"}, {kFi, 10, 0, u"fi"}, {'B', 20, 0, u"B"}},
         {{0, 1, L"A", 0, false}, {2, 3, L"B", 0, false}},
         {1}},
        {"a last glyph not the font's own",
         {{'A', 0, 0, u"A"}, {kFi, 10, 0, u"i"}},
         {{0, 2, L"A", 0, true}},
         {1}},
        {"characters through the font without a map",
         {{'A', 0, 0, u"A"}, {'B', 10, 0, u"B"}},
         {{0, 2, L"AB", 0, false}},
         {},
         false,
         false,
         false},
        {"a change of component",
         {{'A', 0, 0, u"A"}, {'B', 10, 0, u"B"}, {'C', 20, 0, u"C", false, false, 1}},
         {{0, 2, L"AB", 0, false}, {2, 3, L"C", 0, false}},
         {},
         true},
        {"a scaled component's glyph drawn on its own",
         {{'A', 0, 0, u"A"}, {'B', 10, 0, u"B", false, true}, {'C', 20, 0, u"C"}},
         {{0, 1, L"A", 0, false}, {2, 3, L"C", 0, false}},
         {1},
         true},
        {"vertical gaps above the baseline",
         {{'A', 0, 0, u"A"}, {'B', 10, 0, u"B"}, {'C', 20, 0, u"C"}},
         {{0, 3, L"ABC", 0, false}},
         {},
         false,
         true},
        {"vertical gaps below it",
         {{'A', 0, -1, u"A"}, {'B', 14, -1, u"B"}, {'C', 28, -1, u"C"}},
         {{0, 3, L"ABC", 0, false}},
         {},
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Walked walked = Walk(c);
        ASSERT_EQ(walked.runs.size(), c.runs.size());
        for (std::size_t i = 0; i < c.runs.size(); ++i) {
            EXPECT_EQ(walked.runs[i].first, c.runs[i].first) << walked.runs[i];
            EXPECT_EQ(walked.runs[i].end, c.runs[i].end) << walked.runs[i];
            EXPECT_EQ(walked.runs[i].text, c.runs[i].text) << walked.runs[i];
            // Positions are floats, so a gap such as 20.6 - 10.2 - 10 is only close to 0.4; the
            // tolerance allows for that.
            EXPECT_NEAR(walked.runs[i].letterSpacing, c.runs[i].letterSpacing, 1e-5) << walked.runs[i];
            EXPECT_EQ(walked.runs[i].lastDrawnSeparately, c.runs[i].lastDrawnSeparately) << walked.runs[i];
        }
        EXPECT_EQ(walked.drawnApart, c.drawnApart);
    }
}

// Random texts with damaged maps (counts and offsets out of range, lone
// surrogates), random gaps, ligatures and component changes: every run lies
// inside the text, after the one before it, with characters; every glyph
// drawn on its own is a glyph of the text, and none is drawn twice.
TEST(TextRunWalk, RandomlyDamagedTextsGiveOrderedRunsInsideTheText) {
    // The fixed seed gives the same sequence of texts each time, so a failing round can be
    // repeated.
    std::mt19937 random(1274);
    int withRuns = 0, withGlyphsApart = 0;
    const int kRounds = testing_support::testDepth(3000, 30000);
    for (int round = 0; round < kRounds; ++round) {
        const std::size_t count = 1 + random() % 16;
        std::vector<GlyphFacts> facts(count);
        float x = 0;
        for (GlyphFacts& f : facts) {
            f.record = {std::int32_t(random() % 4 == 0 ? kFi : 'a' + random() % 3), x,
                        float(random() % 3) - 1};
            f.spaceGlyph = random() % 8 == 0;
            f.scaledComponent = random() % 8 == 0;
            f.advanceX = 10;
            f.component = int(random() % 2);
            f.tolerance = 0.5;
            // Gaps come out near 0, 0.4 or 0.8, so against a tolerance of 0.5 a change from 0 to
            // 0.4 holds and one from 0 to 0.8 is a jump.
            x += 10 + float(random() % 3) * 0.4f;
        }
        std::vector<std::uint8_t> utf16(random() % 24);
        // A byte 0xD8 in the high half of a unit makes a lead surrogate, and no byte chosen here
        // can make a trail to pair with it.
        for (std::uint8_t& byte : utf16) byte = random() % 4 == 0 ? 0xD8 : std::uint8_t('a' + random() % 3);
        std::vector<std::int32_t> values(random() % 40);
        // About five in six values are 0 to 7, believable as counts and offsets, so the wild ones
        // turn up among entries that can still be read.
        for (std::int32_t& v : values)
            v = random() % 6 == 0 ? std::int32_t(random()) - 1000 : std::int32_t(random() % 8);
        std::vector<std::uint8_t> map(values.size() * 4);
        // An empty vector's data may be null, which memcpy must not be given even for 0 bytes.
        if (!map.empty()) std::memcpy(map.data(), values.data(), map.size());
        const GlyphTextMap glyphMap(map.data(), map.size(), utf16.data(), utf16.size(), random() % 2 == 0,
                                    count);

        std::vector<std::size_t> apart;
        TextRunWalkInput in;
        in.glyphs = &facts;
        in.map = &glyphMap;
        in.composite = random() % 2 == 0;
        in.vertical = random() % 4 == 0;
        in.textYScale = 12;
        in.isOwnGlyph = [&](char32_t c, std::size_t g) { return facts[g].record.id == std::int32_t(c); };
        in.translate = [&](std::size_t first, std::size_t end, WideString& out) {
            for (std::size_t g = first; g < end; ++g) {
                if (facts[g].record.id == kFi) return false;
                out.push_back(wchar_t(facts[g].record.id));
            }
            return true;
        };
        in.drawSeparately = [&](std::size_t glyph) { apart.push_back(glyph); };
        const std::vector<WalkedRun> runs = WalkTextRuns(in);
        std::size_t after = 0;
        for (const WalkedRun& run : runs) {
            // Runs may touch but not overlap; a space between two runs is allowed, as when a
            // ligature is cut out.
            EXPECT_LE(after, run.first);
            EXPECT_LT(run.first, run.end);
            EXPECT_LE(run.end, count);
            EXPECT_FALSE(run.text.empty());
            after = run.end;
        }
        for (std::size_t i = 0; i < apart.size(); ++i) {
            EXPECT_LT(apart[i], count);
            if (i) {
                // Strictly rising order rules out a repeat as well as a step back; the first entry
                // has nothing before it to compare.
                EXPECT_LT(apart[i - 1], apart[i]);
            }
        }
        withRuns += !runs.empty();
        withGlyphsApart += !apart.empty();
    }
    // The checks above pass trivially when the walk returns nothing, so these floors demand that
    // enough rounds gave runs and glyphs apart.
    EXPECT_GT(withRuns, 100);
    EXPECT_GT(withGlyphsApart, 100);
}

}  // namespace
