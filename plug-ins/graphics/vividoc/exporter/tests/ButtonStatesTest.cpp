// Document buttons rebuilt as SWF buttons, read back from the written movie:
// which states got a movie clip, the hit area, raster states, what the page
// port is told when a state cannot be drawn, and the active state kept.
#include "HostWithClientTest.h"
#include "harness/DocumentBuilder.h"
#include "lintel/CreateObject.h"
#include "lintel/IButtons.h"
#include "lintel/ITSStream.h"
#include "lintel/IViewPortAttributes.h"
#include "lintel/IXferBytes.h"
#include "support/FileBytes.h"
#include "support/Python.h"
#include "support/SwfCheck.h"
#include "support/TempDir.h"
#include "vividoc/HostClientStream.h"
#include "vividoc/PortErrors.h"
#include "vividoc_capture/CaptureViewIDs.h"
#include "vividoc_exporter/ButtonGeneratorData.h"
#include "vividoc_exporter/ButtonStateCapture.h"
#include "vividoc_exporter/VividocExporter.h"
#include "vividoc_yrf/AssetManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace vividoc;

// Each button's records as "button <states>:<kind> ..." with the kind of the
// character each names ("sprite<n>", the n-th sprite defined, or "shape
// <width> <height>" in twips), a line "<state> draws <kinds>" for each sprite
// the first time a record names it (a shape with its bounds' corner there), each bitmap as "bitmap <width> <height>",
// then the codes of the movie's tags.
constexpr const char* kButtonScript = R"(
import sys, zlib, struct
data = open(sys.argv[1], 'rb').read()
body = data[8:] if data[:3] == b'FWS' else zlib.decompress(data[8:])
nbits = body[0] >> 3
at = (5 + 4 * nbits + 7) // 8 + 4
def bits(data, start, count):
    value = 0
    for i in range(count):
        byte = data[(start + i) // 8]
        value = (value << 1) | ((byte >> (7 - (start + i) % 8)) & 1)
    return value
def signed(value, count):
    return value - (1 << count) if count and value >> (count - 1) else value
def rect(data):
    n = bits(data, 0, 5)
    v = [signed(bits(data, 5 + i * n, n), n) for i in range(4)]
    return v[1] - v[0], v[3] - v[2], v[0], v[2]
chars, corners, contents, buttons, lines, kinds = {}, {}, {}, [], [], set()
while at < len(body):
    code, = struct.unpack('<H', body[at:at + 2]); at += 2
    kind, length = code >> 6, code & 0x3F
    if length == 0x3F:
        length, = struct.unpack('<I', body[at:at + 4]); at += 4
    tag = body[at:at + length]; at += length
    if kind == 0: break
    kinds.add(kind)
    if kind in (2, 22, 32, 83):
        ident, = struct.unpack('<H', tag[0:2]); w, h, x, y = rect(tag[2:])
        chars[ident] = 'shape %d %d' % (w, h); corners[ident] = ' at %d %d' % (x, y)
    if kind == 39:
        ident, = struct.unpack('<H', tag[0:2]); q = 4; placed = []
        chars[ident] = 'sprite%d' % (1 + sum(1 for c in chars.values() if c.startswith('sprite')))
        while q < len(tag):
            inner, = struct.unpack('<H', tag[q:q + 2]); q += 2
            ik, il = inner >> 6, inner & 0x3F
            if il == 0x3F:
                il, = struct.unpack('<I', tag[q:q + 4]); q += 4
            if ik == 26 and tag[q] & 2:
                placedId, = struct.unpack('<H', tag[q + 3:q + 5])
                placed.append(chars.get(placedId, '?') + corners.get(placedId, ''))
            q += il
        contents[ident] = placed
    if kind in (20, 36):
        w, h = struct.unpack('<HH', tag[3:7]); lines.append('bitmap %d %d' % (w, h))
    if kind in (6, 21, 35, 90): lines.append('jpeg bitmap')
    if kind == 34:
        p = 5; records = []
        while tag[p] != 0:
            flags = tag[p]; char, = struct.unpack('<H', tag[p + 1:p + 3])
            names = [n for b, n in ((1, 'up'), (2, 'over'), (4, 'down'), (8, 'hit')) if flags & b]
            records.append(('+'.join(names), char))
            n = bits(tag[p + 5:], 0, 1)
            q = 0
            if bits(tag[p + 5:], 0, 1):
                sb = bits(tag[p + 5:], 1, 5); q = 6 + 2 * sb
            else:
                q = 1
            rb = bits(tag[p + 5:], q, 1); q += 1
            if rb:
                rbits = bits(tag[p + 5:], q, 5); q += 5 + 2 * rbits
            tb = bits(tag[p + 5:], q, 5); q += 5 + 2 * tb
            p += 5 + (q + 7) // 8
            cx = tag[p]; ab = bits(tag[p:], 0, 1); mb = bits(tag[p:], 1, 1); cb = bits(tag[p:], 2, 4)
            p += (6 + cb * 4 * (ab + mb) + 7) // 8
        buttons.append(records)
for records in buttons:
    print('button ' + ' '.join('%s:%s' % (names, chars.get(char, '?')) for names, char in records))
    told = set()
    for names, char in records:
        if char in contents and char not in told:
            told.add(char); print('%s draws %s' % (names, ', '.join(contents[char]) or 'nothing'))
for line in lines: print(line)
print('tags ' + ' '.join(str(k) for k in sorted(kinds)))
)";

// The script prints its button lines before all others, so this gives the record list of the
// movie's first button. Without a line break, find returns npos and the whole text comes back.
std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// A test describes a document with build, turns one button into a SWF button with make, then asks
// pageError and buttonsOfMovie what came of it. SetUp has already supplied a movie; a test that
// makes several buttons calls newMovie before each one, so that each movie holds a single button.
class ButtonStates : public vividoc_testing::HostWithClientTest {
protected:
    void SetUp() override {
        HostWithClientTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so its failure has
        // to be looked for here before a movie is set up on top of it.
        if (HasFatalFailure()) return;
        newMovie();
    }
    // A movie of one frame and the page port that draws into it, in place of any before.
    void newMovie() {
        // The generator holds the movie and its frame, while the fixture owns the port. Replacing
        // all three together keeps them from pointing into different movies.
        generator.animation = VantryAnimationRef::NewSWFAnimation();
        ASSERT_TRUE(generator.animation);
        // The SWF checker in buttonsOfMovie is told to expect this same version, so the two
        // numbers have to change together.
        generator.animation.SetSwfVersion(10);
        // The frame, the port below and the page described in build share one size, 400 by 300.
        generator.animation.SetFrameDimensions(400, 300);
        generator.pageFrame = generator.animation.NewFrame();
        pagePort = VantryPortRef(400, 300, 9, generator.pageFrame, generator.pageFrame, generator.animation, 1);
        ASSERT_TRUE(pagePort);
        // This is a plain pointer into pagePort, so it has to be set again each time pagePort is
        // replaced.
        generator.port = pagePort.get();
    }
    // Lets go of things in an order that leaves no plain pointer behind: backingView is cleared
    // before backing, and the generator's port before pagePort. The button goes first, then the
    // port, the frame and the movie, then the document, and the base stops its clients last, when
    // none of these are held any more.
    void stopClients() override {
        made = {};
        generator.traceSink = {};
        generator.backingView = nullptr;
        backing = {};
        generator.port = nullptr;
        pagePort = {};
        generator.pageFrame = {};
        generator.animation = {};
        harness::DocumentBuilder::Close(built);
        HostWithClientTest::stopClients();
    }

    // Wraps the given items in a single page with one paint, "Red". The items are spliced between
    // the brackets of a JSON array, so several need commas between them. A failed build ends only
    // this function, not the test that called it.
    void build(const std::string& items) {
        const std::string text = R"({"hostdoc": 1, "paints": {"Red": {"rgb": [1, 0, 0]}},
          "pages": [{"uid": 10, "bounds": [0, 0, 400, 300], "items": [)" + items + "]}]}";
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(text, "buttons.json", built, error)) << error;
    }
    // The numbers in a description are not the database's own, so each one is looked up through
    // the built document. Call it after a build.
    UIDRef ref(std::uint32_t described) const { return {built.database, built.uid(described)}; }

    // The button made and placed on the page's frame.
    void make(std::uint32_t button) {
        // The result stays in the fixture so that a test can look at its placement as well as at
        // the written movie.
        made = MakeButton(generator, ref(button));
        ASSERT_TRUE(made.button);
        const VantryObjectRef object = made.button.NewObject();
        // Depth 1 is free because each movie gets just one button from this function.
        object.SetDepth(1);
        generator.pageFrame.Show(object);
    }
    // Reads the error kept by the current page port, where 0 means that none was reported. It has
    // to be asked before newMovie puts another port in place.
    std::int32_t pageError() const {
        return ErrorCodeOfKIVError(GetPortError(CROVPort(pagePort.get())));
    }

    // The movie written out, judged by the SWF checker, then read by python.
    std::string buttonsOfMovie() {
        // Declared outside the block below because the bytes are read after both writers are gone.
        CVirtualXferBytes storage;
        {
            CStreamWrite writing(&storage);
            // Declared after the writer it points to, so it is destroyed first. Both end with this
            // block, before storage is read.
            const KIV_NT_NMT::KIVContainerRef stream =
                KIV_NT_NMT::KIVContainerRef::adopt(NewKIVClientStream(new HostClientStream(&writing)));
            // The checks in this function are EXPECT rather than ASSERT, since a fatal assertion
            // cannot be used in a function that returns a value. A failed export therefore still
            // goes on to the checker and the script.
            EXPECT_TRUE(generator.animation.Export2(stream.get(), false));
        }
        // The name is the same for each call, so a test with several cases leaves only the last
        // movie in the folder.
        const std::filesystem::path movie = folder.path() / L"buttons.swf";
        testing_support::writeFileBytes(
            movie, std::string(reinterpret_cast<const char*>(storage.Data()), storage.Size()));
        // Expects the uncompressed signature "FWS" and version 10, the version set in newMovie.
        const testing_support::HostToolResult checked = testing_support::checkSwfMovies({{movie, "FWS", 10}});
        EXPECT_EQ(checked.exitCode, 0) << checked.output;
        const testing_support::HostToolResult read =
            testing_support::runPython(kButtonScript, {testing_support::hostPath(movie)});
        EXPECT_EQ(read.exitCode, 0) << read.output;
        return read.output;
    }

    harness::BuiltDocument built;
    // Lives for the whole test, so options, sink, backing view and page bounds set for one button
    // still hold for the next unless they are set again.
    ButtonGenerator generator;
    VantryPortRef pagePort;
    MadeButton made;
    // Owns the view that generator.backingView points to, and has to outlive that pointer's use.
    InterfacePtr<ITSUnknown> backing;
    testing_support::TempDir folder{L"swfbuttons"};
};

// With one state, the over and down records name the same sprite as the up record, so only sprite1
// is defined. The hit record names a plain shape instead: a box of 20 by 10 at 20 twips to the
// point gives 400 by 200.
TEST_F(ButtonStates, AButtonWithOnlyItsUpStateHasAnUpMovieAndItsHitArea) {
    build(R"({"uid": 1, "button": "Up", "box": [0, 0, 20, 10],
              "states": [{"items": [{"uid": 2, "rect": [0, 0, 20, 10], "fill": "Red"}]}]})");
    make(1);
    EXPECT_EQ(pageError(), 0);
    const std::string buttons = buttonsOfMovie();
    EXPECT_EQ(firstLine(buttons), "button up:sprite1 over:sprite1 down:sprite1 hit:shape 400 200");
    EXPECT_NE(buttons.find("up draws shape 400 200"), std::string::npos) << buttons;
}

// A button in a group on the second page of a spread: its state is drawn from
// its own corner, and it is placed where it lies on its page.
TEST_F(ButtonStates, AButtonAwayFromThePasteboardOriginIsDrawnFromItsCorner) {
    // Written out in full because build knows only a single page, and this needs a spread of two.
    const std::string text = R"({"hostdoc": 1, "paints": {"Red": {"rgb": [1, 0, 0]}},
      "pages": [{"uid": 10, "bounds": [0, 0, 300, 400]},
                {"uid": 11, "bounds": [0, 0, 300, 400], "items": [
        {"uid": 110, "group": "Moved", "matrix": [1, 0, 0, 1, 20, 30], "items": [
          {"uid": 1, "button": "Away", "box": [0, 0, 20, 10], "matrix": [1, 0, 0, 1, 10, 10],
           "states": [{"items": [{"uid": 2, "rect": [0, 0, 20, 10], "fill": "Red"}]}]}]}]}],
      "spreads": [{"uid": 20, "pages": [10, 11]}]})";
    std::string error;
    ASSERT_TRUE(harness::DocumentBuilder::Build(text, "away.json", built, error)) << error;
    // The second page lies to the right of the first, which is 300 wide, so it runs from 300 to
    // 600 across the spread.
    generator.pageBounds = {300, 0, 600, 400};
    make(1);
    EXPECT_EQ(pageError(), 0);
    // The group's offset (20, 30) and the button's own (10, 10) add up to (30, 40). Measured from
    // the spread instead of the page, the first would be 330.
    EXPECT_EQ(made.placement, (TSMatrix{1, 0, 0, 1, 30, 40}));
    const std::string buttons = buttonsOfMovie();
    // The script takes the corner from the shape's own bounds and ignores the matrix that places
    // it, so "at 0 0" shows that the drawing itself starts at the button's corner.
    EXPECT_NE(buttons.find("up draws shape 400 200 at 0 0"), std::string::npos) << buttons;
}

// The width 10.2 goes up to 11 before it becomes twips: 11 * 20 = 220, where 10.2 * 20 would be
// 204. The three states are empty, yet each gets a sprite of its own.
TEST_F(ButtonStates, AFractionalSizeRoundsUpForTheHitArea) {
    build(R"({"uid": 1, "button": "Odd", "box": [0, 0, 10.2, 5], "states": [{}, {}, {}]})");
    make(1);
    EXPECT_EQ(firstLine(buttonsOfMovie()), "button up:sprite1 over:sprite2 down:sprite3 hit:shape 220 100");
}

TEST_F(ButtonStates, EachStateIsDrawnActiveAndTheActiveStateIsKept) {
    // The items are 10, 20 and 40 wide, so their shapes come out as 200, 400 and 800 twips, and a
    // state drawn in place of another would show. The active state is the middle one, counted from
    // 0, so a reset to the first or a stop at the last would show too.
    build(R"({"uid": 1, "button": "Three", "box": [0, 0, 40, 10], "active": 1, "states": [
               {"items": [{"uid": 2, "rect": [0, 0, 10, 10], "fill": "Red"}]},
               {"items": [{"uid": 3, "rect": [0, 0, 20, 10], "fill": "Red"}]},
               {"items": [{"uid": 4, "rect": [0, 0, 40, 10], "fill": "Red"}]}]})");
    make(1);
    EXPECT_EQ(pageError(), 0);
    // Read from the document after make has drawn all three states, so this sees the index that
    // the drawing left behind.
    const InterfacePtr<IStateList> states(static_cast<IStateList*>(InstantiateFromUIDRef(ref(1), kStateListIID)));
    ASSERT_TRUE(states);
    EXPECT_EQ(states->GetActiveState(), 1);
    const std::string buttons = buttonsOfMovie();
    EXPECT_EQ(firstLine(buttons), "button up:sprite1 over:sprite2 down:sprite3 hit:shape 800 200");
    for (const char* drawn : {"up draws shape 200 200", "over draws shape 400 200", "down draws shape 800 200"})
        EXPECT_NE(buttons.find(drawn), std::string::npos) << drawn << "\n" << buttons;
}

// Buttons that give no drawing or no raster: what the movie and the page port get.
TEST_F(ButtonStates, ButtonsThatDrawNothingOrCannotBeRasterized) {
    // Button 3 sits in two nested frames that do not overlap: the outer covers 0 to 20 and the
    // inner 50 to 80 in both directions. Buttons 4 to 6 need flattening and have a box that is
    // either huge or without width or height.
    build(R"({"uid": 1, "button": "Off", "box": [0, 0, 20, 10], "states": [{"enabled": false}]},
             {"uid": 2, "button": "Bare", "box": [0, 0, 20, 10], "states": [{}]},
             {"uid": 100, "image": "", "box": [0, 0, 20, 20], "items": [
               {"uid": 101, "image": "", "box": [0, 0, 30, 30], "matrix": [1, 0, 0, 1, 50, 50], "items": [
                 {"uid": 3, "button": "Hidden", "box": [0, 0, 20, 10],
                  "states": [{"items": [{"uid": 30, "rect": [0, 0, 20, 10], "fill": "Red"}]}]}]}]},
             {"uid": 4, "button": "Huge", "box": [0, 0, 100000, 100000], "needsFlattening": true,
              "states": [{"items": [{"uid": 40, "rect": [0, 0, 10, 10], "fill": "Red"}]}]},
             {"uid": 5, "button": "Thread", "box": [0, 0, 0, 10], "needsFlattening": true,
              "states": [{"items": [{"uid": 50, "rect": [0, 0, 10, 10], "fill": "Red"}]}]},
             {"uid": 6, "button": "Line", "box": [0, 0, 20, 0], "needsFlattening": true,
              "states": [{"items": [{"uid": 60, "rect": [0, 0, 10, 10], "fill": "Red"}]}]})");
    // The buttons text is the expected start of the script's output, and error is the code
    // expected from the page port.
    const struct {
        const char* name;
        std::uint32_t button;
        const char* buttons;
        std::int32_t error;
    } cases[] = {
        {"no enabled state", 1, "button up:sprite1 over:sprite1 down:sprite1 hit:shape 400 200\nup draws nothing", 0},
        {"a state without items", 2, "button up:sprite1 over:sprite1 down:sprite1 hit:shape 400 200\nup draws nothing",
         0},
        {"frames that do not meet", 3, "button up:sprite1 over:sprite1 down:sprite1 hit:shape 400 200", 0},
        {"a raster past the cap", 4,
         "button up:sprite1 over:sprite1 down:sprite1 hit:shape 2000000 2000000\nup draws nothing", 0x20501},
        {"a raster state of no width", 5, "button up:sprite1 over:sprite1 down:sprite1 hit:shape 0 200\nup draws nothing",
         0},
        {"a raster state of no height", 6,
         "button up:sprite1 over:sprite1 down:sprite1 hit:shape 400 0\nup draws nothing", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new movie starts the sprite count at 1 again, and its new port keeps the error 0x20501
        // of the huge button from reaching the two cases after it, which expect 0.
        newMovie();
        make(c.button);
        EXPECT_EQ(pageError(), c.error);
        const std::string buttons = buttonsOfMovie();
        // Only the start is compared, so the lines for bitmaps and tags that follow play no part.
        EXPECT_EQ(buttons.substr(0, std::string(c.buttons).size()), c.buttons) << buttons;
    }
}

// A trace sink that keeps what it is told: "port <name> <details> <images>"
// for a port to trace, "image <name>" for a picture to dump.
class RecordingTraceSink : public AssetManager {
public:
    // The base gets an empty file and no stream is ever handed out, since this sink only notes the
    // calls made to it.
    RecordingTraceSink() : AssetManager(BVFile(), L"LIBRARY", {}) {}
    ITSStream* GetDocumentStream() override { return nullptr; }
    void TraceToAsset(CROVPort& port, const TSString& name, bool traceDetails, bool dumpImages) override {
        // An empty port adds "none" to the entry, so an expected entry without that word also
        // shows that a real port was passed.
        told.push_back("port " + narrow(name) + (port.empty() ? " none" : "") + (traceDetails ? " details" : "") +
                       (dumpImages ? " images" : ""));
    }
    void WriteROVAsset(KIVContainer object, const TSString& name) override {
        told.push_back("image " + narrow(name) + (object ? "" : " none"));
    }
    // Entries stand in the order of the calls, and the test compares that order too.
    std::vector<std::string> told;

protected:
    ITSStream* OpenStream(const std::wstring&) override { return nullptr; }

private:
    // Cuts each wide character down to one char, which keeps only plain ASCII names intact. The
    // names expected here are of that kind.
    static std::string narrow(const TSString& text) {
        const std::wstring wide(text.GrabTString(), text.UnitLength());
        return std::string(wide.begin(), wide.end());
    }
};

// The export's trace sink hears of each state's drawing port, and of each
// rasterised state's picture, only when the options ask for it, with the
// options' two further flags for a port.
TEST_F(ButtonStates, TheTraceSinkHearsOfStatePortsAndRastersOnlyWhenAsked) {
    // Button 1 is drawn directly, while button 2 needs flattening and so goes through a raster.
    build(R"({"uid": 1, "button": "Plain", "box": [0, 0, 20, 10],
              "states": [{"items": [{"uid": 11, "rect": [0, 0, 20, 10], "fill": "Red"}]}]},
             {"uid": 2, "button": "Soft", "box": [0, 0, 20, 10], "needsFlattening": true,
              "states": [{"items": [{"uid": 21, "rect": [0, 0, 10, 10], "fill": "Red"}]}]})");
    // The first case turns on details, images and rasters but not ports, and still expects
    // silence: the first two flags only qualify a port entry, and a plain state has no raster to
    // report. Both buttons have a single state, so there is at most one entry of each sort.
    const struct {
        const char* name;
        std::uint32_t button;
        bool ports, details, images, rasters;
        std::vector<std::string> told;
    } cases[] = {
        {"nothing asked", 1, false, true, true, true, {}},
        {"ports, a plain state", 1, true, true, false, false, {"port ButtonGraphicsPort details"}},
        {"rasters, a plain state", 1, false, false, false, true, {}},
        {"ports, a raster state", 2, true, false, true, false, {"port ButtonGraphicsPort images"}},
        {"rasters, a raster state", 2, false, false, false, true, {"image RasterizedButtonState"}},
        {"both, a raster state", 2, true, false, false, true,
         {"port ButtonGraphicsPort", "image RasterizedButtonState"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        newMovie();
        // This local pointer keeps the sink alive after the generator has let go of it, because
        // told is read after that.
        const GraphicsSmartPtr<RecordingTraceSink> sink(new RecordingTraceSink);
        generator.traceSink = GraphicsSmartPtr<AssetManager>::shared(sink.get());
        // All four options are set in each round, so none carries over from the case before.
        generator.options.tracePorts = c.ports;
        generator.options.traceDetails = c.details;
        generator.options.traceImages = c.images;
        generator.options.traceRasters = c.rasters;
        make(c.button);
        generator.traceSink = {};
        EXPECT_EQ(pageError(), 0);
        EXPECT_EQ(sink->told, c.told);
    }
}

TEST_F(ButtonStates, ARasterStateAt144HasTwiceThePixelsDrawnAtHalfScale) {
    // Red on its left half only: a raster of one colour would reach the movie as a plain fill.
    build(R"({"uid": 1, "button": "Soft", "box": [0, 0, 20, 10], "needsFlattening": true,
              "states": [{"items": [{"uid": 2, "rect": [0, 0, 10, 10], "fill": "Red"}]}]})");
    // Has to be in place before make, which draws the raster. The object is asked for by its
    // attributes interface and held as the base type, which is why the cast back below is valid.
    backing = InterfacePtr<ITSUnknown>(static_cast<ITSUnknown*>(CreateObject(kCaptureViewBoss, kViewPortAttributesIID)));
    ASSERT_TRUE(backing);
    static_cast<IViewPortAttributes*>(backing.get())->SetAttr(0x20503, 144.0);
    generator.backingView = backing.get();
    make(1);
    EXPECT_EQ(pageError(), 0);
    const std::string buttons = buttonsOfMovie();
    // A box of 20 by 10 points at 144 pixels to the inch, twice the 72 points of an inch, gives 40
    // by 20 pixels.
    EXPECT_NE(buttons.find("bitmap 40 20"), std::string::npos) << buttons;
    EXPECT_EQ(firstLine(buttons), "button up:sprite1 over:sprite1 down:sprite1 hit:shape 400 200");
    // The bitmap reaches the sprite as the fill of a shape, and that shape is still 400 by 200
    // twips, the size of the box. The extra pixels add detail without making the button larger.
    EXPECT_NE(buttons.find("up draws shape 400 200"), std::string::npos) << buttons;
}

}  // namespace
