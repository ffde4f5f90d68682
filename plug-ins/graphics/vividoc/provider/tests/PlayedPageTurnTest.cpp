// A real export of three pages played with the shipped runtime
// (harness/PlayPointerSteps.mjs): the spread of page 2 turns in by blinds set
// through the page-transition facade, the other spreads by the page curl.
#include "AbcInfo.h"
#include "ExportProviderFixture.h"
#include "ParsedUnit.h"
#include "SettingsTesting.h"
#include "lintel/CreateObject.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/ShellQuote.h"
#include "support/SourceDir.h"
#include "support/SwfCheck.h"
#include "vividoc_runtime/ClassPackage.h"
#include "vividoc_settings/IPageTransitionFacade.h"
#include "vividoc_settings/ISWFExportPreferences.h"
#include "vividoc_settings/VividocIDs.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace vividoc_testing;
using Bytes = std::vector<std::uint8_t>;

// Writes the movie's ActionScript units to unit<N>.abc in the folder and prints
// the class bound to the main timeline and the number of units.
constexpr const char* kUnits = R"(
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
body = data[8:] if data[:3] == b'FWS' else zlib.decompress(data[8:])
at = (5 + 4 * (body[0] >> 3) + 7) // 8 + 4
units = 0
while at < len(body):
    head = struct.unpack('<H', body[at:at + 2])[0]
    code, length = head >> 6, head & 0x3F
    at += 2
    if length == 0x3F:
        length = struct.unpack('<I', body[at:at + 4])[0]
        at += 4
    tag = body[at:at + length]
    at += length
    if code == 1:
        break
    if code == 82:
        end = tag.index(b'\0', 4)
        open('%s/unit%d.abc' % (sys.argv[2], units), 'wb').write(tag[end + 1:])
        units += 1
    elif code == 76:
        rest = tag[2:]
        for _ in range(struct.unpack('<H', tag[:2])[0]):
            end = rest.index(b'\0', 2)
            if struct.unpack('<H', rest[:2])[0] == 0:
                print('timeline', rest[2:end].decode())
            rest = rest[end + 1:]
print('units', units)
)";

// Red, green and blue pages of 400 by 300, a spread each.
constexpr const char* kThreePages = R"({"hostdoc": 1, "name": "Turned", "blendSpace": "rgb",
  "paints": {"Red": {"rgb": [1, 0, 0]}, "Green": {"rgb": [0, 1, 0]}, "Blue": {"rgb": [0, 0, 1]}},
  "pages": [
    {"uid": 10, "name": "1", "bounds": [0, 0, 400, 300], "items": [{"uid": 100, "rect": [0, 0, 400, 300], "fill": "Red"}]},
    {"uid": 11, "name": "2", "bounds": [0, 0, 400, 300], "items": [{"uid": 101, "rect": [0, 0, 400, 300], "fill": "Green"}]},
    {"uid": 12, "name": "3", "bounds": [0, 0, 400, 300], "items": [{"uid": 102, "rect": [0, 0, 400, 300], "fill": "Blue"}]}],
  "spreads": [{"uid": 20, "pages": [10]}, {"uid": 21, "pages": [11]}, {"uid": 22, "pages": [12]}]})";

constexpr std::int32_t kVertical = 12;
// Four seconds, long enough to see the blinds under way on a slow machine.
constexpr std::int32_t kSlowBlinds = 240;

class PlayedPageTurn : public ExportProviderTest {
protected:
    static ErrorCode setTransition(const harness::BuiltDocument& document, std::uint32_t spread, ClassID kind,
                                   std::int32_t direction, std::int32_t speed) {
        const InterfacePtr<Facade::IPageTransitionFacade> facade(static_cast<Facade::IPageTransitionFacade*>(
            UtilsBoss::QueryUtils(Facade::IPageTransitionFacade::kDefaultIID)));
        if (!facade) return kFailure;
        const UID uid = document.uid(spread);
        return facade->SetPageTransition(UIDList{document.database, &uid, 1}, kind, direction, speed);
    }

    // The document exported one frame a page, with its transitions and the book.
    std::filesystem::path exported(IDataBase* document) {
        const InterfacePtr<ISWFExportPreferences> preferences = sessionPreferences<ISWFExportPreferences>();
        const PageCurlSettings curl = preferences->GetPageCurlSettings();
        const bool16 transitions = preferences->GetIncludePageTransitions();
        preferences->SetReaderSpreads(kFalse);
        preferences->SetPageCurlSettings(PageCurlSettings{});
        preferences->SetIncludePageTransitions(kTrue);
        const std::filesystem::path movie = file(L"turned.swf");
        const ExportOutcome outcome = exportTo(document, "SWF", movie, 0);
        preferences->SetPageCurlSettings(curl);
        preferences->SetIncludePageTransitions(transitions);
        EXPECT_EQ(outcome.result, 0u);
        return movie;
    }

    Bytes unit(int index) const {
        const std::string bytes = testing_support::readFileBytes(file(L"unit" + std::to_wstring(index) + L".abc"));
        return Bytes(bytes.begin(), bytes.end());
    }
};

TEST_F(PlayedPageTurn, BlindsFromTheFacadeAndTheCurlTurnAnExportedBook) {
    IDataBase* document = buildText(kThreePages);
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(setTransition(documents_.back(), 21, vividoc::kBlindsPageTransition, kVertical, kSlowBlinds), kSuccess);
    for (const std::uint32_t spread : {20u, 22u})
        ASSERT_EQ(setTransition(documents_.back(), spread, vividoc::kPageTurnPageTransition, 0, vividoc::kMediumSpeed),
                  kSuccess);
    const std::filesystem::path movie = exported(document);

    // The checker passes the movie, and its units are the shipped runtime and
    // the three frame classes, the runtime bound to the main timeline.
    const std::string bytes = testing_support::readFileBytes(movie);
    ASSERT_GT(bytes.size(), 8u);
    const auto checked =
        testing_support::checkSwfMovies({{movie, bytes.substr(0, 3), int(static_cast<unsigned char>(bytes[3]))}});
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
    const auto units = testing_support::runPython(
        kUnits, {testing_support::hostPath(movie), testing_support::hostPath(folder_.path())});
    ASSERT_EQ(units.exitCode, 0) << units.output;
    const std::string package = vividoc_runtime::kClassPackage;
    EXPECT_EQ(units.output, "timeline " + package + ".BVSWFFile\nunits 2\n");
    const std::string shipped = testing_support::readFileBytes(
        std::filesystem::path(VIVIDOC_RUNTIME_BUILD_DIR) / "BVSWFFile.abc");
    EXPECT_EQ(unit(0), Bytes(shipped.begin(), shipped.end())) << "the movie carries the shipped runtime";
    const auto runtime = vividoc_abc_testing::parsedUnit(unit(0));
    EXPECT_EQ(runtime.classes.size(), 32u);
    const auto frames = vividoc_abc_testing::parsedUnit(unit(1));
    ASSERT_EQ(frames.classes.size(), 3u);
    EXPECT_EQ(frames.classes[2].name, package + ".BVSWF_Frame_3");

    // The right arrow shows vertical blinds of 40 columns under way, then page
    // 2 whole (the last column of each strip is the last to turn); a click in
    // the bottom-right corner curls over to page 3.
    const std::string harness =
        testing_support::projectSourceDir() + "/plug-ins/graphics/vividoc/provider/tests/harness/PlayPointerSteps.mjs";
    const testing_support::HostToolResult played = testing_support::runHostTool(
        "node " + testing_support::shellQuoted(harness) + " " + testing_support::hostPath(movie) + " 400 300" +
        " see:200:150:ff0000 move:200:150 down up key:ArrowRight blinds:150:10:ff0000:00ff00"
        " see:39:150:00ff00 see:399:299:00ff00 see:239:5:00ff00"
        " move:397:297 down up see:200:150:0000ff see:5:295:0000ff 2>&1");
    EXPECT_EQ(played.exitCode, 0) << played.output;
}

}  // namespace
