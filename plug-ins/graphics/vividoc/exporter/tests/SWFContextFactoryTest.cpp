// The SWF context factory over built documents: the movie's settings, a frame
// and a clip per page, the page matrices, and the movie written into streams
// that fail part-way.
#include "HostWithClientTest.h"
#include "SWFContextFactory.h"
#include "SettingsTesting.h"
#include "harness/DocumentBuilder.h"
#include "lintel/IViewPortAttributes.h"
#include "support/FileBytes.h"
#include "support/Python.h"
#include "support/ShellQuote.h"
#include "support/SwfCheck.h"
#include "support/TempDir.h"
#include "support/Utf8Path.h"
#include "vividoc/CaptureViewIDs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <cmath>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace vividoc;

TEST(SWFSettingsTables, CurveQualityGivesTheMoviesToleranceAndUnlistedQualitiesTheMedium) {
    const std::pair<std::int32_t, double> cases[] = {{1, 50.0}, {3, 25.0}, {5, 15.0}, {7, 5.0}, {10, 0.5},
                                                     {0, 15.0}, {2, 15.0}, {11, 15.0}, {-1, 15.0}};
    for (const auto& [quality, tolerance] : cases) EXPECT_EQ(CurveToleranceFor(quality), tolerance) << quality;
}

TEST(SWFSettingsTables, RasterCompressionMapsToTheMoviesValuesAndLeavesOthersAlone) {
    EXPECT_EQ(MovieRasterCompression(0), 1);
    EXPECT_EQ(MovieRasterCompression(1), 2);
    EXPECT_EQ(MovieRasterCompression(2), 0);
    for (const std::int32_t other : {3, -1, 100}) EXPECT_FALSE(MovieRasterCompression(other)) << other;
}

// A memory stream that takes so many bytes, then fails.
class ShortStream final : public CStreamWrite {
public:
    ShortStream(IXferBytes* bytes, std::uint32_t room) : CStreamWrite(bytes), room_(room) {}
    std::uint32_t Write(const void* buffer, std::uint32_t count) override {
        const std::uint32_t taken = std::min(count, room_);
        room_ -= taken;
        const std::uint32_t written = taken ? CStreamWrite::Write(buffer, taken) : 0;
        if (written < count) SetState(kStreamBad);
        return written;
    }

private:
    std::uint32_t room_;
};

constexpr const char* kThreePages = R"({"hostdoc": 1,
  "paints": {"Red": {"rgb": [1, 0, 0]}},
  "pages": [
    {"uid": 10, "name": "1", "bounds": [0, 0, 600, 400], "items": [{"uid": 100, "rect": [10, 10, 50, 50], "fill": "Red"}]},
    {"uid": 11, "name": "2", "bounds": [0, 0, 300, 400], "items": []},
    {"uid": 12, "name": "3", "bounds": [0, 0, 600, 400], "items": []}]})";

// The main timeline's placements, removals and frames, then the SymbolClass
// entries as "id name" pairs.
constexpr const char* kTimelineScript = R"(
import sys, zlib, struct
data = open(sys.argv[1], 'rb').read()
body = zlib.decompress(data[8:])
nbits = body[0] >> 3
at = (5 + 4 * nbits + 7) // 8 + 4
events, symbols = [], []
while at < len(body):
    code, = struct.unpack('<H', body[at:at + 2]); at += 2
    kind, length = code >> 6, code & 0x3F
    if length == 0x3F:
        length, = struct.unpack('<I', body[at:at + 4]); at += 4
    tag = body[at:at + length]; at += length
    if kind == 0: break
    if kind == 1: events.append('show')
    if kind == 26:
        flags = tag[0]; depth, = struct.unpack('<H', tag[1:3])
        char = struct.unpack('<H', tag[3:5])[0] if flags & 2 else '-'
        events.append('place %d %s' % (depth, char))
    if kind == 28: events.append('remove %d' % struct.unpack('<H', tag[0:2]))
    if kind == 5: events.append('remove %d' % struct.unpack('<H', tag[2:4]))
    if kind == 76:
        count, = struct.unpack('<H', tag[0:2]); p = 2
        for _ in range(count):
            ident, = struct.unpack('<H', tag[p:p + 2]); end = tag.index(0, p + 2)
            symbols.append('%d %s' % (ident, tag[p + 2:end].decode())); p = end + 1
print(', '.join(events))
print(' '.join(symbols))
)";

class SWFFactory : public vividoc_testing::HostWithClientTest {
protected:
    void SetUp() override {
        HostWithClientTest::SetUp();
        if (HasFatalFailure()) return;
        preferences = vividoc_testing::sessionPreferences<ISWFExportPreferences>();
        ASSERT_TRUE(preferences);
    }
    void stopClients() override {
        for (const harness::BuiltDocument& document : documents) harness::DocumentBuilder::Close(document);
        documents.clear();
        preferences = {};
        HostWithClientTest::stopClients();
    }

    harness::BuiltDocument build(const std::string& text) {
        harness::BuiltDocument document;
        std::string error;
        EXPECT_TRUE(harness::DocumentBuilder::Build(text, "export.json", document, error)) << error;
        if (document.database) documents.push_back(document);
        return document;
    }

    GraphicsSmartPtr<SingleFileSWFContextFactory> factory(ITSStream* output) {
        VividocExportOptions options;
        SWFSettings settings;
        ReadSWFPreferences(*preferences.get(), options, settings);
        return GraphicsSmartPtr<SingleFileSWFContextFactory>(
            new SingleFileSWFContextFactory({}, options, settings, preferences.get(), output));
    }

    struct Run {
        std::int32_t begun = -1, finished = -1;
        std::vector<TSMatrix> matrices;
    };
    // Every page begun, drawn into by nobody and ended; then finished.
    Run exportPages(SingleFileSWFContextFactory& made, const harness::BuiltDocument& built,
                    const std::vector<std::uint32_t>& pages) {
        Run run;
        std::vector<UID> uids;
        for (const std::uint32_t page : pages) uids.push_back(built.uid(page));
        const UIDList items{built.database, uids.data(), std::int32_t(uids.size())};
        run.begun = made.BeginExport(items);
        if (run.begun != 0) return run;
        for (const UID uid : uids) {
            GraphicsSmartPtr<IVividocExporter::ExportContext> context;
            EXPECT_EQ(made.ExportPage(UIDRef{built.database, uid}, context), 0);
            if (!context) return run;
            EXPECT_FALSE(context->GetPort().empty());
            run.matrices.push_back(context->GetMatrix());
            EXPECT_EQ(context->EndContext(), 0);
        }
        run.finished = made.FinishExport();
        return run;
    }

    InterfacePtr<ISWFExportPreferences> preferences;
    std::vector<harness::BuiltDocument> documents;
    testing_support::TempDir folder{L"swffactory"};
};

TEST_F(SWFFactory, EachPageIsAClipAtDepthOneOnItsOwnFrameBoundToItsClassInFrameZero) {
    const harness::BuiltDocument built = build(kThreePages);
    ASSERT_NE(built.database, nullptr);
    CVirtualXferBytes bytes;
    CStreamWrite writing(&bytes);
    const auto made = factory(&writing);
    const Run run = exportPages(*made, built, {10, 11, 12});
    ASSERT_EQ(run.begun, 0);
    ASSERT_EQ(run.finished, 0);
    std::uint32_t width = 0, height = 0;
    made->GetFrameSize(width, height);
    ASSERT_GT(width, 0u);
    ASSERT_GT(height, 0u);

    const std::filesystem::path movie = folder.path() / L"three.swf";
    testing_support::writeFileBytes(movie, std::string(reinterpret_cast<const char*>(bytes.Data()), bytes.Size()));
    const testing_support::HostToolResult checked =
        testing_support::checkSwfMovies({{movie, "CWS", 9}}, "--display-list --summary");
    ASSERT_EQ(checked.exitCode, 0) << checked.output;

    // The header as python's zlib reads it: version 9, the frame size, 24 fps, one frame a page.
    const testing_support::HostToolResult header = testing_support::runPython(R"(
import sys, zlib, struct
data = open(sys.argv[1], 'rb').read()
assert data[:3] == b'CWS', data[:3]
body = zlib.decompress(data[8:])
assert struct.unpack('<I', data[4:8])[0] == len(body) + 8
nbits = body[0] >> 3
bits = ''.join(format(b, '08b') for b in body[:(5 + 4 * nbits + 7) // 8])
vals = [int(bits[5 + i * nbits:5 + (i + 1) * nbits], 2) for i in range(4)]
end = (5 + 4 * nbits + 7) // 8
rate, count = struct.unpack('<HH', body[end:end + 4])
print(data[3], vals[1] // 20, vals[3] // 20, rate / 256, count)
)", {testing_support::hostPath(movie)});
    ASSERT_EQ(header.exitCode, 0) << header.output;
    EXPECT_EQ(header.output, "9 " + std::to_string(width) + " " + std::to_string(height) + " 24.0 3\n");
    const testing_support::HostToolResult kind =
        testing_support::runHostTool("file -b " + testing_support::hostPath(movie));
    EXPECT_NE(kind.output.find("version 9"), std::string::npos) << kind.output;

    // The main timeline: one clip a frame at depth 1, the previous one
    // removed first; every clip's class registered in frame 0 under a name of
    // its own (the manager moved to its next frame before each page but the first).
    const testing_support::HostToolResult timeline = testing_support::runPython(kTimelineScript,
                                                                                {testing_support::hostPath(movie)});
    ASSERT_EQ(timeline.exitCode, 0) << timeline.output;
    std::istringstream lines(timeline.output);
    std::string events, symbols;
    std::getline(lines, events);
    std::getline(lines, symbols);
    EXPECT_EQ(events, "place 1 1, show, remove 1, place 1 3, show, remove 1, place 1 5, show");
    std::istringstream named(symbols);
    std::map<int, std::string> classes;
    for (int id = 0; named >> id;) named >> classes[id];
    ASSERT_EQ(classes.count(1) + classes.count(3) + classes.count(5), 3u) << symbols;
    EXPECT_EQ((std::set<std::string>{classes[1], classes[3], classes[5]}.size()), 3u) << symbols;
}

TEST_F(SWFFactory, APageNarrowerThanTheFrameIsOffsetWithinTheFrameAndAFullWidthPageSitsAtZero) {
    const harness::BuiltDocument built = build(kThreePages);
    ASSERT_NE(built.database, nullptr);
    CVirtualXferBytes bytes;
    CStreamWrite writing(&bytes);
    const auto made = factory(&writing);
    const Run run = exportPages(*made, built, {10, 11});
    ASSERT_EQ(run.matrices.size(), 2u);
    std::uint32_t width = 0, height = 0;
    made->GetFrameSize(width, height);
    const double scale = run.matrices[0].a;
    EXPECT_GT(scale, 0);
    EXPECT_EQ(run.matrices[0].d, -scale);
    EXPECT_EQ(run.matrices[0].tx, 0);
    EXPECT_NEAR(run.matrices[0].ty, height, 1.0);
    // The narrow page starts where its bounds lie within the union, never past the frame's right edge.
    const double pageWidth = std::ceil(300 * scale);
    EXPECT_GE(run.matrices[1].tx, 0);
    EXPECT_LE(run.matrices[1].tx + pageWidth, width + 1e-6);
}

TEST_F(SWFFactory, AStreamFailingAfterAnyNumberOfBytesFailsTheExportWithTheExportError) {
    const harness::BuiltDocument built = build(kThreePages);
    ASSERT_NE(built.database, nullptr);
    std::uint32_t size = 0;
    {
        CVirtualXferBytes bytes;
        CStreamWrite writing(&bytes);
        ASSERT_EQ(exportPages(*factory(&writing), built, {10, 11, 12}).finished, 0);
        size = bytes.Size();
    }
    ASSERT_GT(size, 16u);
    for (const std::uint32_t room : {0u, 1u, 7u, 8u, 9u, size / 2, size - 1}) {
        CVirtualXferBytes bytes;
        ShortStream writing(&bytes, room);
        EXPECT_EQ(exportPages(*factory(&writing), built, {10, 11, 12}).finished, kVividocExportError) << room;
    }
    CVirtualXferBytes bytes;
    ShortStream writing(&bytes, size);
    EXPECT_EQ(exportPages(*factory(&writing), built, {10, 11, 12}).finished, 0);
}

TEST_F(SWFFactory, WithoutAnOutputStreamTheExportFailsInsteadOfReportingAMovie) {
    const harness::BuiltDocument built = build(kThreePages);
    ASSERT_NE(built.database, nullptr);
    EXPECT_EQ(exportPages(*factory(nullptr), built, {10}).finished, kVividocExportError);
}

TEST_F(SWFFactory, TheViewIsMarkedInteractiveOnlyWhenButtonsOrHyperlinksAreIncluded) {
    const struct {
        bool buttons, hyperlinks, marked;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    for (const auto& c : cases) {
        preferences->SetIncludeButtons(c.buttons ? kTrue : kFalse);
        preferences->SetIncludeHyperlinks(c.hyperlinks ? kTrue : kFalse);
        const auto made = factory(nullptr);
        const auto view = vividoc_testing::create<IViewPortAttributes>(kCaptureViewBoss, kViewPortAttributesIID);
        ASSERT_TRUE(view);
        made->PrepareView(view.get());
        std::int32_t value = 0;
        EXPECT_EQ(view->GetAttr(0x20505, &value), c.marked) << c.buttons << c.hyperlinks;
        if (c.marked) EXPECT_EQ(value, 1);
    }
}

}  // namespace
