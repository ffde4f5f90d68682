#include "canvas_core/xml/AbstractDocParser.h"
#include "canvas_theme/KeyframeThemeEditor.h"
#include "support/FileBytes.h"
#include "support/SourceDir.h"
#include "support/TestDepth.h"
#include "testing/KeyframeTesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace zelui::ui {
namespace {

using testing::keyFrame;
using testing::parseThemeText;
using testing::themeText;
using zelcore::xml::kParseFailed;
using zelcore::xml::kParseSucceeded;

// Small texts that each touch one corner of the format; the damage below is made
// from them and from the built-in document.
std::vector<std::string> smallTexts() {
    return {
        themeText(keyFrame(R"(name="7" t="0" v="0.2" h="30" s="0.5")") +
                  keyFrame(R"(name="7" t="1" v="0.9" a="0.5" hold="true")")),
        themeText(R"(<Theme t="0.5">)" + keyFrame(R"(name="8" v="0.4")") +
                  keyFrame(R"(name="9" t="0.9" v="1")") + "</Theme>" + keyFrame(R"(name="8" t="1" v="0.6")")),
        themeText(keyFrame(R"(name="4294967296" t="0" v="1")") + keyFrame(R"(name="7" t="-1e30" v="1e30")") +
                  keyFrame(R"(name="7" t="3.4e38" v="-3.4e38" h="-3.4e38" s="3.4e38")")),
        themeText("<Unknown><KeyFrame/></Unknown>" + keyFrame(R"(name="7")") + keyFrame(R"(t="0" v="1")") +
                  keyFrame(R"(name="7" t="0.5" v="0.5" h="1e9" s="1")")),
        R"(<?xml version="1.0"?><!DOCTYPE ThemeColors [
<!ENTITY n "7"><!ENTITY t0 "0"><!ENTITY e1 "99999"><!ENTITY e2 "&e1;&e1;&e1;&e1;&e1;&e1;&e1;&e1;">
<!ENTITY e3 "&e2;&e2;&e2;&e2;&e2;&e2;&e2;&e2;"><!ENTITY e4 "&e3;&e3;&e3;&e3;&e3;&e3;&e3;&e3;">
]><ThemeColors><KeyFrame name="&n;" t="&t0;" v="0.5"/><KeyFrame name="&e4;" t="&e4;" v="&e4;"/>
<KeyFrame name="&n;" t="&e3;" v="&e2;"/></ThemeColors>)",
    };
}

// Every colour the editor holds after loading is a colour: finite, each channel in 0..1.
::testing::AssertionResult colorsAreSound(KeyframeThemeEditor& editor, const std::set<ColorID>& extraIds) {
    // The ids asked, in order: every colour's, then the extra ones beyond them. Made
    // once a call, as the heap's work to build them outweighed the loading judged.
    std::vector<ColorID> ids(kThemeColorCount);
    std::iota(ids.begin(), ids.end(), ColorID{0});
    for (ColorID id : extraIds)
        if (id >= kThemeColorCount) ids.push_back(id);
    for (float brightness : {-1.0f, 0.0f, 0.3f, 0.5005f, 0.75f, 1.0f, 1e30f}) {
        editor.LoadColors(brightness);
        for (ColorID id : ids) {
            if (!editor.HasColor(id) && id >= kThemeColorCount) continue;
            const ColorRGBA c = editor.GetColor(id);
            for (float channel : {c.red, c.green, c.blue, c.alpha})
                if (!std::isfinite(channel) || channel < 0 || channel > 1)
                    return ::testing::AssertionFailure() << "colour " << id << " at " << brightness;
        }
    }
    return ::testing::AssertionSuccess();
}

// Every keyframe of `part` is one of `whole`'s, at the same position.
bool tracksWithin(const KeyframeThemeEditor& part, const KeyframeThemeEditor& whole, ColorID id) {
    const auto* partTrack = part.FindTrack(id);
    const auto* wholeTrack = whole.FindTrack(id);
    if (!partTrack) return !wholeTrack;
    if (!wholeTrack) return false;
    for (const auto& [position, keyframe] : *partTrack) {
        const auto found = wholeTrack->find(position);
        if (found == wholeTrack->end() || !(found->second == keyframe)) return false;
    }
    return true;
}

bool sameTrack(const KeyframeThemeEditor& a, const KeyframeThemeEditor& b, ColorID id) {
    const auto* first = a.FindTrack(id);
    const auto* second = b.FindTrack(id);
    return first && second ? *first == *second : first == second;
}

class KeyframeDamage : public testing::XmlReaderTest {
protected:
    // The document and its readable form are read once a program: xmllint is a
    // process of its own.
    void SetUp() override {
        testing::XmlReaderTest::SetUp();
        if (!readable_.empty()) return;
        document_ =
            testing_support::readFileBytes(std::filesystem::path(testing_support::projectSourceDir()) /
                                           "canvas/toolkit/theme/ZELCOLORTHEMESV2.xml");
        ASSERT_FALSE(document_.empty());
        // Wine's reader defines no internal entities and stops at the first one, so
        // the keyframes it can apply come from the document as xmllint expands it.
        KeyframeThemeEditor probe;
        readable_ = parseThemeText(probe, document_) == kParseSucceeded
                        ? document_
                        : testing::expandedByXmllint(document_);
        ASSERT_FALSE(readable_.empty());
    }

    // An editor as the canvas holds one: the built-in table, loaded.
    static void fill(KeyframeThemeEditor& editor) {
        testing::applyRecords(editor, BuiltinThemeKeyframes());
        editor.LoadColors(0.5f);
    }

    static inline std::string document_;
    static inline std::string readable_;
};

// Truncated copies of the built-in document: whatever a copy applied before its
// cut is the document's own, tracks it never reached keep the table's, and every
// id that is not a colour's stays untouched.
TEST_F(KeyframeDamage, TruncatedDocumentsKeepWhatWasAppliedBeforeTheCut) {
    KeyframeThemeEditor whole;
    fill(whole);
    ASSERT_EQ(parseThemeText(whole, readable_), kParseSucceeded);
    std::mt19937 random(89);
    int failed = 0;
    int partlyApplied = 0;
    const int kRounds = testing_support::testDepth(160, 1600);
    for (int round = 0; round < kRounds; ++round) {
        const std::size_t cut = round < 40 ? round * 40 : random() % readable_.size();
        KeyframeThemeEditor editor;
        fill(editor);
        const int answer = parseThemeText(editor, readable_.substr(0, cut));
        ASSERT_TRUE(answer == kParseFailed || answer == kParseSucceeded);
        failed += answer == kParseFailed;
        // The reader may still report the element the cut falls in, with the
        // attributes it got; that one element is damaged, not applied before the damage.
        const std::string kept = readable_.substr(0, cut);
        const auto lastTag = kept.rfind('<');
        const auto cutName = lastTag != std::string::npos && kept.find('>', lastTag) == std::string::npos
                                 ? kept.find("name=\"", lastTag)
                                 : std::string::npos;
        ColorID cutId = kThemeColorCount;
        if (cutName != std::string::npos) cutId = static_cast<ColorID>(std::atoi(kept.c_str() + cutName + 6));
        bool changed = false;
        for (ColorID id = 0; id != kThemeColorCount; ++id) {
            if (id == cutId) continue;
            ASSERT_TRUE(tracksWithin(editor, whole, id)) << "colour " << id << " cut at " << cut;
            changed = changed || (editor.FindTrack(id) && whole.FindTrack(id) &&
                                  editor.FindTrack(id)->size() < whole.FindTrack(id)->size());
        }
        partlyApplied += changed;
        ASSERT_TRUE(colorsAreSound(editor, {})) << "cut at " << cut;
    }
    EXPECT_GT(failed, 150);
    EXPECT_GT(partlyApplied, 50);
}

// Flipped bytes, inserted elements and removed attributes in the built-in document
// and in small texts: no crash, every answer one of the two, sound colours after,
// and the colours a small text never names keep the table's tracks.
TEST_F(KeyframeDamage, DamagedTextsLeaveSoundColours) {
    std::mt19937 random(890);
    const std::vector<std::string> insertions = {
        "<x>",  "</KeyFrame>", "<Theme>",   "<Theme t=\"9e9\">",   "<KeyFrame/>", "&kColor_Focus;",
        "&#0;", "<!--",        " t=\"-5\"", " name=\"4294967295\""};
    KeyframeThemeEditor table;
    fill(table);
    int parsed = 0;
    int failed = 0;
    const auto texts = smallTexts();
    const int kRounds = testing_support::testDepth(520, 26000);
    for (int round = 0; round < kRounds; ++round) {
        const bool large = round % 13 == 0;
        std::string text = !large ? texts[round % texts.size()] : round % 2 ? document_ : readable_;
        switch (random() % 4) {
        case 0:
            for (int flips = 1 + random() % 4; flips > 0; --flips)
                text[random() % text.size()] ^= static_cast<char>(1 + random() % 255);
            break;
        case 1:
            text.insert(random() % text.size(), insertions[random() % insertions.size()]);
            break;
        case 2: {
            // Remove one attribute, name and value.
            const auto at = text.find("=\"", random() % text.size());
            const auto start = at == std::string::npos ? at : text.rfind(' ', at);
            const auto end = at == std::string::npos ? at : text.find('"', at + 2);
            if (start != std::string::npos && end != std::string::npos) text.erase(start, end + 1 - start);
            break;
        }
        default:
            text.resize(random() % text.size());
        }
        KeyframeThemeEditor editor;
        fill(editor);
        const int answer = parseThemeText(editor, text);
        ASSERT_TRUE(answer == kParseFailed || answer == kParseSucceeded) << round;
        (answer == kParseSucceeded ? parsed : failed)++;
        ASSERT_TRUE(colorsAreSound(editor, {7, 8, 9, 99999, 4294967295u})) << round;
        if (large) continue;
        // The small texts name only ids 7 to 9 (a flip may turn a digit into another).
        for (ColorID id = 10; id != kThemeColorCount; ++id)
            if (text.find(std::to_string(id)) == std::string::npos) {
                ASSERT_TRUE(sameTrack(editor, table, id)) << "colour " << id << " in round " << round;
            }
    }
    // Both outcomes come often at any depth: more than one round in 26 each.
    EXPECT_GT(parsed, kRounds / 26);
    EXPECT_GT(failed, kRounds / 26);
}

}  // namespace
}  // namespace zelui::ui
