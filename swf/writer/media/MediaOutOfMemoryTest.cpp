// Sounds and video streams with the n-th allocation failing, for every n until they run through
// (this program's allocation functions are replaced, see FailingAllocation.h).
#include "FailingAllocation.h"
#include "SwfTesting.h"
#include "swf/DefineSoundTag.h"
#include "swf/SwfAnimation.h"
#include "swf/SwfEventSound.h"
#include "swf/SwfVideoStream.h"

#include <gtest/gtest.h>

namespace swf {
namespace {

using testing::failEachAllocation;
using testing::failEachWrite;

// Each step pairs an action with a condition that must hold after every failed attempt: nothing
// half made may stay behind. The run that finally succeeds leaves its result in the movie, and the
// next step builds on it.
TEST(MediaOutOfMemory, SoundsVideoAndSoundStartsAreMadeWholeOrNotAtAll) {
    SwfAnimation movie;
    const size_t characters = movie.characters().size();
    EXPECT_GT(failEachAllocation([&] { movie.NewEventSound(); },
                                 [&] { return movie.characters().size() == characters; }),
              1);
    // The count is one higher because the sound from the step above is now in the movie.
    EXPECT_GT(failEachAllocation([&] { movie.NewVideoStream(); },
                                 [&] { return movie.characters().size() == characters + 1; }),
              1);
    auto& sound = static_cast<SwfEventSound&>(*movie.characters()[0]);
    sound.BeginDefinition();
    const uint8_t first[] = {1, 2, 3};
    sound.SetSoundData(first, sizeof first);
    const uint8_t second[] = {4, 5, 6, 7};
    // The old three bytes must survive each failure. The new data has a different length, so the
    // size check below shows that the last run did replace them.
    EXPECT_GT(failEachAllocation(
                  [&] { sound.SetSoundData(second, sizeof second); },
                  [&] { return sound.soundTag()->sampleData == std::vector<uint8_t>(first, first + 3); }),
              0);
    EXPECT_EQ(sound.soundTag()->sampleData.size(), 4u);
    SwfSoundObject* object = nullptr;
    // The pointer is assigned only when the call returns, so after the loop it holds the object
    // from the successful run.
    EXPECT_GT(failEachAllocation([&] { object = sound.NewSoundObject(); },
                                 [&] { return sound.soundObjects().empty(); }),
              0);
    EXPECT_GT(failEachAllocation([&] { object->AddEnvelopePoint(10, 1, 2); },
                                 [&] { return object->envelope.empty(); }),
              0);
    sound.EndDefinition();
    SwfFrame& frame = *movie.NewFrame(true);
    EXPECT_GT(failEachAllocation([&] { frame.StartSound(*object); }, [&] { return frame.tags().empty(); }),
              1);
    EXPECT_EQ(frame.tags().size(), 1u);
    // Writing the finished movie is put through the same failures as building it.
    EXPECT_GT(failEachWrite(movie), 3);
}

}  // namespace
}  // namespace swf
