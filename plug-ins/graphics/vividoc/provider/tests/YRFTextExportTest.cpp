// Text through the whole YRF export: a document's shown text exported to a
// package with "PackagedYRF" under each text policy, read back by python, and
// the live runs' faces and characters judged against the document's own font
// files by fontTools.
#include "ExportProviderFixture.h"
#include "FontToolsGlyphIds.h"
#include "SettingsTesting.h"
#include "YRFOutputCheck.h"
#include "support/Python.h"
#include "vividoc_settings/IYRFExportPreferences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vividoc_testing;

constexpr const char kSerifPath[] = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
constexpr const char kSerifHostPath[] = "Z:/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";

// Every XML file of the package (sys.argv[1]), parsed, with the tag of an element without its namespace.
constexpr const char kPackageXML[] = R"(
import sys, zipfile, xml.etree.ElementTree as ET
def tag(e): return e.tag.split('}')[-1]
def roots():
    with zipfile.ZipFile(sys.argv[1]) as package:
        for name in package.namelist():
            if name.endswith('.xml'): yield ET.fromstring(package.read(name))
)";

// What the package shows of its text: the static texts, shapes and bitmap
// instances, and the characters of every run in order (JSON).
constexpr const char kTextSummary[] = R"(
import json
counts, characters = {}, []
for root in roots():
    for e in root.iter():
        counts[tag(e)] = counts.get(tag(e), 0) + 1
        if tag(e) == 'characters': characters.append(e.text or '')
print('static', counts.get('DOMStaticText', 0), 'shapes', counts.get('DOMShape', 0),
      'bitmaps', counts.get('DOMBitmapInstance', 0) + counts.get('BitmapFill', 0))
print(json.dumps(''.join(characters)))
)";

// The fonts check: each run's face is a name (family, full, PostScript or
// typographic family) of one of the font files given after the package, and
// that font's cmap maps every character of the run. One line per problem,
// then the number of runs judged.
constexpr const char kFontsCheck[] = R"(
from fontTools.ttLib import TTFont
fonts = []
for path in sys.argv[2:]:
    font = TTFont(path)
    names = {r.toUnicode() for r in font['name'].names if r.nameID in (1, 4, 6, 16)}
    fonts.append((names, font.getBestCmap()))
runs = 0
for root in roots():
    for run in root.iter():
        if tag(run) != 'DOMTextRun': continue
        runs += 1
        text = ''.join(e.text or '' for e in run.iter() if tag(e) == 'characters')
        faces = [e.get('face') for e in run.iter() if tag(e) == 'DOMTextAttrs']
        if len(faces) != 1: print('run', repr(text), 'has', len(faces), 'text attributes'); continue
        owners = [cmap for names, cmap in fonts if faces[0] in names]
        if not owners: print('face', repr(faces[0]), 'is in no font file'); continue
        missing = [c for c in text if ord(c) not in owners[0]]
        if missing: print('face', repr(faces[0]), 'lacks', repr(''.join(missing)))
print('runs', runs)
)";

class YRFTextExport : public ExportProviderTest {
protected:
    void SetUp() override {
        ExportProviderTest::SetUp();
        preferences = sessionPreferences<IYRFExportPreferences>();
        ASSERT_TRUE(preferences);
    }
    void TearDown() override {
        if (preferences) preferences->SetTextExportPolicy(0);
        preferences = {};
        ExportProviderTest::TearDown();
    }

    // A document of one page showing the texts given (items of the host's
    // document format, in the fonts "Sans" and "Serif") in black.
    IDataBase* buildShowing(const std::string& texts) {
        return buildText(std::string(R"({"hostdoc": 1, "name": "Texts", "fonts": {"Sans": {"file": ")") +
                         kLiberationSansHostPath + R"(", "face": "Liberation Sans"}, "Serif": {"file": ")" +
                         kSerifHostPath + R"(", "face": "DejaVu Serif"}},
  "paints": {"Black": {"rgb": [0, 0, 0]}},
  "pages": [{"uid": 10, "name": "1", "bounds": [0, 0, 300, 200], "items": [)" + texts + "]}]}");
    }
    static std::string Shown(int uid, const std::string& characters, const char* font, int y) {
        return R"({"uid": )" + std::to_string(uid) + R"(, "text": ")" + characters + R"(", "font": ")" + font +
               R"(", "size": 20, "fill": "Black", "at": [20, )" + std::to_string(y) + "]}";
    }

    // The package exported under the policy, checked from outside first.
    std::filesystem::path exportUnder(IDataBase* document, std::int32_t policy) {
        preferences->SetTextExportPolicy(policy);
        const std::filesystem::path target = file(L"policy" + std::to_wstring(policy) + L".yrf");
        const ExportOutcome outcome = exportTo(document, "PackagedYRF", target, 0);
        EXPECT_EQ(outcome.result, 0u);
        EXPECT_EQ(outcome.errorCode, 0u);
        EXPECT_EQ(expectGoodYRFOutput(target, true), 1);
        return target;
    }

    static testing_support::HostToolResult read(const char* program, const std::filesystem::path& package,
                                                const std::vector<std::string>& more = {}) {
        std::vector<std::string> words{testing_support::hostPath(package)};
        words.insert(words.end(), more.begin(), more.end());
        return testing_support::runPython(std::string(kPackageXML) + program, words);
    }

    InterfacePtr<IYRFExportPreferences> preferences;
};

// Live text is static text whose characters are the document's, markup
// included; rasterized text is pixels only; vectorized text is shapes only.
TEST_F(YRFTextExport, EachTextPolicyReachesThePackage) {
    IDataBase* document = buildShowing(Shown(20, "a<b&c", "Sans", 100));
    ASSERT_NE(document, nullptr);
    struct Case {
        std::int32_t policy;
        const char* counts;
        const char* characters;
    };
    const Case cases[] = {
        {0, "static 1 shapes 0 bitmaps 0", "\"a<b&c\""},
        {1, "static 0 shapes 0 bitmaps 1", "\"\""},
        {2, "static 0 shapes 1 bitmaps 0", "\"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.policy);
        const testing_support::HostToolResult summary = read(kTextSummary, exportUnder(document, c.policy));
        ASSERT_EQ(summary.exitCode, 0) << summary.output;
        EXPECT_EQ(summary.output, std::string(c.counts) + "\n" + c.characters + "\n");
    }
}

// Runs in two fonts, Latin and Greek letters, markup and a character the font
// lacks among them: every run names a face its font file carries, and that
// font maps all its characters.
TEST_F(YRFTextExport, EveryRunsFaceIsAFontOfTheDocumentThatMapsItsCharacters) {
    IDataBase* document = buildShowing(Shown(20, "Gr\u00f6\u00dfe <&>", "Sans", 60) + ", " +
                                       Shown(21, "\u03a9\u03bc\u03ad\u03b3\u03b1", "Serif", 120) + ", " +
                                       Shown(22, "fin", "Sans", 180) + ", " +
                                       Shown(23, "a\U0001F600b", "Sans", 150));
    ASSERT_NE(document, nullptr);
    const std::filesystem::path package = exportUnder(document, 0);
    const testing_support::HostToolResult checked = read(kFontsCheck, package, {kLiberationSansPath, kSerifPath});
    ASSERT_EQ(checked.exitCode, 0) << checked.output;
    ASSERT_EQ(checked.output.rfind("runs ", 0), 0u) << checked.output;
    EXPECT_GE(std::stoi(checked.output.substr(5)), 3) << checked.output;
}

}  // namespace
