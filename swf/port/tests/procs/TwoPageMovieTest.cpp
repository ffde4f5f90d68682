// A movie of two pages built through the offered procedures only, written
// compressed and judged by the SWF checker, `file` and Python's zlib.
#include "ProcsTesting.h"
#include "hostdoc/DocumentReader.h"
#include "hostdoc/PagePainter.h"
#include "support/FileBytes.h"
#include "support/Python.h"
#include "support/SwfCheck.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

using namespace vantry_testing;

constexpr const char* kPages = R"({
  "hostdoc": 1,
  "paints": {"Red": {"rgb": [1, 0, 0]}, "Blue": {"rgb": [0, 0, 1]}},
  "pages": [
    {"uid": 1, "bounds": [0, 0, 200, 100], "items": [{"uid": 2, "rect": [10, 20, 60, 50], "fill": "Red"}]},
    {"uid": 3, "bounds": [0, 0, 200, 100], "items": [{"uid": 4, "rect": [100, 10, 150, 90], "fill": "Blue"}]}
  ]
})";

// The smallest class-code block: version 46.16, empty pools and tables.
const std::vector<uint8_t> kClassCode{0x10, 0x00, 0x2E, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// Prints the header's length and the inflated body's length plus the header's eight bytes.
constexpr const char* kInflate = R"(
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
print(struct.unpack('<I', data[4:8])[0], len(zlib.decompress(data[8:])) + 8)
)";

// Lends the test a painter of clips. The document must be read before paintedClip is called, since
// each clip is drawn from one of its pages, counted from 0.
class TwoPageMovie : public ProcsTest {
protected:
    using NewPortProc = KIVContainer(KIV_CALL*)(KIVInt32, KIVUInt32, KIVInt32, KIVContainer, KIVContainer,
                                                KIVContainer, KIVInt32);

    // A clip whose one frame holds the page as the port drew it, placed in the frame at depth 1.
    KIVContainer paintedClip(KIVContainer movie, KIVContainer frame, int page) {
        KIVContainer clip = kept(procs.newMovieClip(movie));
        // The order matters from here: the clip's definition is opened, its frame made, the port
        // drawn into that frame and released, and only then is the definition ended and an object
        // made from it.
        procs.clipBeginDefinition(clip);
        KIVContainer clipFrame = kept(procs.clipNewFrame(clip));
        // The port's constructor is looked up by interface, short and full name, so NewPortProc
        // must match its real signature: the cast checks nothing.
        auto newPort = reinterpret_cast<NewPortProc>(
            acquire()("ROVSWFNewPortInterface", "NewPort", "ROVVantryNewPortProc"));
        KIVContainer port = newPort(200, 100, 9, clipFrame, nullptr, movie, 1);
        EXPECT_NE(port, nullptr);
        hostdoc::PainterOptions options;
        // Turns the page upside down within its height of 100, since y becomes 100 - y: the first
        // page's rectangle from y 20 to 50 lands between 80 and 50.
        options.initial = {1, 0, 0, -1, 0, 100};
        EXPECT_EQ(hostdoc::DrawPage(acquire(), port, document, page, options), nullptr);
        release(port);
        EXPECT_EQ(procs.clipEndDefinition(clip), 1);
        KIVContainer object = kept(procs.clipNewObject(clip));
        procs.objectSetDepth(object, 1);
        procs.frameShow(frame, object);
        return clip;
    }

    hostdoc::Document document;
    testing_support::TempDir folder{L"twopages"};
};

TEST_F(TwoPageMovie, CheckerFileAndZlibReadTheCompressedMovie) {
    hostdoc::DocumentError error;
    // An assertion, because both clips are painted from this document.
    ASSERT_TRUE(hostdoc::readDocument(kPages, "pages.json", document, error)) << error.text();
    KIVContainer movie = newMovie();
    procs.setSwfVersion(movie, 9);
    procs.enableAS3Support(movie);
    procs.setFrameDimensions(movie, 200, 100);
    // Both frames exist before anything is placed, so the order of the calls below does not decide
    // which page comes first.
    KIVContainer first = kept(procs.newFrame(movie));
    KIVContainer second = kept(procs.newFrame(movie));
    KIVContainer upClip = paintedClip(movie, first, 0);
    KIVContainer overClip = paintedClip(movie, second, 1);

    KIVContainer button = kept(procs.newButton(movie));
    procs.buttonBeginDefinition(button);
    // The button shows the same two clips that the frames place, so the file needs each clip
    // defined just once.
    procs.buttonSetUpMovie(button, upClip);
    procs.buttonSetOverMovie(button, overClip);
    // The hit area is given in pixels and written in twips, 20 to a pixel: 100 x 50 becomes the
    // 2000 x 1000 outline looked for below.
    procs.buttonSetHitArea(button, movie, 0, 0, 100, 50);
    ASSERT_EQ(procs.buttonEndDefinition(button), 1);
    KIVContainer pressed = kept(procs.buttonNewObject(button));
    // Depth 1 of the first frame is taken by the page's clip.
    procs.objectSetDepth(pressed, 2);
    procs.frameShow(first, pressed);

    procs.frameAddSymbol(first, nullptr, atom("Main"));
    {
        KIV_T_MT::KIVSharedBufferRef code = buffer(kClassCode);
        procs.frameAddABC(first, code.handle());
        // Four bytes of payload give the tag length of 10 expected below: 2 for the character id,
        // 4 reserved and 4 of data.
        KIV_T_MT::KIVSharedBufferRef payload = buffer({'d', 'a', 't', 'a'});
        procs.frameAddBinaryData(first, payload.handle(), atom("Payload"));
    }
    // Asked of the second frame only; the offsets compared below show that the script stays there.
    procs.framePlayMovie(second, atom("screen"), atom("clip.flv"));

    const std::vector<uint8_t> bytes = exported(movie, 1);
    ASSERT_FALSE(bytes.empty());
    const auto path = folder / L"movie.swf";
    testing_support::writeFileBytes(path, std::string(bytes.begin(), bytes.end()));

    const auto checked = testing_support::checkSwfMovies({{path, "CWS", 9}}, "--summary");
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
    const std::string& out = checked.output;
    // Counts the matches of a pattern in the checker's whole output, so an expected 1 also rules
    // out duplicates.
    const auto count = [&](const std::string& pattern) {
        const std::regex expression(pattern);
        return std::distance(std::sregex_iterator(out.begin(), out.end(), expression), std::sregex_iterator());
    };
    EXPECT_EQ(count("CWS version=9 length=\\d+ frames=2\n"), 1) << out;
    // One clip per page, each placed in its own frame.
    EXPECT_EQ(count(" 39 DefineSprite "), 2) << out;
    // The line break and the exact indent of two spaces keep the match to the movie's own frames;
    // each clip has a frame of its own as well.
    EXPECT_EQ(count("\n  \\d+ 1 ShowFrame"), 2) << out;
    EXPECT_EQ(count(" 34 DefineButton "), 1) << out;
    EXPECT_EQ(count(" 76 SymbolClass "), 1) << out;
    EXPECT_EQ(count(" 82 DoAbc "), 1) << out;
    EXPECT_EQ(count(" 87 DefineBinaryData length=10 "), 1) << out;
    EXPECT_EQ(count(" 12 DoAction "), 1) << out;
    // PlayMovie's script runs in the second frame, where it was asked for, not in the first.
    std::vector<int> showFrameOffsets;
    // The first group of each pattern captures the record's offset, which stands for its place in
    // the file.
    const std::regex showFrameRecord("\\n  (\\d+) 1 ShowFrame"), actionRecord("\\n  (\\d+) 12 DoAction ");
    for (auto at = std::sregex_iterator(out.begin(), out.end(), showFrameRecord);
         at != std::sregex_iterator(); ++at) {
        showFrameOffsets.push_back(std::stoi((*at)[1]));
    }
    std::smatch actionAt;
    // Guards the two indexes below as well: without exactly two offsets the test stops here.
    ASSERT_TRUE(std::regex_search(out, actionAt, actionRecord) && showFrameOffsets.size() == 2) << out;
    // Tags between the first and the second ShowFrame belong to the second frame, so the script's
    // offset must lie between theirs.
    EXPECT_GT(std::stoi(actionAt[1]), showFrameOffsets[0]) << out;
    EXPECT_LT(std::stoi(actionAt[1]), showFrameOffsets[1]) << out;
    // The button comes after every character it shows.
    const std::regex buttonRecord("\\n  (\\d+) 34 DefineButton "), hitRecord("\\n  (\\d+) 32 DefineShape length=28 ");
    // The matches point into the checker's output, which has to stay alive and unchanged while
    // they are read.
    std::smatch buttonAt, hitAt;
    ASSERT_TRUE(std::regex_search(out, buttonAt, buttonRecord) && std::regex_search(out, hitAt, hitRecord)) << out;
    EXPECT_GT(std::stoi(buttonAt[1]), std::stoi(hitAt[1])) << out;
    // The hit area: 100 x 50 pixels from the origin, open on its last side.
    EXPECT_EQ(count("outline \\d+ M 0 0 L 2000 0 L 2000 1000 L 0 1000\n"), 1) << out;
    // The pool's order is part of the expectation, with the two names given to framePlayMovie in
    // their places among the script's own words.
    EXPECT_EQ(count("\"pool\":\\[\"nc\",\"NetConnection\",\"connect\",\"ns\",\"NetStream\","
                    "\"setBufferTime\",\"screen\",\"attachVideo\",\"clip.flv\",\"play\"\\]"),
              1)
        << out;

    const auto type = testing_support::runHostTool("file -b " + testing_support::hostPath(path));
    EXPECT_NE(type.output.find("(compressed), version 9"), std::string::npos) << type.output;
    const auto inflated = testing_support::runPython(kInflate, {testing_support::hostPath(path)});
    ASSERT_EQ(inflated.exitCode, 0) << inflated.output;
    std::istringstream lengths(inflated.output);
    // If nothing could be read, both would stay 0 and be equal; the last check then fails, because
    // the exported bytes are not empty.
    size_t header = 0, body = 0;
    lengths >> header >> body;
    // The header's length field counts the file as it is before compression, its eight
    // uncompressed header bytes included.
    EXPECT_EQ(header, body);
    // The uncompressed length exceeds the size of the file, so compression did shorten it.
    EXPECT_GT(header, bytes.size());
}

}  // namespace
