/*
 * Checks the procedures for the parts of a movie by calling them through host handles and then
 * reading the model objects behind those handles. The fixture builds a chain in which a movie
 * gives a frame and a clip, and the clip gives a placed object. Each test changes one of these, or
 * a button, sound or video stream made from the same movie. Expected values show where a procedure
 * adds, replaces, multiplies, cuts to low bits or refuses its input. Buffer counts from the host
 * show whether data is still held after the caller lets go.
 */
#include "ProcsTesting.h"
#include "swf/SwfButton.h"
#include "swf/SwfDoABC.h"
#include "swf/SwfScript.h"
#include "swf/SwfShape.h"
#include "swf/SymbolClassTag.h"
#include "swf/TagActionRecord.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace vantry_testing;

// Gives each test a fresh movie with one frame, one clip and one object placed from that clip.
class CharacterProcedures : public ProcsTest {
protected:
    // The order matters: the frame and clip are made from the movie, and the object from the clip.
    void SetUp() override {
        ProcsTest::SetUp();
        movie = newMovie();
        frame = kept(procs.newFrame(movie));
        clip = kept(procs.newMovieClip(movie));
        object = kept(procs.clipNewObject(clip));
    }
    // Refers to the live model behind the handle, so a later procedure call shows up in the next
    // read.
    swf::SwfObject& placed() { return *model<vantry::VantryObjectKIVImpl>(object); }
    // The frame's one SymbolClass tag, or null.
    const swf::SymbolClassTag* symbols() {
        for (const auto& tag : model<vantry::VantryFrameKIVImpl>(frame)->tags())
            if (auto* found = dynamic_cast<const swf::SymbolClassTag*>(tag.get())) return found;
        // Null means that no symbol was ever accepted, so callers assert on the result before
        // reading the entries.
        return nullptr;
    }

    KIVContainer movie = nullptr;
    KIVContainer frame = nullptr;
    KIVContainer clip = nullptr;
    KIVContainer object = nullptr;
};

constexpr uint32_t kChanged = swf::SwfObject::kChanged;

// Neutral values, an angle or skew of 0 and a scale of 1, must set neither the changed flag nor
// the has flags.
TEST_F(CharacterProcedures, RotateSkewAndScaleOnlyMarkWhatChanges) {
    procs.objectRotate(object, 0.0f);
    procs.objectSkew(object, 0.0f, 0.0f);
    procs.objectScale(object, 1.0f, 1.0f);
    EXPECT_EQ(placed().stateFlags & kChanged, 0u);
    EXPECT_FALSE(placed().hasRotation || placed().hasSkew || placed().hasScale);

    // Rotation adds up: 30 and then 30 again gives 60.
    procs.objectRotate(object, 30.0f);
    procs.objectRotate(object, 30.0f);
    EXPECT_EQ(placed().rotation, 60.0);
    EXPECT_TRUE(placed().hasRotation);
    EXPECT_EQ(placed().stateFlags & kChanged, kChanged);

    // The numbers tell replacing from adding: adding 0 and 5 to 3 and 4 would leave 3 and 9, not 0
    // and 5.
    procs.objectSkew(object, 3.0f, 4.0f);
    procs.objectSkew(object, 0.0f, 5.0f);  // replaced, not added
    EXPECT_EQ(placed().skewA, 0.0);
    EXPECT_EQ(placed().skewB, 5.0);
    EXPECT_TRUE(placed().hasSkew);

    // Each axis is multiplied on its own: 2 times 2 gives 4, and 1 times 0.5 gives 0.5.
    procs.objectScale(object, 2.0f, 1.0f);
    procs.objectScale(object, 2.0f, 0.5f);  // multiplied
    EXPECT_EQ(placed().scaleX, 4.0);
    EXPECT_EQ(placed().scaleY, 0.5);
    EXPECT_TRUE(placed().hasScale);
}

TEST_F(CharacterProcedures, SetDepthMarksEvenAnUnchangedDepth) {
    // Hands the object its own depth back. Unlike a neutral rotation, skew or scale, this still
    // sets the changed flag.
    procs.objectSetDepth(object, placed().depth);
    EXPECT_EQ(placed().stateFlags & kChanged, kChanged);
    procs.objectSetDepth(object, 7);
    EXPECT_EQ(placed().depth, 7);
}

TEST_F(CharacterProcedures, MatrixNameAndTranslation) {
    procs.objectSetMatrix(object, nullptr);
    EXPECT_EQ(placed().explicitMatrix, nullptr);
    // The six numbers fill the first two columns of a 3 by 3 matrix row by row, and the third
    // column becomes 0, 0, 1. The last pair is the offset, scaled by 20: 5 becomes 100 and 6
    // becomes 120.
    const float matrix[6] = {1, 2, 3, 4, 5, 6};
    procs.objectSetMatrix(object, matrix);
    ASSERT_NE(placed().explicitMatrix, nullptr);
    const swf::TagMatrix::Matrix3& rows = *placed().explicitMatrix;
    EXPECT_EQ((std::vector<float>{rows[0], rows[1], rows[2], rows[3], rows[4], rows[5], rows[8]}),
              (std::vector<float>{1, 2, 0, 3, 4, 0, 1}));
    EXPECT_EQ(rows[6], 100.0f);  // drawing units become twips
    EXPECT_EQ(rows[7], 120.0f);

    procs.objectSetName(object, atom("intro"));
    EXPECT_EQ(placed().name, "intro");
    // A null name clears the earlier one and leaves an empty string.
    procs.objectSetName(object, nullptr);
    EXPECT_EQ(placed().name, "");

    KIVContainer other = kept(procs.clipNewObject(clip));
    // Unlike the offsets of an explicit matrix, a translation is stored as given, without the
    // factor of 20.
    procs.objectTranslate(other, 1.5f, -2.0f);
    EXPECT_EQ(model<vantry::VantryObjectKIVImpl>(other)->translateX, 1.5);
    EXPECT_EQ(model<vantry::VantryObjectKIVImpl>(other)->translateY, -2.0);
}

TEST_F(CharacterProcedures, VideoDimensionsKeepTheirLow16Bits) {
    KIVContainer video = kept(procs.newVideoStream(movie));
    // 70000 less 65536 leaves 4464.
    procs.videoSetDimensions(video, 70000, 2);
    EXPECT_EQ(model<vantry::VantryVideoStreamKIVImpl>(video)->width, 4464);
    EXPECT_EQ(model<vantry::VantryVideoStreamKIVImpl>(video)->height, 2);
    // All 16 low bits of -1 are set, which gives 0xFFFF, while 0x10000 has none set and gives 0.
    procs.videoSetDimensions(video, -1, 0x10000);
    EXPECT_EQ(model<vantry::VantryVideoStreamKIVImpl>(video)->width, 0xFFFF);
    EXPECT_EQ(model<vantry::VantryVideoStreamKIVImpl>(video)->height, 0);
}

TEST_F(CharacterProcedures, ButtonStatesAndHitAreaRectangle) {
    KIVContainer button = kept(procs.newButton(movie));
    procs.buttonSetUpMovie(button, clip);
    procs.buttonSetOverMovie(button, nullptr);  // no clip, nothing set
    procs.buttonSetDownMovie(button, object);   // not a clip either
    procs.buttonSetHitArea(button, frame, 0, 0, 100, 50);  // no movie: no shape
    // The reference hides the fixture's model function inside its own initializer, hence this->.
    // It stays bound to the live button, so the hit id set further down is read through it too.
    const swf::SwfButton& model = *this->model<vantry::VantryButtonKIVImpl>(button);
    EXPECT_EQ(model.upId, uint32_t(procs.clipGetID(clip)));
    EXPECT_EQ(model.overId, 0u);
    EXPECT_EQ(model.downId, 0u);
    EXPECT_EQ(model.hitId, 0u);

    // The rectangle is stored in twips, 20 to a unit, so 100 by 50 becomes 2000 by 1000.
    procs.buttonSetHitArea(button, movie, 0, 0, 100, 50);
    ASSERT_NE(model.hitId, 0u);
    const swf::SwfShape* hit = nullptr;
    // The button keeps only the id of its hit shape, so the shape itself is looked up among the
    // movie's characters. The pointer stays null if the id is missing or belongs to another kind
    // of character.
    for (const auto& character : movieOf(movie)->characters())
        if (character->characterId == model.hitId) hit = dynamic_cast<const swf::SwfShape*>(character.get());
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->state, swf::SwfDefinition::Closed);
    const swf::SwfBounds& box = hit->outline().bounds();
    EXPECT_EQ((std::vector<double>{box.xMin, box.yMin, box.xMax, box.yMax}),
              (std::vector<double>{0, 0, 2000, 1000}));
    // Four corners, the last side left to the fill.
    ASSERT_EQ(hit->outline().PathStrings().size(), 1u);
    EXPECT_EQ(hit->outline().subPaths()[0]->segments.size(), 4u);
}

TEST_F(CharacterProcedures, DefinitionsOpenAndCloseThroughTheirProcedures) {
    EXPECT_EQ(procs.clipEndDefinition(clip), 0);  // never opened
    procs.clipBeginDefinition(clip);
    kept(procs.clipNewFrame(clip));
    EXPECT_EQ(procs.clipEndDefinition(clip), 1);
    KIVContainer button = kept(procs.newButton(movie));
    procs.buttonBeginDefinition(button);
    // A refused end leaves the definition open: once the up state is set, the same button closes
    // without a second begin.
    EXPECT_EQ(procs.buttonEndDefinition(button), 0);  // no up state yet
    procs.buttonSetUpMovie(button, clip);
    EXPECT_EQ(procs.buttonEndDefinition(button), 1);
}

TEST_F(CharacterProcedures, SymbolsBindToTheObjectsCharacterOrTheMainTimeline) {
    // Without an object the name is bound to id 0, the main timeline.
    procs.frameAddSymbol(frame, nullptr, atom("Main"));
    procs.frameAddSymbol(frame, object, atom("Intro"));
    procs.frameAddSymbol(frame, clip, atom("NotAnObject"));  // refused: no placed object
    // A null name is not refused; it makes an entry with an empty name.
    procs.frameAddSymbol(frame, object, nullptr);
    ASSERT_NE(symbols(), nullptr);
    std::vector<std::pair<int, std::string>> entries;
    for (const swf::SwfAssetEntry& entry : symbols()->entries)
        entries.emplace_back(entry.characterId, std::string(entry.name.view()));
    // The object was placed from the clip, so both of its entries carry the clip's id. Four calls
    // leave three entries, in call order.
    const int clipId = procs.clipGetID(clip);
    EXPECT_EQ(entries, (std::vector<std::pair<int, std::string>>{{0, "Main"}, {clipId, "Intro"}, {clipId, ""}}));
}

// The frame keeps the class code after the caller has dropped its buffer.
TEST_F(CharacterProcedures, ClassCodeOutlivesTheCallersBuffer) {
    const std::vector<uint8_t> code{0x10, 0x00, 0x2E, 0x00, 0xAB};
    {
        // The inner scope drops the test's own hold on the buffer before the bytes are read back.
        KIV_T_MT::KIVSharedBufferRef held = buffer(code);
        procs.frameAddABC(frame, held.handle());
    }
    // Null code still adds a block, of size 0, which makes two in all.
    procs.frameAddABC(frame, nullptr);
    const auto& blocks = model<vantry::VantryFrameKIVImpl>(frame)->abcBlocks();
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(std::vector<uint8_t>(blocks[0].data, blocks[0].data + blocks[0].size), code);
    // The one buffer still counted is the one behind the first block.
    EXPECT_EQ(kivhost_testing::hostBalances().buffers, 1);
    EXPECT_EQ(blocks[1].size, 0u);
}

TEST_F(CharacterProcedures, PlayMovieScriptAndItsRefusals) {
    // With either name missing no action at all is written, not even the pool.
    procs.framePlayMovie(frame, nullptr, atom("clip.flv"));
    procs.framePlayMovie(frame, atom("screen"), nullptr);
    swf::SwfFrame& model = *this->model<vantry::VantryFrameKIVImpl>(frame);
    EXPECT_TRUE(model.GetScript().actions().empty());
    procs.framePlayMovie(frame, atom("screen"), atom("clip.flv"));
    // The pool, then the six statements: consecutive pushes share one action.
    EXPECT_EQ(model.GetScript().actions().size(), 31u);
}

TEST_F(CharacterProcedures, SoundsAndTheirObjects) {
    KIVContainer sound = kept(procs.newEventSound(movie));
    procs.soundSetSoundFormat(sound, 3);
    procs.soundSetSoundRate(sound, 2);
    procs.soundSetSoundSize(sound, 1);
    procs.soundSetSoundType(sound, 1);
    procs.soundSetSampleCount(sound, 4);
    procs.soundSetSoundData(sound, nullptr);
    {
        KIV_T_MT::KIVSharedBufferRef samples = buffer({1, 2, 3, 4, 5, 6, 7, 8});
        procs.soundSetSoundData(sound, samples.handle());
    }
    // The samples are handed over, yet no buffer stays held once the test drops its own, unlike
    // the class code above.
    EXPECT_EQ(kivhost_testing::hostBalances().buffers, 0);
    const swf::SwfEventSound& model = *this->model<vantry::VantryEventSoundKIVImpl>(sound);
    EXPECT_EQ((std::vector<int32_t>{model.format, model.rate, model.size, model.type, model.sampleCount}),
              (std::vector<int32_t>{3, 2, 1, 1, 4}));
    KIVContainer played = kept(procs.soundNewSoundObject(sound));
    procs.soundObjectSetSoundId(played, 77);
    EXPECT_EQ(this->model<vantry::VantrySoundObjectKIVImpl>(played)->soundId, 77);
}

}  // namespace
