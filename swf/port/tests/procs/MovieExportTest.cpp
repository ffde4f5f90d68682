/*
 * Exports a small movie in both formats and checks the answer, the bytes or file produced, and the
 * state left in the model. The stream tests cover the compress flag, streams that fail part way
 * and handles that are no stream. The YRF tests write into a temporary folder and let the unzip
 * and xmllint tools judge the package. Both routes must also end open fonts and empty the font
 * caches.
 */
#include "ProcsTesting.h"
#include "kiv/inspect/kivhost.h"
#include "kivhandles/Streams.h"
#include "support/HostTool.h"
#include "support/TempDir.h"
#include "swf/SwfFont.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace vantry_testing;

// Supplies one movie that is complete enough to export, so that each test varies only the flag,
// the stream, the fonts or the path.
class MovieExport : public ProcsTest {
protected:
    // A small movie: a frame showing a closed clip of one frame.
    KIVContainer smallMovie() {
        KIVContainer movie = newMovie();
        procs.setFrameDimensions(movie, 100, 50);
        KIVContainer frame = kept(procs.newFrame(movie));
        KIVContainer clip = kept(procs.newMovieClip(movie));
        procs.clipBeginDefinition(clip);
        kept(procs.clipNewFrame(clip));
        procs.clipEndDefinition(clip);
        KIVContainer object = kept(procs.clipNewObject(clip));
        procs.objectSetDepth(object, 1);
        procs.frameShow(frame, object);
        return movie;
    }
};

TEST_F(MovieExport, OnlyTheLowByteOfTheFlagCompresses) {
    KIVContainer movie = smallMovie();
    // 256 is 0x100, whose low byte is 0, so the movie stays plain (FWS); 0x101 has a low byte of 1
    // and is compressed (CWS).
    for (auto [flag, signature] : {std::pair{0, "FWS"}, {256, "FWS"}, {1, "CWS"}, {0x101, "CWS"}}) {
        const std::vector<uint8_t> bytes = exported(movie, flag);
        // Must be fatal, because the next line takes three bytes without checking the length.
        ASSERT_GE(bytes.size(), 8u) << flag;
        EXPECT_EQ(textOf({bytes.begin(), bytes.begin() + 3}), signature) << flag;
    }
    KIVContainer stream = memoryStream();
    EXPECT_EQ(procs.exportMovie(movie, stream, 0), 1);
    // Both export procedures must write the same bytes for the same movie and flag.
    EXPECT_EQ(bytesOf(stream), exported(movie, 0));
}

// A stream that fails after n bytes, for every n short of the whole movie: false every time,
// and no reference left behind (the fixture counts them at the end).
TEST_F(MovieExport, AStreamFailingAnywhereAnswersFalse) {
    KIVContainer movie = smallMovie();
    for (KIVInt32 compress : {0, 1}) {
        // Measured for each mode, since the compressed movie has a different length and the loop
        // must stop one byte short of it.
        const size_t length = exported(movie, compress).size();
        ASSERT_GT(length, 8u);
        for (size_t n = 0; n < length; ++n) {
            KIVContainer stream = KIV_T_MT::NewKIVMemoryStream();
            KIVHost_Test_FailStreamAfter(stream, KIVInt32(n));
            EXPECT_EQ(procs.export2(movie, stream, compress), 0) << n << " bytes, compress " << compress;
            // Released inside the loop, as each length gets a stream of its own.
            release(stream);
        }
    }
    // Exactly the plain movie's length is enough. (A short movie is deflated twice, the second
    // time stored, so a compressed one writes more than it keeps.)
    KIVContainer whole = KIV_T_MT::NewKIVMemoryStream();
    KIVHost_Test_FailStreamAfter(whole, KIVInt32(exported(movie, 0).size()));
    EXPECT_EQ(procs.export2(movie, whole, 0), 1);
    release(whole);
}

TEST_F(MovieExport, AContainerThatIsNoStreamRaisesInvalidContainer) {
    KIVContainer movie = smallMovie();
    // One handle is null and the other is a live container of the wrong kind; both must raise the
    // same error.
    for (KIVContainer notStream : {KIVContainer(nullptr), movie}) {
        try {
            procs.export2(movie, notStream, 0);
            // Reached only when the call returns without raising.
            ADD_FAILURE() << "no error raised";
        } catch (const KIV_T_MT::CKIVError& error) {
            EXPECT_NE(std::string(error.what()).find("invalid container"), std::string::npos) << error.what();
        }
    }
}

// Text drawing leaves fonts open in the caches; every export ends and forgets them.
TEST_F(MovieExport, TwoExportsBothSucceedAndLeaveTheFontCachesEmpty) {
    KIVContainer movie = smallMovie();
    swf::SwfAnimation& model = *movieOf(movie);
    for (int round = 0; round < 2; ++round) {
        swf::SwfFont* font = model.NewFont();
        // The definition is begun but not ended here, so the Closed state checked below must come
        // from the export.
        font->BeginDefinition();
        model.fontCaches[round][font] = font;
        // The round number serves twice: as the index of the cache filled and as the compress
        // flag, so the first export is plain and the second compressed.
        EXPECT_FALSE(exported(movie, round).empty()) << round;
        EXPECT_TRUE(model.fontCaches[0].empty() && model.fontCaches[1].empty()) << round;
        EXPECT_EQ(font->state, swf::SwfDefinition::Closed) << round;
    }
}

class MovieExportToYRF : public MovieExport {
protected:
    // GoogleTest makes a new fixture object for each test, so each one gets its own folder.
    testing_support::TempDir folder{L"yrfexport"};
    KIVAtom pathAtom(const std::filesystem::path& path) {
        // Converts the path to UTF-8. The local string keeps the bytes alive while the atom is
        // made from them.
        const std::u8string text = path.u8string();
        return atom(reinterpret_cast<const char*>(text.c_str()));
    }
};

TEST_F(MovieExportToYRF, WithoutANameOrPathNothingIsWritten) {
    KIVContainer movie = smallMovie();
    const auto path = folder / L"movie.yrf";
    // A missing argument is answered with 0, whereas the unwritable path in the next test raises
    // an error.
    EXPECT_EQ(procs.exportToYRF(movie, nullptr, pathAtom(path)), 0);
    EXPECT_EQ(procs.exportToYRF(movie, atom("DOMDocument.xml"), nullptr), 0);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(MovieExportToYRF, APackageThatCannotBeWrittenRaisesAndLeavesNoFile) {
    KIVContainer movie = smallMovie();
    // The folder in between is not created, so the file cannot be opened for writing.
    const auto path = folder / L"missing" / L"movie.yrf";
    EXPECT_ANY_THROW(procs.exportToYRF(movie, atom("DOMDocument.xml"), pathAtom(path)));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(MovieExportToYRF, ThePackagePassesUnzipAndEveryXmlEntryXmllint) {
    KIVContainer movie = smallMovie();
    swf::SwfFont* font = movieOf(movie)->NewFont();
    font->BeginDefinition();
    // An open font in a cache, to show that this export clears the caches as the stream export
    // does.
    movieOf(movie)->fontCaches[1][font] = font;
    const auto path = folder / L"movie.yrf";
    ASSERT_EQ(procs.exportToYRF(movie, atom("DOMDocument.xml"), pathAtom(path)), 1);
    EXPECT_TRUE(movieOf(movie)->fontCaches[1].empty());
    const std::string package = testing_support::hostPath(path);
    // With -t, unzip reads every entry and checks it against its stored checksum without writing
    // files.
    const auto test = testing_support::runHostTool("unzip -t " + package);
    EXPECT_EQ(test.exitCode, 0) << test.output;
    const auto entries = testing_support::runHostTool("unzip -Z1 " + package);
    ASSERT_EQ(entries.exitCode, 0) << entries.output;
    EXPECT_NE(entries.output.find("DOMDocument.xml"), std::string::npos) << entries.output;
    const std::string unpacked = testing_support::hostPath(folder / L"unpacked");
    // The loop is the last part of the pipeline, so its exit status becomes that of the whole
    // command, and the first entry that xmllint rejects ends it with 1. Each accepted name is
    // echoed because a package without any XML would also end with 0; the check for
    // DOMDocument.xml below catches that.
    const auto xml = testing_support::runHostTool(
        "unzip -q " + package + " -d " + unpacked + " && cd " + unpacked +
        " && find . -name '*.xml' | sort | while read f; do xmllint --noout \"$f\" || exit 1; echo \"$f\"; done");
    EXPECT_EQ(xml.exitCode, 0) << xml.output;
    EXPECT_NE(xml.output.find("DOMDocument.xml"), std::string::npos) << xml.output;
}

}  // namespace
