/*
 * Checks the bytes of single sound and video tags, without a movie around them. Records are filled
 * field by field, written into memory and compared with hex strings worked out by hand; multi-byte
 * values are little-endian and bit fields fill a byte from the top. The last test turns to values
 * that do not fit and expects measuring the tag to fail with LimitExceeded.
 */
#include "SwfTesting.h"
#include "support/ThrownCode.h"
#include "swf/DefineSoundTag.h"
#include "swf/DefineVideoStreamTag.h"
#include "swf/NewSwfTag.h"
#include "swf/SoundStreamTags.h"
#include "swf/StartSoundTag.h"
#include "swf/SwfBitWriter.h"
#include "swf/SwfException.h"
#include "swf/TagWriting.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace swf {
namespace {

using testing::Bytes;
using testing::hexBytes;
using testing_support::thrownCode;

// Gives the bytes of Write alone, without a tag header, so it serves for plain records such as
// TagSoundInfo as well as for tags.
template <typename Record>
Bytes body(Record& record) {
    return testing::writtenBits([&](SwfBitWriter& writer) { record.Write(writer); });
}

// The first byte holds the sync flags in its upper half and the info flags in its lower half; an
// optional value follows only when its flag is set.
TEST(MediaSoundTags, SoundInfoWritesWhatItsFlagsSay) {
    struct Case {
        const char* what;
        std::function<void(TagSoundInfo&)> fill;
        std::string bytes;
    };
    const Case cases[] = {
        {"nothing", [](TagSoundInfo&) {}, "00"},
        {"stop only", [](TagSoundInfo& info) { info.syncFlags = TagSoundInfo::kSyncStop; }, "20"},
        {"no multiple, in and out points",
         [](TagSoundInfo& info) {
             // 0x10 for no multiple, 0x02 for the out point and 0x01 for the in point make 0x13.
             // The in point is written first.
             info.syncFlags = TagSoundInfo::kSyncNoMultiple;
             info.infoFlags = TagSoundInfo::kHasInPoint | TagSoundInfo::kHasOutPoint;
             info.inPoint = 0x10;
             info.outPoint = 0x01020304;
         },
         "13 10 00 00 00 04 03 02 01"},
        {"loops",
         [](TagSoundInfo& info) {
             info.infoFlags = TagSoundInfo::kHasLoops;
             info.loopCount = 65535;
         },
         "04 FF FF"},
        {"two envelope points",
         [](TagSoundInfo& info) {
             // AddTo also sets the envelope flag, 0x08, which nothing else here does. A one-byte
             // count of 2 follows, then eight bytes a point: 44100 is 0xAC44, written 44 AC 00 00,
             // and the level 32768 is written 00 80.
             TagSoundEnvelope(44100, 32768, 0).AddTo(info);
             TagSoundEnvelope(88200, 0, 32768).AddTo(info);
         },
         "08 02 44 AC 00 00 00 80 00 00 88 58 01 00 00 00 00 80"},
    };
    for (const auto& c : cases) {
        TagSoundInfo info;
        c.fill(info);
        EXPECT_EQ(body(info), hexBytes(c.bytes)) << c.what;
    }
}

TEST(MediaSoundTags, StartSoundWritesTheSoundIdAndItsInfo) {
    auto tag = NewSwfTagAs<StartSoundTag>(SwfTagCode::StartSound);
    ASSERT_NE(tag, nullptr);
    tag->characterId = 0x0203;
    tag->soundInfo.syncFlags = TagSoundInfo::kSyncStop;
    // The header packs code and length into 16 bits: 15 x 64 + 3 = 0x03C3, written C3 03. The id
    // and the info byte 0x20 follow.
    EXPECT_EQ(testing::tagBytes(*tag), hexBytes("C3 03 03 02 20"));
    EXPECT_EQ(tag->Category(), TagCategory::Control);
    std::vector<uint16_t> named;
    // The tag reports the sound it starts, the id a writer needs to know was defined.
    tag->AddReferencedIds(named);
    EXPECT_EQ(named, std::vector<uint16_t>{0x0203});
}

TEST(MediaSoundTags, DefineSoundPacksItsFormat) {
    auto tag = NewSwfTagAs<DefineSoundTag>(SwfTagCode::DefineSound);
    tag->characterId = 9;
    tag->soundFormat = 3;
    tag->soundRate = 2;
    tag->soundSize = 1;
    tag->soundType = 0;
    tag->sampleCount = 4;
    const uint8_t samples[] = {1, 2, 3, 4, 5, 6, 7, 8};
    tag->SetSampleData(samples, sizeof samples);
    EXPECT_EQ(body(*tag), hexBytes("09 00 3A 04 00 00 00 01 02 03 04 05 06 07 08"));
    // A shorter block replaces the old bytes whole, while the sample count stays 4 because it is a
    // field of its own.
    tag->SetSampleData(samples, 2);
    EXPECT_EQ(body(*tag), hexBytes("09 00 3A 04 00 00 00 01 02"));
}

TEST(MediaSoundTags, SoundStreamTagsWriteTheirBytes) {
    auto head = NewSwfTagAs<SoundStreamHeadTag>(SwfTagCode::SoundStreamHead2);
    head->playbackRate = 3;
    head->playbackSize = 1;
    head->playbackType = 1;
    head->streamCompression = 2;
    head->streamRate = 1;
    head->streamSampleCount = 576;
    // The playback byte is 3 x 4 + 2 + 1 = 0x0F. The stream byte is 2 x 16 + 1 x 4 = 0x24, its
    // size and type left at 0. The sample count 576 is 0x0240, written 40 02.
    EXPECT_EQ(body(*head), hexBytes("0F 24 40 02"));
    auto block = NewSwfTagAs<SoundStreamBlockTag>(SwfTagCode::SoundStreamBlock);
    block->blockData = {9, 8};
    EXPECT_EQ(body(*block), hexBytes("09 08"));
}

TEST(MediaVideoTags, DefineVideoStreamWritesItsFields) {
    auto tag = NewSwfTagAs<DefineVideoStreamTag>(SwfTagCode::DefineVideoStream);
    ASSERT_NE(tag, nullptr);
    tag->characterId = 1;
    // A new tag has zeros in every field but the id, and still takes all ten bytes.
    EXPECT_EQ(body(*tag), hexBytes("01 00 00 00 00 00 00 00 00 00"));
    tag->frameCount = 300;
    tag->width = 320;
    tag->height = 240;
    tag->deblocking = 2;
    tag->smoothing = 1;
    tag->codecId = 4;
    EXPECT_EQ(body(*tag), hexBytes("01 00 2C 01 40 01 F0 00 05 04"));
}

// A maker of tags of the code, each changed by the function it is given.
template <typename Tag>
auto spoiled(SwfTagCode code) {
    // Works in two steps: the code gives a function that takes the change, and that gives the
    // maker a case stores. Both are captured by value, since the maker runs long after these calls
    // have returned.
    return [code](std::function<void(Tag&)> spoil) {
        return [code, spoil] {
            auto tag = NewSwfTagAs<Tag>(code);
            spoil(*tag);
            return std::unique_ptr<SwfTag>(std::move(tag));
        };
    };
}

TEST(MediaTags, ValuesBeyondTheirFieldsEndTheWrite) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<SwfTag>()> make;
    };
    auto sound = spoiled<DefineSoundTag>(SwfTagCode::DefineSound);
    auto video = spoiled<DefineVideoStreamTag>(SwfTagCode::DefineVideoStream);
    // Lets a case change just the sound info, by wrapping its function in one that takes the whole
    // StartSound tag.
    auto start = [](std::function<void(TagSoundInfo&)> spoil) {
        return spoiled<StartSoundTag>(SwfTagCode::StartSound)(
            [spoil](StartSoundTag& tag) { spoil(tag.soundInfo); });
    };
    const Case cases[] = {
        {"format 16", sound([](DefineSoundTag& t) { t.soundFormat = 16; })},
        {"format -1", sound([](DefineSoundTag& t) { t.soundFormat = -1; })},
        {"rate 4", sound([](DefineSoundTag& t) { t.soundRate = 4; })},
        {"size 2", sound([](DefineSoundTag& t) { t.soundSize = 2; })},
        {"type 2", sound([](DefineSoundTag& t) { t.soundType = 2; })},
        {"negative sample count", sound([](DefineSoundTag& t) { t.sampleCount = -1; })},
        {"width 65536", video([](DefineVideoStreamTag& t) { t.width = 65536; })},
        {"height -1", video([](DefineVideoStreamTag& t) { t.height = -1; })},
        {"frames 70000", video([](DefineVideoStreamTag& t) { t.frameCount = 70000; })},
        {"deblocking 8", video([](DefineVideoStreamTag& t) { t.deblocking = 8; })},
        {"smoothing 2", video([](DefineVideoStreamTag& t) { t.smoothing = 2; })},
        {"codec 256", video([](DefineVideoStreamTag& t) { t.codecId = 256; })},
        {"loops 65536", start([](TagSoundInfo& i) {
             // Without this flag the loop count would not be part of the output, and its width
             // would not matter.
             i.infoFlags = TagSoundInfo::kHasLoops;
             i.loopCount = 65536;
         })},
        {"256 envelope points", start([](TagSoundInfo& i) {
             // The count of points is one byte, so 255 is the most it can hold and 256 is the
             // first to fail.
             for (int n = 0; n < 256; ++n) TagSoundEnvelope(n, 0, 0).AddTo(i);
         })},
    };
    for (const auto& c : cases) {
        // The tag is made and changed outside the checked call, so setting a bad value must not
        // throw; only measuring may. MeasureTag runs the tag's Write on a counting writer, which
        // is enough to reach its checks.
        auto tag = c.make();
        EXPECT_EQ(thrownCode<SwfException>([&] { MeasureTag(*tag); }), SwfErrorCode::LimitExceeded) << c.what;
    }
}

}  // namespace
}  // namespace swf
