#include "ProcsTesting.h"
#include "kiv/inspect/kivhost.h"

#include <gtest/gtest.h>

namespace {

using namespace vantry_testing;

using MovieProcedures = ProcsTest;

TEST_F(MovieProcedures, NewMovieCarriesTheModelDefaults) {
    KIVContainer movie = newMovie();
    EXPECT_EQ(procs.getSwfVersion(movie), 8);
    EXPECT_EQ(procs.getFrameCount(movie), 0);
    EXPECT_EQ(movieOf(movie)->jpegQuality, 80);
}

TEST_F(MovieProcedures, SwfVersionCodes) {
    struct Case {
        KIVInt32 code;
        KIVInt32 version;
        KIVInt32 exportFlags;
    };
    for (const Case& c : {Case{100, 4, 1}, Case{101, 101, 6}, Case{102, 7, 6}, Case{103, 7, 6}, Case{9, 9, 6}}) {
        SCOPED_TRACE(c.code);
        KIVContainer movie = newMovie();
        procs.setExportFlags(movie, 6);
        procs.setSwfVersion(movie, c.code);
        EXPECT_EQ(procs.getSwfVersion(movie), c.version);
        EXPECT_EQ(movieOf(movie)->exportFlags, c.exportFlags);
    }
}

// Only the low byte is a quality, and none is above 100.
TEST_F(MovieProcedures, JpegQualityLowByteCappedAt100) {
    KIVContainer movie = newMovie();
    for (auto [given, stored] : {std::pair{300, 44}, {150, 100}, {0, 0}, {100, 100}, {-1, 100}, {0x164, 100}}) {
        procs.setJPEGQuality(movie, given);
        EXPECT_EQ(movieOf(movie)->jpegQuality, stored) << given;
    }
}

TEST_F(MovieProcedures, FrameDimensionsInTwipsAndNoWrapping) {
    KIVContainer movie = newMovie();
    procs.setFrameDimensions(movie, 550, 400);
    EXPECT_EQ(movieOf(movie)->frameWidth, 11000);
    EXPECT_EQ(movieOf(movie)->frameHeight, 8000);
    // Twips beyond 32 bits would wrap; the size stays as it was.
    for (auto [width, height] : {std::pair{200000000, 10}, {10, -200000000}, {0x7FFFFFFF, 1}}) {
        procs.setFrameDimensions(movie, width, height);
        EXPECT_EQ(movieOf(movie)->frameWidth, 11000) << width;
        EXPECT_EQ(movieOf(movie)->frameHeight, 8000) << height;
    }
    procs.setFrameDimensions(movie, -3, 107374182);
    EXPECT_EQ(movieOf(movie)->frameWidth, -60);
    EXPECT_EQ(movieOf(movie)->frameHeight, 2147483640);
}

TEST_F(MovieProcedures, PlainSettingsAreStored) {
    KIVContainer movie = newMovie();
    procs.setCubicCurveTolerance(movie, 0.25);
    procs.setExportFlags(movie, 0x0A);
    procs.setFrameRate(movie, 24.5f);
    procs.setNetworkAccess(movie, 0x100);
    procs.setRasterCompression(movie, 3);
    procs.enableAS3Support(movie);
    procs.setBackgroundColor(movie, 1.0f, 0.0f, 0.5f);
    const swf::SwfAnimation& model = *movieOf(movie);
    EXPECT_EQ(model.cubicTolerance, 0.25);
    EXPECT_EQ(model.exportFlags, 0x0A);
    EXPECT_EQ(model.frameRate, 24.5f);
    EXPECT_FALSE(model.networkAccess);  // only the low byte counts
    EXPECT_EQ(model.rasterCompression, 3);
    EXPECT_TRUE(model.as3Enabled);
    EXPECT_EQ(model.backgroundColor.red, 255);
    EXPECT_EQ(model.backgroundColor.green, 0);
    procs.setNetworkAccess(movie, 0x101);
    EXPECT_TRUE(model.networkAccess);
}

// A handle that holds no movie: null, or a part of a movie.
TEST_F(MovieProcedures, HandlesThatAreNoMovieGiveTheMissingValues) {
    KIVContainer movie = newMovie();
    KIVContainer frame = kept(procs.newFrame(movie));
    for (KIVContainer notMovie : {KIVContainer(nullptr), frame}) {
        EXPECT_EQ(procs.getSwfVersion(notMovie), -1);
        EXPECT_EQ(procs.getFrameCount(notMovie), -1);
        EXPECT_EQ(procs.newFrame(notMovie), nullptr);
        EXPECT_EQ(procs.newMovieClip(notMovie), nullptr);
        EXPECT_EQ(procs.newVideoStream(notMovie), nullptr);
        EXPECT_EQ(procs.newEventSound(notMovie), nullptr);
        EXPECT_EQ(procs.newButton(notMovie), nullptr);
        EXPECT_EQ(procs.getFrame(notMovie, 0), nullptr);
        EXPECT_EQ(procs.export2(notMovie, memoryStream(), 0), 0);
        EXPECT_EQ(procs.exportToYRF(notMovie, atom("DOMDocument.xml"), atom("C:\\never.yrf")), 0);
        procs.setSwfVersion(notMovie, 100);
        procs.setFrameDimensions(notMovie, 1, 1);
    }
    EXPECT_EQ(procs.getSwfVersion(movie), 8);
    EXPECT_EQ(procs.getFrameCount(movie), 1);
    // Every part procedure does nothing for a movie handle or null.
    EXPECT_EQ(procs.clipGetID(movie), 0);
    EXPECT_EQ(procs.clipNewFrame(movie), nullptr);
    EXPECT_EQ(procs.frameNewButton(movie), nullptr);
    EXPECT_EQ(procs.buttonNewObject(nullptr), nullptr);
    EXPECT_EQ(procs.soundEndDefinition(frame), 0);
    procs.objectRotate(movie, 30.0f);
    procs.frameAddSymbol(movie, nullptr, atom("Main"));
    procs.soundObjectSetSoundId(frame, 3);
}

// The host refuses a released container; the refusal reaches the caller and nothing crashes.
TEST_F(MovieProcedures, AReleasedHandleRaisesInvalidContainer) {
    KIVContainer movie = newMovie();
    KIVContainer frame = procs.newFrame(movie);
    release(frame);
    const auto raised = [](auto call) {
        try {
            call();
        } catch (const KIV_T_MT::CKIVError& error) {
            return std::string(error.what());
        }
        return std::string("nothing");
    };
    EXPECT_NE(raised([&] { procs.getFrameCount(frame); }).find("invalid container"), std::string::npos);
    EXPECT_NE(raised([&] { procs.frameAddSymbol(frame, nullptr, nullptr); }).find("invalid container"),
              std::string::npos);
    EXPECT_NE(kivhost_testing::takeProtocolLog().find("released container"), std::string::npos);
    EXPECT_EQ(procs.getFrameCount(movie), 1);
}

TEST_F(MovieProcedures, GetFrameGivesNewContainersOfOneFrameAndNothingPastTheEnd) {
    KIVContainer movie = newMovie();
    KIVContainer first = kept(procs.newFrame(movie));
    kept(procs.newFrame(movie));
    KIVContainer once = kept(procs.getFrame(movie, 0));
    KIVContainer twice = kept(procs.getFrame(movie, 0));
    EXPECT_NE(once, twice);
    EXPECT_EQ(model<vantry::VantryFrameKIVImpl>(once), model<vantry::VantryFrameKIVImpl>(first));
    EXPECT_EQ(model<vantry::VantryFrameKIVImpl>(twice), model<vantry::VantryFrameKIVImpl>(first));
    EXPECT_EQ(procs.getFrame(movie, 2), nullptr);
    EXPECT_EQ(procs.getFrame(movie, 0xFFFFFFFFu), nullptr);
    EXPECT_EQ(procs.getFrame(newMovie(), 0), nullptr);

    // The frame belongs to the movie, not to its containers.
    KIVContainer third = procs.newFrame(movie);
    swf::SwfFrame* thirdFrame = model<vantry::VantryFrameKIVImpl>(third);
    release(third);
    EXPECT_EQ(procs.getFrameCount(movie), 3);
    EXPECT_EQ(model<vantry::VantryFrameKIVImpl>(kept(procs.getFrame(movie, 2))), thirdFrame);
}

// The movie's frames may make characters of their own; a clip's may not.
TEST_F(MovieProcedures, ClipFramesAreClosedForDefinitionsMovieFramesOpen) {
    KIVContainer movie = newMovie();
    KIVContainer clip = kept(procs.newMovieClip(movie));
    KIVContainer clipFrame = kept(procs.clipNewFrame(clip));
    KIVContainer movieFrame = kept(procs.newFrame(movie));
    EXPECT_FALSE(model<vantry::VantryFrameKIVImpl>(clipFrame)->openForDefinitions());
    EXPECT_TRUE(model<vantry::VantryFrameKIVImpl>(movieFrame)->openForDefinitions());
    EXPECT_EQ(procs.frameNewButton(clipFrame), nullptr);
    EXPECT_NE(kept(procs.frameNewButton(movieFrame)), nullptr);
    EXPECT_EQ(procs.getFrameCount(movie), 1);
}

}  // namespace
