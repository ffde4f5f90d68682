/*
 * Checks the procedures that act on a whole movie: making it, storing its settings, and handing
 * out its frames and other parts. Setters are called through handles and their effect is read from
 * the model. A large share covers refusals: a null handle or one of another kind gives a missing
 * value and changes nothing, while a released handle raises an error. Other tests make the host
 * fail on purpose, or show that frames belong to the movie and outlive the containers that name
 * them.
 */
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

// A movie whose wrapper or container the host cannot make is reported and goes at once.
TEST_F(MovieProcedures, AFailedNewMovieIsReportedAndLeavesNothing) {
    // Two separate steps of making a movie are made to fail in turn, the allocation and the string
    // atom.
    for (KIVHostFailPoint point : {KIVHostFailAlloc, KIVHostFailNewStringAtom}) {
        // Cleared on each pass, so the text found below comes from this failure and not from the
        // previous one.
        KIVHost_Test_ClearLog(KIVHostReportLog);
        KIVHost_Test_FailNth(point, 1);
        // The procedure turns the failure into null and a report, while Wrap, called directly
        // below, lets std::bad_alloc through.
        EXPECT_EQ(procs.newMovie(), nullptr) << point;
        EXPECT_NE(kivhost_testing::hostLog(KIVHostReportLog), "") << point;
    }
    int deleted = 0;
    KIVHost_Test_FailNth(KIVHostFailAlloc, 1);
    // Wrap owns the movie from the moment it is called and deletes it even when it throws, so the
    // test must not delete it as well. The counter reaches 1 here and 2 after the second failure.
    EXPECT_THROW(vantry::VantryAnimationKIVImpl::Wrap(new WatchedMovie(deleted)), std::bad_alloc);
    EXPECT_EQ(deleted, 1);
    KIVHost_Test_FailNth(KIVHostFailNewStringAtom, 1);
    EXPECT_THROW(vantry::VantryAnimationKIVImpl::Wrap(new WatchedMovie(deleted)), std::bad_alloc);
    EXPECT_EQ(deleted, 2);
}

TEST_F(MovieProcedures, SwfVersionCodes) {
    struct Case {
        KIVInt32 code;
        KIVInt32 version;
        KIVInt32 exportFlags;
    };
    // Code 100 becomes version 4, and 102 and 103 become 7; 101 and 9 are stored as they are. Only
    // code 100 also replaces the export flags, with 1.
    for (const Case& c : {Case{100, 4, 1}, Case{101, 101, 6}, Case{102, 7, 6}, Case{103, 7, 6}, Case{9, 9, 6}}) {
        SCOPED_TRACE(c.code);
        KIVContainer movie = newMovie();
        // Set before the version, so that a replaced value can be told from one left alone.
        procs.setExportFlags(movie, 6);
        procs.setSwfVersion(movie, c.code);
        EXPECT_EQ(procs.getSwfVersion(movie), c.version);
        EXPECT_EQ(movieOf(movie)->exportFlags, c.exportFlags);
    }
}

// Only the low byte is a quality, and none is above 100.
TEST_F(MovieProcedures, JpegQualityLowByteCappedAt100) {
    KIVContainer movie = newMovie();
    // 300 less 256 leaves 44. The low byte of -1 is 255, which is cut to 100, and 0x164 has the
    // low byte 0x64, which is exactly 100.
    for (auto [given, stored] : {std::pair{300, 44}, {150, 100}, {0, 0}, {100, 100}, {-1, 100}, {0x164, 100}}) {
        procs.setJPEGQuality(movie, given);
        EXPECT_EQ(movieOf(movie)->jpegQuality, stored) << given;
    }
}

TEST_F(MovieProcedures, FrameDimensionsInTwipsAndNoWrapping) {
    KIVContainer movie = newMovie();
    // A unit is 20 twips, so 550 by 400 becomes 11000 by 8000.
    procs.setFrameDimensions(movie, 550, 400);
    EXPECT_EQ(movieOf(movie)->frameWidth, 11000);
    EXPECT_EQ(movieOf(movie)->frameHeight, 8000);
    // Twips beyond 32 bits would wrap; the size stays as it was.
    for (auto [width, height] : {std::pair{200000000, 10}, {10, -200000000}, {0x7FFFFFFF, 1}}) {
        procs.setFrameDimensions(movie, width, height);
        EXPECT_EQ(movieOf(movie)->frameWidth, 11000) << width;
        EXPECT_EQ(movieOf(movie)->frameHeight, 8000) << height;
    }
    // 107374182 is the largest size accepted: times 20 it gives 2147483640, just under the limit
    // of 2147483647, and one more unit would pass it. Negative sizes are allowed while they fit.
    procs.setFrameDimensions(movie, -3, 107374182);
    EXPECT_EQ(movieOf(movie)->frameWidth, -60);
    EXPECT_EQ(movieOf(movie)->frameHeight, 2147483640);
}

TEST_F(MovieProcedures, PlainSettingsAreStored) {
    KIVContainer movie = newMovie();
    procs.setCubicCurveTolerance(movie, 0.25);
    procs.setExportFlags(movie, 0x0A);
    procs.setFrameRate(movie, 24.5f);
    // 0x100 has a low byte of 0 and so counts as off; 0x101 further down counts as on.
    procs.setNetworkAccess(movie, 0x100);
    procs.setRasterCompression(movie, 3);
    procs.enableAS3Support(movie);
    procs.setBackgroundColor(movie, 1.0f, 0.0f, 0.5f);
    // Refers to the live model, so the last check sees the network setting made after this line.
    const swf::SwfAnimation& model = *movieOf(movie);
    EXPECT_EQ(model.cubicTolerance, 0.25);
    EXPECT_EQ(model.exportFlags, 0x0A);
    EXPECT_EQ(model.frameRate, 24.5f);
    EXPECT_FALSE(model.networkAccess);  // only the low byte counts
    EXPECT_EQ(model.rasterCompression, 3);
    EXPECT_TRUE(model.as3Enabled);
    // Colour parts are given from 0 to 1 and stored from 0 to 255.
    EXPECT_EQ(model.backgroundColor.red, 255);
    EXPECT_EQ(model.backgroundColor.green, 0);
    procs.setNetworkAccess(movie, 0x101);
    EXPECT_TRUE(model.networkAccess);
}

// A handle that holds no movie: null, or a part of a movie.
TEST_F(MovieProcedures, HandlesThatAreNoMovieGiveTheMissingValues) {
    KIVContainer movie = newMovie();
    KIVContainer frame = kept(procs.newFrame(movie));
    // The missing value depends on what the procedure returns: -1 for a version or a count, null
    // for a new part, 0 for an export.
    for (KIVContainer notMovie : {KIVContainer(nullptr), frame}) {
        EXPECT_EQ(procs.getSwfVersion(notMovie), -1);
        EXPECT_EQ(procs.getFrameCount(notMovie), -1);
        EXPECT_EQ(procs.newFrame(notMovie), nullptr);
        EXPECT_EQ(procs.newMovieClip(notMovie), nullptr);
        EXPECT_EQ(procs.newVideoStream(notMovie), nullptr);
        EXPECT_EQ(procs.newEventSound(notMovie), nullptr);
        EXPECT_EQ(procs.newButton(notMovie), nullptr);
        EXPECT_EQ(procs.getFrame(notMovie, 0), nullptr);
        // The stream is a real one, so the 0 comes from the handle that is no movie.
        EXPECT_EQ(procs.export2(notMovie, memoryStream(), 0), 0);
        EXPECT_EQ(procs.exportToYRF(notMovie, atom("DOMDocument.xml"), atom("C:\\never.yrf")), 0);
        // Setters return nothing, so their refusal shows only in the real movie below: it still
        // has version 8, where code 100 would have made it 4.
        procs.setSwfVersion(notMovie, 100);
        procs.setFrameDimensions(notMovie, 1, 1);
    }
    EXPECT_EQ(procs.getSwfVersion(movie), 8);
    // The one frame is the one made at the start; the refused calls added none.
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

// Every part procedure given null, or a handle of another kind, as its own object: nothing
// happens and the missing value comes back.
TEST_F(MovieProcedures, EveryPartProcedureIgnoresHandlesOfOtherKinds) {
    KIVContainer movie = newMovie();
    KIVContainer frame = kept(procs.newFrame(movie));
    KIVContainer clip = kept(procs.newMovieClip(movie));
    KIVContainer object = kept(procs.clipNewObject(clip));
    KIVContainer sound = kept(procs.newEventSound(movie));
    KIVContainer played = kept(procs.soundNewSoundObject(sound));
    KIV_T_MT::KIVSharedBufferRef bytes = buffer({1, 2, 3});
    const float matrix[6] = {1, 0, 0, 1, 0, 0};
    // Counted after the clip and the sound exist, so that any character made by a call that should
    // be refused changes the number.
    const size_t characters = movieOf(movie)->characters().size();
    // Each stranger is no frame, clip, video stream, object, button, sound or sound object.
    const struct {
        // A flag marks the group of procedures for which the handle is the right kind, and the
        // loop skips that group. Video streams and buttons have no flag because no handle in the
        // table is one, so their procedures run for all seven.
        KIVContainer handle;
        bool isClip, isObject, isSound, isSoundObject, isFrame;
    } strangers[] = {{nullptr, false, false, false, false, false},
                     {movie, false, false, false, false, false},
                     {clip, true, false, false, false, false},
                     {object, false, true, false, false, false},
                     {played, false, false, false, true, false},
                     {frame, false, false, false, false, true},
                     {sound, false, false, true, false, false}};
    for (const auto& s : strangers) {
        KIVContainer h = s.handle;
        if (!s.isFrame) {
            // The other arguments are valid, so a refusal can only come from the first handle.
            procs.frameShow(h, object);
            procs.frameUpdate(h, object);
            procs.frameRemove(h, object);
            EXPECT_EQ(procs.frameNewButton(h), nullptr);
            procs.framePlayMovie(h, atom("v"), atom("a.flv"));
            procs.frameStartSound(h, played);
            procs.frameStopSound(h, played);
            procs.frameAddABC(h, bytes.handle());
            procs.frameAddSymbol(h, nullptr, atom("C"));
            procs.frameAddBinaryData(h, bytes.handle(), atom("D"));
        }
        if (!s.isClip) {
            EXPECT_EQ(procs.clipNewFrame(h), nullptr);
            EXPECT_EQ(procs.clipNewObject(h), nullptr);
            procs.clipBeginDefinition(h);
            EXPECT_EQ(procs.clipEndDefinition(h), 0);
            EXPECT_EQ(procs.clipGetID(h), 0);
        }
        EXPECT_EQ(procs.videoNewObject(h), nullptr);
        procs.videoBeginDefinition(h);
        EXPECT_EQ(procs.videoEndDefinition(h), 0);
        procs.videoSetDimensions(h, 1, 1);
        if (!s.isObject) {
            procs.objectRotate(h, 1.0f);
            procs.objectSkew(h, 1.0f, 1.0f);
            procs.objectScale(h, 2.0f, 2.0f);
            procs.objectSetDepth(h, 3);
            procs.objectTranslate(h, 1.0f, 1.0f);
            procs.objectSetMatrix(h, matrix);
            procs.objectSetName(h, atom("n"));
        }
        EXPECT_EQ(procs.buttonNewObject(h), nullptr);
        procs.buttonBeginDefinition(h);
        EXPECT_EQ(procs.buttonEndDefinition(h), 0);
        procs.buttonSetDownMovie(h, clip);
        procs.buttonSetOverMovie(h, clip);
        procs.buttonSetUpMovie(h, clip);
        // The movie argument is real, so if the button handle were accepted a shape would be added
        // and the count of characters would change.
        procs.buttonSetHitArea(h, movie, 0, 0, 1, 1);
        if (!s.isSound) {
            EXPECT_EQ(procs.soundNewSoundObject(h), nullptr);
            procs.soundBeginDefinition(h);
            EXPECT_EQ(procs.soundEndDefinition(h), 0);
            procs.soundSetSoundData(h, bytes.handle());
            procs.soundSetSampleCount(h, 1);
            procs.soundSetSoundFormat(h, 1);
            procs.soundSetSoundRate(h, 1);
            procs.soundSetSoundSize(h, 1);
            procs.soundSetSoundType(h, 1);
        }
        if (!s.isSoundObject) procs.soundObjectSetSoundId(h, 9);
        // The second handles of a frame: strangers in place of the object or sound object.
        if (!s.isObject) procs.frameShow(frame, h);
        if (!s.isSoundObject) procs.frameStartSound(frame, h);
    }
    swf::SwfFrame& frameModel = *model<vantry::VantryFrameKIVImpl>(frame);
    // The frame was a valid target only for the calls with a wrong second handle, so an empty tag
    // list shows that those were refused as well.
    EXPECT_TRUE(frameModel.tags().empty());
    EXPECT_TRUE(frameModel.abcBlocks().empty());
    EXPECT_EQ(movieOf(movie)->characters().size(), characters);
    // The object was skipped for its own procedures, so an unset flag and an empty name show that
    // no call meant for another handle reached it.
    EXPECT_EQ(model<vantry::VantryObjectKIVImpl>(object)->stateFlags & swf::SwfObject::kChanged, 0u);
    EXPECT_EQ(model<vantry::VantryObjectKIVImpl>(object)->name, "");
    // A new sound object starts with the id of its sound, and the 9 passed to the other handles
    // must not have replaced it.
    EXPECT_EQ(model<vantry::VantrySoundObjectKIVImpl>(played)->soundId,
              model<vantry::VantryEventSoundKIVImpl>(sound)->characterId);
    EXPECT_EQ(model<vantry::VantryEventSoundKIVImpl>(sound)->format, 0);
}

// The host refuses a released container; the refusal reaches the caller and nothing crashes.
TEST_F(MovieProcedures, AReleasedHandleRaisesInvalidContainer) {
    KIVContainer movie = newMovie();
    // Not passed to kept, because the test releases this handle itself on the next line.
    KIVContainer frame = procs.newFrame(movie);
    release(frame);
    // Returns the message of the error raised, or "nothing" when the call returns normally, which
    // then fails the search for "invalid container".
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
    // Releasing the container did not remove the frame from the movie.
    EXPECT_EQ(procs.getFrameCount(movie), 1);
}

TEST_F(MovieProcedures, GetFrameGivesNewContainersOfOneFrameAndNothingPastTheEnd) {
    KIVContainer movie = newMovie();
    KIVContainer first = kept(procs.newFrame(movie));
    kept(procs.newFrame(movie));
    KIVContainer once = kept(procs.getFrame(movie, 0));
    KIVContainer twice = kept(procs.getFrame(movie, 0));
    // Each call makes a container of its own, though both lead to the same frame as the first
    // handle.
    EXPECT_NE(once, twice);
    EXPECT_EQ(model<vantry::VantryFrameKIVImpl>(once), model<vantry::VantryFrameKIVImpl>(first));
    EXPECT_EQ(model<vantry::VantryFrameKIVImpl>(twice), model<vantry::VantryFrameKIVImpl>(first));
    // The movie has frames 0 and 1, so 2 is the first index past the end. The largest unsigned
    // index must be refused too, not read as -1, and an empty movie has no frame 0.
    EXPECT_EQ(procs.getFrame(movie, 2), nullptr);
    EXPECT_EQ(procs.getFrame(movie, 0xFFFFFFFFu), nullptr);
    EXPECT_EQ(procs.getFrame(newMovie(), 0), nullptr);

    // The frame belongs to the movie, not to its containers.
    KIVContainer third = procs.newFrame(movie);
    // Taken before the release and compared afterwards, which proves that the movie hands out the
    // same frame and not a new one.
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
    // A frame closed for definitions answers null, while the same call on the movie's frame gives
    // a button.
    EXPECT_EQ(procs.frameNewButton(clipFrame), nullptr);
    EXPECT_NE(kept(procs.frameNewButton(movieFrame)), nullptr);
    // A clip's frame is not counted among the movie's frames, so two frames made leave a count of
    // 1.
    EXPECT_EQ(procs.getFrameCount(movie), 1);
}

}  // namespace
