/*
 * Checks that the built-in theme is the same in each of its forms: the text source, the table and
 * XML document generated from it, and the resource inside the DLL. Some tests run the generator,
 * xmllint or Python on files; others walk the compiled table, split into one clear and the
 * keyframes after it for each colour; the last loads document and table into two editors and
 * compares the colours. The expected counts hang together across the tests, so adding or removing
 * a keyframe in the source means changing several of them at once.
 */
#include "canvas_theme/BuiltinThemeKeyframes.h"

#include "canvas_core/xml/AbstractDocParser.h"
#include "canvas_theme/KeyframeThemeEditor.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/ShellQuote.h"
#include "support/SourceDir.h"
#include "support/TempDir.h"
#include "support/WindowsProgram.h"
#include "testing/KeyframeTesting.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace zelui::ui {
namespace {

using testing_support::hostPath;
using testing_support::projectSourceDir;
using testing_support::readFileBytes;
using testing_support::runHostTool;
using testing_support::runPython;
using testing_support::shellQuoted;
using testing_support::TempDir;

std::filesystem::path themeFolder() {
    return std::filesystem::path(projectSourceDir()) / "canvas/toolkit/theme";
}

std::string generator() {
    return shellQuoted(projectSourceDir() + "/tools/themekeyframes/generate_theme_keyframes.py");
}

std::string sourceFile(const char* name) {
    return shellQuoted(projectSourceDir() + "/canvas/toolkit/theme/" + name);
}

// The document as the built TamselCanvas carries it.
std::string resourceOfTheDll() {
    return testing_support::moduleResourceBeside(L"TamselCanvas.dll", L"ZELCOLORTHEMESV2", L"XML");
}

// Runs the generator over a source into the folder; its exit code and output.
testing_support::HostToolResult generate(const std::string& source, const TempDir& dir) {
    // The source goes into the command as it stands, so callers pass it already quoted or as a
    // host path. Both outputs land in the given folder under fixed names, which the tests look for
    // afterwards.
    return runHostTool("/usr/bin/python3 " + generator() + " " + source + " " +
                       sourceFile("include/canvas_theme/ThemeColors.h") + " " + hostPath(dir / L"table.inc") +
                       " " + hostPath(dir / L"document.xml"));
}

TEST(BuiltinKeyframes, RegeneratingGivesTheCommittedTableAndDocument) {
    ASSERT_FALSE(projectSourceDir().empty());
    TempDir dir(L"keyframes");
    const auto result = generate(sourceFile("BuiltinThemeKeyframes.txt"), dir);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // Compared byte for byte, so a source edited without regenerating, or an output edited by
    // hand, fails here.
    EXPECT_EQ(readFileBytes(dir / L"table.inc"), readFileBytes(themeFolder() / "BuiltinThemeKeyframes.inc"));
    EXPECT_EQ(readFileBytes(dir / L"document.xml"), readFileBytes(themeFolder() / "ZELCOLORTHEMESV2.xml"));
}

// A source the generator refuses leaves no output behind.
TEST(BuiltinKeyframes, TheGeneratorRefusesBadSourcesAndWritesNothing) {
    const std::string source = readFileBytes(themeFolder() / "BuiltinThemeKeyframes.txt");
    // One edit of the good source: the first place where `from` stands becomes `to`, and the rest
    // stays valid, so a refusal can only come from that edit.
    struct Case {
        const char* name;
        std::string from;
        std::string to;
    };
    // The line break at the end of each `from` ties the match to the end of a line, so a keyframe
    // with further values after the same start is not picked by mistake.
    const Case cases[] = {
        {"grey with a hue", "key Dark v=kBackgroundColor_DarkV\n",
         "key Dark h=30 v=kBackgroundColor_DarkV\n"},
        {"wrong name", "color 277 kColor_TabBackground\n", "color 277 kColor_TabBackdrop\n"},
        {"missing colour", "color 309 kColor_ButtonDisableDefaultStroke\n", ""},
        {"undefined entity", "v=kBackgroundColor_LightV\n", "v=kBackgroundColor_BrightV\n"},
        {"keyframe without v", "key Light v=kBackgroundColor_LightV\n", "key Light a=1\n"},
        {"unknown position", "key Light v=kBackgroundColor_LightV\n",
         "key Bright v=kBackgroundColor_LightV\n"},
    };
    for (const auto& [name, from, to] : cases) {
        const auto at = source.find(from);
        // Stops when the source no longer holds the text to replace; the case would otherwise have
        // nothing to damage.
        ASSERT_NE(at, std::string::npos) << name;
        // A new folder for each case, so an output left by one cannot be taken for that of the
        // next.
        TempDir dir(L"keyframes");
        testing_support::writeFileBytes(dir / L"source.txt",
                                        std::string(source).replace(at, from.size(), to));
        const auto result = generate(hostPath(dir / L"source.txt"), dir);
        EXPECT_NE(result.exitCode, 0) << name;
        // The exit code alone could also come from Python failing to run the script; the
        // generator's own message prefix shows that it refused the source itself.
        EXPECT_NE(result.output.find("generate_theme_keyframes:"), std::string::npos)
            << name << result.output;
        EXPECT_FALSE(std::filesystem::exists(dir / L"table.inc")) << name;
        EXPECT_FALSE(std::filesystem::exists(dir / L"document.xml")) << name;
    }
}

TEST(BuiltinKeyframes, TheDllCarriesTheDocumentAndXmllintValidatesIt) {
    const std::string document = resourceOfTheDll();
    ASSERT_FALSE(document.empty());
    // Equality with the committed file catches a DLL built from an older document.
    EXPECT_EQ(document, readFileBytes(themeFolder() / "ZELCOLORTHEMESV2.xml"));
    TempDir dir(L"keyframes");
    testing_support::writeFileBytes(dir / L"theme.xml", document);
    // Validation uses the DTD inside the document, with entities expanded and the document itself
    // not printed, so the output holds just the complaints.
    const auto valid = runHostTool("xmllint --valid --noent --noout " + hostPath(dir / L"theme.xml"));
    EXPECT_EQ(valid.exitCode, 0) << valid.output;
    const auto count =
        runHostTool("xmllint --noent --xpath 'count(//KeyFrame)' " + hostPath(dir / L"theme.xml"));
    EXPECT_EQ(count.exitCode, 0) << count.output;
    // Cuts the line break off the end: in "1168\n" the last other character is at 3, so 4 are
    // kept. With nothing but line breaks the search gives npos, which plus 1 is 0, and the empty
    // text fails the comparison.
    EXPECT_EQ(count.output.substr(0, count.output.find_last_not_of("\r\n") + 1), "1168");
    // The document's DTD: every colour, five positions, the component values.
    const auto entities = runPython(R"py(
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
names = re.findall(r'<!ENTITY (\w+) "([^"]*)">', text)
colours = [value for name, value in names if name.startswith("kColor_")]
others = names[len(colours):]
positions = [float(value) for _, value in others[:5]]
values = dict(others[5:])
named = [values.get(n) for n in ("kBackgroundColor_DarkV", "kBackgroundColor_MediumV", "kBackgroundColor_LightV",
                                 "kFocusColor_DarkH", "kFocusColor_MediumH", "kFocusColor_LightH")]
print(colours == [str(i) for i in range(310)], [n for n, _ in others[:3]], sorted(positions), len(values), *named)
print(text.startswith('<?xml version="1.0" encoding="UTF-8"?>\n<!DOCTYPE ThemeColors ['))
)py",
                                    {hostPath(dir / L"theme.xml")});
    // The script takes the colour entities as the first part of the list, so they must stand
    // before the others and run from 0 to 309 in order. The next five are positions, where 0.5
    // appears twice because two names share it, and 196 component values remain.
    EXPECT_EQ(
        entities.output,
        "True ['Dark', 'Medium', 'Light'] [0.0, 0.5, 0.5, 0.501, 1.0] 196 0.15 0.5 0.95 44 213 204\nTrue\n");
}

// Counted by a reader of the source of its own, not the generator's.
TEST(BuiltinKeyframes, PythonCountsTheGroupsKeyframesAndHoldsOfTheSource) {
    // A group is counted at the first keyframe after a colour line, so a colour without keyframes
    // adds none.
    const auto result = runPython(R"py(
import sys
groups = keyframes = holds = 0
current = None
for line in open(sys.argv[1], encoding="utf-8"):
    words = line.split("#", 1)[0].split()
    if not words:
        continue
    if words[0] == "color":
        current = words[1]
    elif words[0] in ("key", "theme"):
        if current is not None:
            groups += 1
            current = None
        keyframes += 1
        holds += "hold" in words[1:3]
print(groups, keyframes, holds)
)py",
                                  {sourceFile("BuiltinThemeKeyframes.txt")});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    // The numbers follow from the groups checked below: 3 keyframes in the first, 1 in each of 13
    // singles and 4 in each of the other 288 make 1168. Holds are 13 from the singles, 288 at 0.5
    // and 7 at 0.501, together 308.
    EXPECT_EQ(result.output, "302 1168 308\n");
}

struct Group {
    ColorID id;
    std::vector<ThemeKeyframeRecord> keyframes;
};

// Splits the flat table at its clears. A keyframe joins only the latest group and only when the
// ids match; one that stands elsewhere is left out and shows up as a shortfall in the record
// total. A colour cleared twice gives two groups, which the check for repeated ids catches.
std::vector<Group> groupsOfTheTable() {
    std::vector<Group> groups;
    for (const auto& record : BuiltinThemeKeyframes()) {
        if (record.operation == KeyframeOperation::ClearTrack)
            groups.push_back({record.id, {}});
        else if (!groups.empty() && groups.back().id == record.id)
            groups.back().keyframes.push_back(record);
    }
    return groups;
}

std::vector<float> positionsOf(const Group& group) {
    std::vector<float> positions;
    for (const auto& keyframe : group.keyframes) positions.push_back(keyframe.position);
    return positions;
}

TEST(BuiltinKeyframes, TheTableHasItsGroupsInOrder) {
    const auto groups = groupsOfTheTable();
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ(groups.front().id, kColor_TabContent);
    // This group alone runs from 1.0 down to 0.0, so the loop below passes over it before its
    // checks of ascending positions.
    EXPECT_EQ(positionsOf(groups.front()), (std::vector<float>{1.0f, 0.5f, 0.0f}));
    std::set<ColorID> ids;
    // Colours with a single held keyframe at 0.
    const std::set<ColorID> singles = {162, 163, 164, 165, 166, 167, 168, 169, 170, 171, 172, 245, 255};
    std::set<ColorID> heldAt0501;
    std::size_t records = 0;
    for (const auto& group : groups) {
        EXPECT_TRUE(ids.insert(group.id).second) << group.id;
        // The 1 stands for the clear that opened the group.
        records += 1 + group.keyframes.size();
        if (group.id == kColor_TabContent) continue;
        if (singles.count(group.id)) {
            ASSERT_EQ(positionsOf(group), std::vector<float>{0.0f}) << group.id;
            EXPECT_EQ(group.keyframes[0].hold, 1u) << group.id;
            continue;
        }
        // Must stop the test on a mismatch, since the checks below index four keyframes.
        ASSERT_EQ(positionsOf(group), (std::vector<float>{0.0f, 0.5f, 0.501f, 1.0f})) << group.id;
        EXPECT_EQ(group.keyframes[0].hold, 0u) << group.id;
        EXPECT_EQ(group.keyframes[1].hold, 1u) << group.id;
        EXPECT_EQ(group.keyframes[3].hold, 0u) << group.id;
        if (group.keyframes[2].hold) heldAt0501.insert(group.id);
        // A keyframe whose s is 0 must leave h at 0 as well, the same rule the generator enforces
        // on its source.
        for (const auto& keyframe : group.keyframes)
            EXPECT_FALSE(keyframe.s == 0 && keyframe.h != 0) << group.id << " at " << keyframe.position;
    }
    EXPECT_EQ(records, kBuiltinThemeKeyframeCount);
    std::set<ColorID> withoutTrack;
    for (ColorID id = 0; id != kThemeColorCount; ++id)
        if (!ids.count(id)) withoutTrack.insert(id);
    // The colours that have no group at all: 310 less these 8 gives the 302 groups counted from
    // the source.
    EXPECT_EQ(withoutTrack, (std::set<ColorID>{203, 204, 229, 230, 231, 237, 238, 309}));
    EXPECT_EQ(heldAt0501.size(), 7u);
    EXPECT_TRUE(heldAt0501.count(kColor_StaticTextNormalText));
}

// Searches the whole table and not just one group, so a stray record of the same colour elsewhere
// would appear as an extra row and fail the comparison.
std::vector<ThemeKeyframeRecord> groupRecords(ColorID id) {
    std::vector<ThemeKeyframeRecord> records;
    for (const auto& record : BuiltinThemeKeyframes())
        if (record.id == id) records.push_back(record);
    return records;
}

TEST(BuiltinKeyframes, TellingRowsStandAsGiven) {
    constexpr auto kClear = KeyframeOperation::ClearTrack;
    constexpr auto kSet = KeyframeOperation::SetKeyframe;
    // Rows read id, operation, position, h, s, v, a and hold. The samples cover different shapes:
    // 304 has three descending positions, 277 the usual four, and 282 also holds at 0.501.
    const std::map<ColorID, std::vector<ThemeKeyframeRecord>> groups = {
        {304,
         {{304, kClear, 0, 0, 0, 0, 0, 0},
          {304, kSet, 1.0f, 0, 0, 0.92f, 1, 0},
          {304, kSet, 0.5f, 0, 0, 0.76f, 1, 0},
          {304, kSet, 0.0f, 0, 0, 0.38f, 1, 0}}},
        {277,
         {{277, kClear, 0, 0, 0, 0, 0, 0},
          {277, kSet, 0.0f, 0, 0, 0.15f, 1, 0},
          {277, kSet, 0.5f, 0, 0, 0.35f, 1, 1},
          {277, kSet, 0.501f, 0, 0, 0.5f, 1, 0},
          {277, kSet, 1.0f, 0, 0, 0.95f, 1, 0}}},
        {282,
         {{282, kClear, 0, 0, 0, 0, 0, 0},
          {282, kSet, 0.0f, 0, 0, 1, 0.5f, 0},
          {282, kSet, 0.5f, 0, 0, 1, 0.8f, 1},
          {282, kSet, 0.501f, 0, 0, 0, 0.95f, 1},
          {282, kSet, 1.0f, 0, 0, 0, 0.95f, 0}}},
    };
    for (const auto& [id, records] : groups) EXPECT_EQ(groupRecords(id), records) << id;
    // The focus colours: amber on the dark half, blue on the light half.
    for (ColorID id :
         {kColor_Focus, kColor_ButtonFocusStroke, kColor_FocusAdornmentColor, kColor_SliderThumbFocusFill})
        EXPECT_EQ(groupRecords(id), (std::vector<ThemeKeyframeRecord>{{id, kClear, 0, 0, 0, 0, 0, 0},
                                                                      {id, kSet, 0.0f, 44, 1, 0.75f, 1, 0},
                                                                      {id, kSet, 0.5f, 44, 1, 0.8f, 1, 1},
                                                                      {id, kSet, 0.501f, 213, 1, 0.5f, 1, 0},
                                                                      {id, kSet, 1.0f, 204, 1, 1, 1, 0}}))
            << id;
}

using BuiltinDocument = testing::XmlReaderTest;

// The document read from the DLL through the platform's XML reader and the
// compiled table make the same theme. Wine's reader defines none of a document's
// internal entities and stops at the first one; it reads the document as xmllint
// expands it.
TEST_F(BuiltinDocument, TheDocumentAndTheTableGiveEqualColours) {
    const std::string document = resourceOfTheDll();
    ASSERT_FALSE(document.empty());
    KeyframeThemeEditor fromDocument;
    if (testing::parseThemeText(fromDocument, document) != zelcore::xml::kParseSucceeded) {
        // Reached only when the reader stops on the document as it stands; a reader that knows the
        // entities is tested on the DLL's own bytes.
        const std::string expanded = testing::expandedByXmllint(document);
        ASSERT_FALSE(expanded.empty());
        ASSERT_EQ(testing::parseThemeText(fromDocument, expanded), zelcore::xml::kParseSucceeded);
    }
    KeyframeThemeEditor fromTable;
    testing::applyRecords(fromTable, BuiltinThemeKeyframes());
    for (ColorID id = 0; id != kThemeColorCount; ++id) {
        // Presence is compared first because the tracks are dereferenced next, and a colour such
        // as 203 has none in either editor.
        ASSERT_EQ(fromDocument.HasColor(id), fromTable.HasColor(id)) << id;
        if (fromTable.HasColor(id)) {
            EXPECT_EQ(*fromDocument.FindTrack(id), *fromTable.FindTrack(id)) << id;
        }
    }
    // Takes in the usual keyframe positions, points between them, and 0.5005, which falls inside
    // the narrow step from 0.5 to 0.501.
    for (float brightness : {0.0f, 0.25f, 0.5f, 0.5005f, 0.501f, 0.75f, 1.0f}) {
        // Both editors load the same brightness before any colour is read, as the colours compared
        // are those of the latest load.
        fromDocument.LoadColors(brightness);
        fromTable.LoadColors(brightness);
        for (ColorID id = 0; id != kThemeColorCount; ++id)
            EXPECT_EQ(fromDocument.GetColor(id), fromTable.GetColor(id)) << id << " at " << brightness;
    }
}

}  // namespace
}  // namespace zelui::ui
