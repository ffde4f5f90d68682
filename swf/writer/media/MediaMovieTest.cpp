/*
 * Builds whole movies with sounds, sound starts and video streams, writes them, and compares what
 * two readers find in the file with what was set: checkMediaMovies and a small tag walker run in
 * Python. Other tests expect the write to fail, either because a sound's definition is still open
 * or because a value is too wide for its field. The movie is built in the order its classes
 * expect: begin a definition, set its values, make the sound objects, end the definition, then use
 * them in frames.
 */
#include "MediaCheck.h"
#include "SwfTesting.h"
#include "support/Python.h"
#include "support/TempDir.h"
#include "support/ThrownCode.h"
#include "swf/DefineSoundTag.h"
#include "swf/SwfAnimation.h"
#include "swf/SwfEventSound.h"
#include "swf/SwfException.h"
#include "swf/SwfVideoStream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace swf {
namespace {

using testing::checkMediaMovies;
using testing_support::thrownCode;

// A second reader of the sound and video tags, with Python's struct: walks the tag headers of a
// movie and prints "sound <id> <format> <rate> <size> <type> <samples> <data bytes>", "start <id>
// <info byte>" and "video <id> <frames> <width> <height> <flag byte> <codec>".
constexpr const char* kTagReader = R"(
import struct, sys
data = open(sys.argv[1], 'rb').read()
bits = data[8] >> 3
at = 8 + (5 + 4 * bits + 7) // 8 + 4
while at < len(data):
    head, = struct.unpack_from('<H', data, at)
    code, length = head >> 6, head & 0x3F
    at += 2
    if length == 0x3F:
        length, = struct.unpack_from('<I', data, at)
        at += 4
    body = data[at:at + length]
    if code == 14:
        ident, flags, samples = struct.unpack_from('<HBI', body)
        print('sound', ident, flags >> 4, (flags >> 2) & 3, (flags >> 1) & 1, flags & 1, samples, len(body) - 7)
    elif code == 15:
        print('start', struct.unpack_from('<H', body)[0], body[2])
    elif code == 60:
        print('video', *struct.unpack_from('<HHHHBB', body))
    at += length
)";

// A sound of eight 16-bit stereo samples at 44 kHz, uncompressed little-endian.
SwfEventSound& pcmSound(SwfAnimation& movie) {
    // The definition is left open on return, so a test can still change the sound; the caller must
    // call EndDefinition before the movie is written.
    SwfEventSound& sound = *movie.NewEventSound();
    sound.BeginDefinition();
    sound.SetSoundFormat(3);
    sound.SetSoundRate(3);
    sound.SetSoundSize(1);
    sound.SetSoundType(1);
    // One sample here is a left and right pair of 16-bit values, so two of them take 2 x 4 = 8
    // bytes, the length of the array.
    sound.SetSampleCount(2);
    const uint8_t samples[] = {1, 0, 2, 0, 3, 0, 4, 0};
    sound.SetSoundData(samples, sizeof samples);
    return sound;
}

// One sound is started with every option set and stopped a frame later, next to one video stream
// with all its values and one with none. Both readers must agree on the result.
TEST(MediaMovie, SoundsStartAndStopAndVideoStreamsAreDefinedAsTheCheckerReadsThem) {
    SwfAnimation movie;
    SwfEventSound& sound = pcmSound(movie);
    SwfSoundObject& start = *sound.NewSoundObject();
    start.SetInPoint(100);
    start.SetOutPoint(200);
    start.SetLoopCount(3);
    start.AddEnvelopePoint(0, 32768, 0);
    start.AddEnvelopePoint(44100, 0, 32768);
    SwfSoundObject& stop = *sound.NewSoundObject();
    // Data given after a sound object was made still belongs to the sound it names.
    const uint8_t replaced[] = {9, 0, 9, 0};
    // The four bytes replace the earlier eight, and the count goes down to 1 to match. Nothing
    // derives the count from the data, so both have to be set.
    sound.SetSoundData(replaced, sizeof replaced);
    sound.SetSampleCount(1);
    sound.EndDefinition();
    EXPECT_EQ(stop.soundId, sound.characterId);

    SwfVideoStream& video = *movie.NewVideoStream();
    video.BeginDefinition();
    video.SetDimensions(320, 240);
    video.frameCount = 12;
    video.deblocking = 2;
    video.smoothing = 1;
    video.codecId = 2;
    video.EndDefinition();
    // No value is set on this stream, which shows that the defaults are written as zeros and that
    // a stream without dimensions is still accepted.
    SwfVideoStream& unsized = *movie.NewVideoStream();
    unsized.BeginDefinition();
    unsized.EndDefinition();
    SwfObject& placed = *video.NewObject();
    placed.SetDepth(1);

    SwfFrame& first = *movie.NewFrame(true);
    first.StartSound(start);
    first.ShowObject(placed, 0, false);
    // The stop goes into a second frame, so its tag follows the start's in the file and the
    // expected lines can rely on that order.
    movie.NewFrame(true)->StopSound(stop);

    // A sound has no place on the display list, so asking it for a placeable object gives null,
    // unlike the video stream above.
    EXPECT_EQ(sound.NewObject(), nullptr);
    const auto check = checkMediaMovies({&movie});
    ASSERT_EQ(check.exitCode, 0) << check.output;
    const auto& decoded = check.movies.at(0);
    const std::string id = std::to_string(sound.characterId);

    testing_support::TempDir folder(L"swfsound");
    const auto path = folder / L"sound.swf";
    testing::writeFile(path, testing::writtenMovie(movie));
    const auto read = testing_support::runPython(kTagReader, {testing_support::hostPath(path)});
    EXPECT_EQ(read.exitCode, 0) << read.output;
    const std::string videoIds[] = {std::to_string(video.characterId), std::to_string(unsized.characterId)};
    // Definitions come before the frames' tags, hence sound, video, video, start, start. The first
    // info byte is 31 = 16 (no multiple) + 8 (envelope) + 4 (loops) + 2 (out point) + 1 (in
    // point); the second is 32, the stop flag alone. The video's flag byte 5 is deblocking 2
    // shifted left by one, plus smoothing 1.
    EXPECT_EQ(read.output, "sound " + id + " 3 3 1 1 1 4\nvideo " + videoIds[0] + " 12 320 240 5 2\nvideo " +
                               videoIds[1] + " 0 0 0 0 0\nstart " + id + " 31\nstart " + id + " 32\n");
    EXPECT_EQ(decoded.linesStarting("sound"),
              std::vector<std::string>{"sound " + id +
                                       " format 3 rate 3 size 1 type 1 hz 44000 samples 1 data 09000900"});
    EXPECT_EQ(decoded.linesStarting("startsound"),
              (std::vector<std::string>{
                  "startsound " + id +
                      " nomultiple 1 stop 0 in 100 out 200 loops 3 envelope 0:32768:0 44100:0:32768",
                  "startsound " + id + " nomultiple 0 stop 1 in - out - loops - envelope -"}));
    EXPECT_EQ(decoded.linesStarting("video"),
              (std::vector<std::string>{"video " + std::to_string(video.characterId) +
                                            " frames 12 size 320 240 deblocking 2 smoothing 1 codec 2",
                                        "video " + std::to_string(unsized.characterId) +
                                            " frames 0 size 0 0 deblocking 0 smoothing 0 codec 0"}));
}

// An open definition is found when the movie is written, not when the frame starts the sound. The
// error names the sound as its source, so a caller can tell which character to end.
TEST(MediaMovie, StartingASoundTheFileDoesNotDefineFailsTheWrite) {
    SwfAnimation movie;
    SwfEventSound& sound = *movie.NewEventSound();
    sound.BeginDefinition();
    movie.NewFrame(true)->StartSound(*sound.NewSoundObject());
    try {
        testing::writtenMovie(movie);
        FAIL() << "written";
    } catch (const SwfException& error) {
        EXPECT_EQ(error.code(), SwfErrorCode::DefinitionStillOpen);
        EXPECT_EQ(error.source(), &sound);
    }
    // Ending the definition is enough to make the same movie writable, so the failed write left
    // nothing behind that blocks another try.
    sound.EndDefinition();
    EXPECT_FALSE(thrownCode<SwfException>([&] { testing::writtenMovie(movie); }));
}

// The setters take any value and the write is what refuses it: only the write is wrapped in
// thrownCode, so an exception from a setter would fail the test.
TEST(MediaMovie, SoundAndVideoValuesBeyondTheirFieldsFailTheWrite) {
    struct Case {
        const char* what;
        void (*spoil)(SwfEventSound&, SwfVideoStream&, SwfSoundObject&);
    };
    // Most cases sit just past a limit: format has 4 bits, so 16 is the first value too large, and
    // rate has 2 bits, so 4 is. The negative ones show that a value below zero is refused rather
    // than wrapped round.
    const Case cases[] = {
        {"sound format 16", [](SwfEventSound& s, SwfVideoStream&, SwfSoundObject&) { s.SetSoundFormat(16); }},
        {"sound rate 4", [](SwfEventSound& s, SwfVideoStream&, SwfSoundObject&) { s.SetSoundRate(4); }},
        {"sound size -1", [](SwfEventSound& s, SwfVideoStream&, SwfSoundObject&) { s.SetSoundSize(-1); }},
        {"sound type 2", [](SwfEventSound& s, SwfVideoStream&, SwfSoundObject&) { s.SetSoundType(2); }},
        {"negative sample count",
         [](SwfEventSound& s, SwfVideoStream&, SwfSoundObject&) { s.SetSampleCount(-5); }},
        {"video width 65536",
         [](SwfEventSound&, SwfVideoStream& v, SwfSoundObject&) { v.SetDimensions(65536, 1); }},
        {"video codec -1", [](SwfEventSound&, SwfVideoStream& v, SwfSoundObject&) { v.codecId = -1; }},
        {"loop count 70000",
         [](SwfEventSound&, SwfVideoStream&, SwfSoundObject& o) { o.SetLoopCount(70000); }},
    };
    for (const auto& c : cases) {
        // Each case gets a movie of its own that differs from a valid one in a single value, so
        // the failure can only come from that value.
        SwfAnimation movie;
        SwfEventSound& sound = pcmSound(movie);
        SwfSoundObject& object = *sound.NewSoundObject();
        SwfVideoStream& video = *movie.NewVideoStream();
        video.BeginDefinition();
        c.spoil(sound, video, object);
        sound.EndDefinition();
        video.EndDefinition();
        movie.NewFrame(true)->StartSound(object);
        EXPECT_EQ(thrownCode<SwfException>([&] { testing::writtenMovie(movie); }),
                  SwfErrorCode::LimitExceeded)
            << c.what;
    }

    SwfAnimation movie;
    // This object is made directly with an id no 16-bit field can hold. StartSound refuses it at
    // once, before a tag is added, so the frame stays empty.
    SwfSoundObject stray(70000);
    SwfFrame& frame = *movie.NewFrame(true);
    EXPECT_EQ(thrownCode<SwfException>([&] { frame.StartSound(stray); }), SwfErrorCode::LimitExceeded);
    EXPECT_TRUE(frame.tags().empty());
}

}  // namespace
}  // namespace swf
