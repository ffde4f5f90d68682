/*
 * Checks how the module turns font records and composite-font definition files into elements and
 * registered names. Plain fonts come from an in-memory table, while composite fonts come from text
 * files that lie in the document's folder. The parsing functions are tested directly on bytes, and
 * the list states through an opened document, which must be open before a state is initialised and
 * asked for its element. Creating the list elements also fills the name table in the document's
 * support object, so the order in which lists are created matters where a plain and a composite
 * font share a name.
 */
#include "RecordFields.h"
#include "StructureTesting.h"
#include "marvosa/MVString.h"
#include "marvosa/inspect/MVHost.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/TempDir.h"
#include "support/TestDepth.h"
#include "support/Utf8Path.h"
#include "tsmodule/CompositeFontDefinition.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/TS65CompFontListState.h"
#include "tsmodule/TS65CompositeFont.h"
#include "tsmodule/TS65Font.h"
#include "tsmodule/TS65FontListState.h"
#include "tsmodule/TS65Support.h"
#include "tsfixture/FixtureParser.h"
#include "tsfixture/FixtureWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace record_fields;
using namespace structure_testing;

constexpr uint16_t kFontTID = 1;
using Fill = std::function<void(uint8_t*)>;

// The name is copied without its terminator, so it relies on zero bytes after it in the record and
// must stay under 64 bytes to keep clear of the character set. The lambda captures the pointer and
// not the text, so name must outlive the Fill, as a literal does.
Fill font(const char* name, uint8_t characterSet, uint16_t flags) {
    return [=](uint8_t* r) {
        std::memcpy(r, name, std::strlen(name));
        r[64] = characterSet;
        setU16(r, 86, flags);
    };
}

// CutFontName edits the record in place, changing both the name and the character set at byte 64.
// With set 0 or 1 the suffix decides: "Times CE" becomes "Times" with 238. With a set such as 204
// or 161 the set decides and is kept.
TEST(FontList, CutsCharacterSetSuffixes) {
    struct Case {
        const char* stored;
        uint8_t characterSet;
        const char* name;
        uint8_t cutSet;
    };
    // The odd rows pin down the edges. "MERCER" becomes "ME" because CE is found inside the word
    // and the character before it goes too, as a space would. "CEntury" stays whole, having
    // nothing before its CE. "Big" with set 161 ends up empty though it holds no suffix, and
    // "Arial Cyr" with set 0 is left alone where the capitals of "Arial CYR" with set 1 are cut.
    const std::vector<Case> cases = {
        {"Arial Cyr", 204, "Arial", 204},     {"Times CE", 0, "Times", 238},
        {"MERCER", 0, "ME", 238},             {"Arial Cyr", 0, "Arial Cyr", 0},
        {"Arial CYR", 1, "Arial", 204},       {"Courier Baltic", 186, "Courier", 186},
        {"Arial Greek", 161, "Arial", 161},   {"Arial Tur", 162, "Arial", 162},
        {"Tahoma CE", 238, "Tahoma", 238},    {"Arial Cyr", 130, "Arial Cyr", 130},
        {"Big", 161, "", 161},                {"CEntury", 0, "CEntury", 0},
        {"Times Roman EE", 0, "Times Roman", 238},
    };
    for (const Case& kase : cases) {
        uint8_t record[TS65Font::kRecordSize] = {};
        std::memcpy(record, kase.stored, std::strlen(kase.stored));
        record[64] = kase.characterSet;
        tsmodule::CutFontName(record);
        EXPECT_STREQ(reinterpret_cast<const char*>(record), kase.name) << kase.stored;
        EXPECT_EQ(record[64], kase.cutSet) << kase.stored;
    }
}

// Flags decide what happens to a record: 0 drops the font, 0x20 keeps it without registering its
// name, and 0x40 keeps it and registers the name. Four records therefore give three elements.
TEST(FontList, KeepsUsedFontsAndRegistersThoseUsedByName) {
    Document document({}, {recordsOf(94, {font("Arial Cyr", 204, 0x40), font("Unused", 0, 0),
                                          font("Times CE", 0, 0x20), font("Arial", 0, 0x40)})});
    document.open();
    TS65FontListState state;
    state.Init(kFontTID);
    const ElementPtr list(state.CreateElement());
    const auto fonts = childrenOf(*list);
    // An assertion that stops the test, since the lines below index the children.
    ASSERT_EQ(fonts.size(), 3u);
    EXPECT_EQ(answer(static_cast<TS65Font*>(fonts[0])->GetName()), "string s32 \"Arial\"");
    EXPECT_EQ(answer(static_cast<TS65Font*>(fonts[0])->GetWritingScript()), "enum writing-script 7");
    EXPECT_EQ(answer(static_cast<TS65Font*>(fonts[1])->GetWritingScript()), "enum writing-script 29");
    MVID_MVType found;
    TID_RIX key;
    const CMVString arial("Arial", 32), times("Times", 32);
    ASSERT_EQ(document.support().FindFontName(&arial, found, key), 1);
    EXPECT_EQ(found.id, fonts[0]->GetID());  // the first of the name keeps it
    EXPECT_EQ(key.rix, 0u);
    // "Times CE" was cut to "Times" but carries 0x20, so a search by name must fail.
    EXPECT_EQ(document.support().FindFontName(&times, found, key), 0);
    // Mappings go by the place in the table, not among the kept fonts: the dropped record at index
    // 1 still counts, so the second element is found at index 2.
    ASSERT_EQ(document.support().FindMappingByRIX({kFontTID, 2}, found), 1);
    EXPECT_EQ(found.id, fonts[1]->GetID());
}

// Flattens the ranges to text such as "R:8140-8140 S:8150-8160", so one comparison covers fonts,
// codes and order. A pair of four-digit codes takes 11 bytes with its terminator, within the 16 of
// the buffer.
std::string rangesOf(const tsmodule::CompositeFontDefinition& definition) {
    std::string text;
    for (const auto& range : definition.ranges) {
        char codes[16];
        std::snprintf(codes, sizeof codes, ":%04X-%04X", range.first, range.last);
        text += (text.empty() ? "" : " ") + std::string(range.font.c_str()) + codes;
    }
    return text;
}

TEST(CompositeFontFile, LinesGiveNamesFontsPercentagesKanaAndRanges) {
    struct Case {
        const char* line;
        const char* name;
        int32_t first, second;
        const char* kana;
        const char* ranges;
    };
    // Ranges are expected by ascending first code, so G at 8140 precedes H at 829F though the line
    // lists it last. The font at 8340 becomes the kana font and leaves the ranges; without one,
    // the font at 829F takes that role, as in "Gothic". Percentages default to 100 and 0. A code
    // of two digits is not read: 81 leaves 0000, and 99 leaves the 8140 that ended the range
    // before. In zz40 the bad digits count as zero, giving 0040.
    const std::vector<Case> cases = {
        {"Mincho=FontA,FontB,x(90,10),FontK:8340-839E,FontH:829F-82FC,FontG:8140-81FF", "Mincho", 90, 10, "FontK",
         "FontG:8140-81FF FontH:829F-82FC"},
        {"Mincho=FontA,FontB,x,FontK:8340-839E,FontH:829F-82FC,FontG:8140-81FF", "Mincho", 100, 0, "FontK",
         "FontG:8140-81FF FontH:829F-82FC"},
        {"Gothic=A,B,x,FontH:829F-82FC", "Gothic", 100, 0, "FontH", ""},
        {"One=A,B,x(80),R:8140", "One", 80, 0, "", "R:8140-8140"},
        {"Short=A,B,x,R:81-8140,S:8150-99", "Short", 100, 0, "", "R:0000-8140 S:8150-8140"},
        {"Hex=A,B,x,R:zz40-81ff", "Hex", 100, 0, "", "R:0040-81FF"},
        {"No equals sign here", "No equals sign here", 100, 0, "", ""},
    };
    for (const Case& kase : cases) {
        tsmodule::ModuleVector<tsmodule::CompositeFontDefinition> definitions;
        tsmodule::ParseCompositeFonts(kase.line, static_cast<uint32_t>(std::strlen(kase.line)), definitions);
        ASSERT_EQ(definitions.size(), 1u) << kase.line;
        const auto& definition = definitions[0];
        EXPECT_STREQ(definition.name.c_str(), kase.name) << kase.line;
        EXPECT_EQ(definition.firstPercent, kase.first) << kase.line;
        EXPECT_EQ(definition.secondPercent, kase.second) << kase.line;
        EXPECT_STREQ(definition.kanaFont.c_str(), kase.kana) << kase.line;
        EXPECT_EQ(rangesOf(definition), kase.ranges) << kase.line;
    }
    tsmodule::ModuleVector<tsmodule::CompositeFontDefinition> definitions;
    // Blank lines yield no definition, CRLF and a bare LF both end a line, and the last line needs
    // no break. A, B and C make three, C having a name alone.
    const char text[] = "\r\nA=F,G,x\r\n\r\nB=H,I,x(50,50)\nC";
    tsmodule::ParseCompositeFonts(text, sizeof text - 1, definitions);
    ASSERT_EQ(definitions.size(), 3u);
    EXPECT_STREQ(definitions[1].firstFont.c_str(), "H");
    EXPECT_STREQ(definitions[2].name.c_str(), "C");
}

TEST(CompositeFontFile, RandomAndTruncatedTextsKeepWhatTheyParsed) {
    const std::string line = "Mincho=FontA,FontB,x(90,10),FontK:8340-839E,FontH:829F-82FC,FontG:8140-81FF\r\n";
    const char alphabet[] = "=,:;()-\r\nAF09x8340";
    const uint32_t kSeeds = testing_support::testDepth(3000u, 30000u);
    for (uint32_t seed = 0; seed < kSeeds; ++seed) {
        // Seeding anew for each round lets a failure be repeated from the seed it prints.
        std::mt19937 random(seed);
        std::string text = line + line;
        // The + 1 allows lengths from zero to the full text, so both an empty input and an uncut
        // one can occur.
        text.resize(random() % (text.size() + 1));
        // Overwrites up to seven bytes. The empty check also prevents a modulo by zero, and the -
        // 1 keeps the alphabet's terminator out of the choice.
        for (uint32_t n = random() % 8; n > 0 && !text.empty(); --n)
            text[random() % text.size()] = alphabet[random() % (sizeof alphabet - 1)];
        // Exactly the text's bytes, so a read past them is a read past the block.
        std::vector<char> bytes(text.begin(), text.end());
        tsmodule::ModuleVector<tsmodule::CompositeFontDefinition> definitions;
        tsmodule::ParseCompositeFonts(bytes.data(), static_cast<uint32_t>(bytes.size()), definitions);
        // One definition a line at most, whatever the line holds.
        const auto breaks = std::count(text.begin(), text.end(), '\n') + std::count(text.begin(), text.end(), '\r');
        // A loose bound: CRLF counts as two breaks, so the two whole lines allow five definitions.
        EXPECT_LE(definitions.size(), 1u + static_cast<uint32_t>(breaks)) << seed;
    }
}

// Binary mode keeps the line breaks as given. ASSERT_NE returns from this function alone, so a
// caller goes on after a failed open.
void writeFile(const std::string& path, const std::string& text) {
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

struct CompositeRun {
    std::vector<std::string> names;
    bool hasFonts = false;
};

// Puts the definition files in a fresh folder and opens the document under a path there. The
// folder is declared first and so destroyed last, after the document and the elements, and the
// names are copied out as strings before any of these go.
CompositeRun compositeFontsBeside(const std::vector<std::pair<std::string, std::string>>& files) {
    const testing_support::TempDir folder(L"compfont");
    const std::string base = testing_support::utf8(folder.path()) + "\\";
    for (const auto& [name, text] : files) writeFile(base + name, text);
    CompositeRun run;
    Document document({});
    document.openAt(base + "document.q65");
    TS65CompFontListState state;
    state.Init(8);
    run.hasFonts = state.HasCompositeFonts();
    // Without composite fonts the names stay empty and no list element is created.
    if (!run.hasFonts) return run;
    const ElementPtr list(state.CreateElement());
    for (Element* child : childrenOf(*list)) run.names.push_back(answer(static_cast<TS65CompositeFont*>(child)->GetName()));
    return run;
}

TEST(CompositeFontFile, DefinitionFilesBesideTheDocumentAreReadInTheirOrder) {
    const std::string japanese = "\x8D\x87\x90\xAC\x83\x74\x83\x48\x83\x93\x83\x67";
    const std::string macRoman = "\xE7\xE1\xEA\xA8\xC9\x74\xC9\x48\xC9\xEC\xC9\x67";
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        std::vector<std::string> fonts;
    };
    // The order comes from the file names, not from the order of writing: the first case writes
    // the Japanese file first and still expects A before B. A missing file is passed over, as C
    // after A shows, while an empty one stops the reading before C.
    const std::vector<Case> cases = {
        {"compfont then the Japanese name", {{japanese, "B=x,y,z\r\n"}, {"compfont", "A=x,y,z\r\n"}},
         {"string s32 \"A\"", "string s32 \"B\""}},
        {"capitals and the Mac Roman name", {{"COMPFONT", "A=x,y,z"}, {macRoman, "C=x,y,z"}},
         {"string s32 \"A\"", "string s32 \"C\""}},
        {"an empty file ends the reading", {{"compfont", "A=x,y,z"}, {japanese, ""}, {macRoman, "C=x,y,z"}},
         {"string s32 \"A\""}},
        {"none", {}, {}},
    };
    for (const Case& kase : cases) {
        const CompositeRun run = compositeFontsBeside(kase.files);
        EXPECT_EQ(run.hasFonts, !kase.fonts.empty()) << kase.name;
        EXPECT_EQ(run.names, kase.fonts) << kase.name;
    }
}

// The steps must keep this order. The plain list registers Mincho first, so that the composite
// list has a name to take over. Gothic is registered beforehand with type 44, the type of a
// composite font, and must keep its ID 999 when the file defines it again.
TEST(CompositeFontFile, ACompositeFontTakesOverAPlainFontsName) {
    const testing_support::TempDir folder(L"compfont");
    const std::string base = testing_support::utf8(folder.path()) + "\\";
    writeFile(base + "compfont", "Mincho=A,B,x\r\nGothic=A,B,x\r\n");
    Document document({}, {recordsOf(94, {font("Mincho", 128, 0x40)})});
    TS65Support& support = document.openAt(base + "document.q65");
    const CMVString mincho("Mincho", 32), gothic("Gothic", 32);
    MVID_MVType found;
    TID_RIX key;
    support.AddFontName(&gothic, MVID_MVType(999, 44), key);  // a composite font already
    TS65FontListState fonts;
    fonts.Init(kFontTID);
    const ElementPtr fontList(fonts.CreateElement());
    TS65CompFontListState composite;
    composite.Init(kFontTID);
    const ElementPtr compositeList(composite.CreateElement());
    ASSERT_EQ(support.FindFontName(&mincho, found, key), 1);
    EXPECT_EQ(found.id, childrenOf(*compositeList)[0]->GetID());
    EXPECT_EQ(found.mvType, 44u);
    ASSERT_EQ(support.FindFontName(&gothic, found, key), 1);
    EXPECT_EQ(found.id, 999u);
}

// The names are judged outside: the bytes of each name as the system's code
// page holds them, read by iconv as Shift-JIS and as Windows-1252.
constexpr char kNameCheck[] = R"(
import os, subprocess, sys
def raw(name):
    return bytes(ord(c) if ord(c) < 256 else c.encode('cp1252')[0] for c in name)
def iconv(data, encoding):
    return subprocess.run(['iconv', '-f', encoding, '-t', 'UTF-8'], input=data, capture_output=True, check=True).stdout.decode()
for name in sorted(os.listdir(sys.argv[1])):
    data = raw(name)
    if data.startswith(b'\x8d'):
        print('japanese', iconv(data, 'SHIFT_JIS'), iconv(data, 'MACINTOSH'))
    elif data.startswith(b'\xe7'):
        print('mac-roman', iconv(data, 'WINDOWS-1252'))
)";

TEST(CompositeFontFile, TheGeneratorWritesTheNamesTheModuleLooksFor) {
    const testing_support::TempDir folder(L"generated");
    const auto path = folder / L"document.q65";
    tsfixture::writeFixture(tsfixture::parseFixture("publication\n"
                                                    "composite-font-file japanese \"J=a,b,x\"\n"
                                                    "composite-font-file mac-roman \"M=a,b,x\"\n"),
                            path);
    const auto names = testing_support::runPython(kNameCheck, {testing_support::hostPath(folder.path())});
    ASSERT_EQ(names.exitCode, 0) << names.output;
    const std::string japanese = "\xE5\x90\x88\xE6\x88\x90\xE3\x83\x95\xE3\x82\xA9\xE3\x83\xB3\xE3\x83\x88";
    // The trailing space ends the first reading, so a longer name that merely begins with these
    // bytes does not match.
    const auto at = names.output.find("japanese " + japanese + " ");
    ASSERT_NE(at, std::string::npos) << names.output;
    // The third name is the Japanese one's bytes read as Mac Roman.
    const std::string macReading = names.output.substr(at + 10 + japanese.size(),
                                                       names.output.find('\n', at) - at - 10 - japanese.size());
    EXPECT_NE(names.output.find("mac-roman " + macReading + "\n"), std::string::npos) << names.output;

    // Reads the generated files back through the module. The lambda keeps the document and its
    // elements local, so they are gone before the names are compared.
    const CompositeRun run = [&] {
        CompositeRun result;
        Document document({});
        document.openAt(testing_support::utf8(path));
        TS65CompFontListState state;
        state.Init(8);
        const ElementPtr list(state.CreateElement());
        for (Element* child : childrenOf(*list))
            result.names.push_back(answer(static_cast<TS65CompositeFont*>(child)->GetName()));
        return result;
    }();
    EXPECT_EQ(run.names, (std::vector<std::string>{"string s32 \"J\"", "string s32 \"M\""}));
    // The kind "other" is neither of the two used above, and parsing this text must throw.
    EXPECT_THROW(tsfixture::parseFixture("composite-font-file other \"A=a,b,x\"\n"), tsfixture::FixtureError);
}

}  // namespace
