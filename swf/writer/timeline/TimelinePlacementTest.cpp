/*
 * Pins down how placement data travels from an object's recorded transform, through a frame, into
 * the bytes of a tag. The first tests drive PlaceObjectTag and SwfObject on their own; later ones
 * let frames turn objects into tags and then read the last tag the frame holds. Showing, updating
 * and removing also change the object's state flags, so the calls within a frame test build on one
 * another and can't be reordered freely. The remaining tests cover the 16-bit limits and the way a
 * clip's frames become one sprite.
 */
#include "SwfTesting.h"
#include "support/ThrownCode.h"
#include "swf/DefineSpriteTag.h"
#include "swf/NewSwfTag.h"
#include "swf/PlaceObjectTag.h"
#include "swf/RemoveObjectTag.h"
#include "swf/SwfAnimation.h"
#include "swf/SwfBitWriter.h"
#include "swf/SwfClippingShape.h"
#include "swf/SwfException.h"
#include "swf/SwfMovieClip.h"
#include "swf/SwfShape2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace swf {
namespace {

using testing::bitBytes;
using testing::Bytes;
using testing::operator+;
using testing::hexBytes;
using testing::writtenBits;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The result is the tag's body alone, without a record header, so the expected placement bytes
// below begin with the flags byte.
Bytes body(SwfTag& tag) {
    return writtenBits([&](SwfBitWriter& writer) { tag.Write(writer); });
}

// Flags go in before the caller adds anything because the tag's own calls depend on them:
// Translate does nothing once kHasClipDepth is set.
std::unique_ptr<PlaceObjectTag> placement(SwfTagCode code, uint8_t flags, uint16_t depth) {
    auto tag = NewSwfTagAs<PlaceObjectTag>(code);
    tag->flags = flags;
    tag->depth = depth;
    return tag;
}

// Expected bytes are the flags, depth 3 as 03 00 with the low byte first, then the members. The
// matrix bit (04) and the colour bit (08) are not in the cases' own flags; they appear as a result
// of the transform calls.
TEST(TimelinePlacement, PlaceObjectTagsWriteTheirFlagsAndMembers) {
    struct Case {
        const char* name;
        SwfTagCode code;
        uint8_t flags;
        std::function<void(PlaceObjectTag&)> build;
        Bytes expected;
    };
    // A unit is 20 twips, so (1, 2) becomes 20 and 40. Forty needs six bits and a sign bit, so
    // both fields are 7 wide and that width is written first as 00111. The two zeros before it say
    // that there is no scale and no rotation. In the same way -0.07 units are -1.4 twips, cut to
    // -1, which is 11 in two bits.
    const Case cases[] = {
        {"a move by (1, 2) units", SwfTagCode::PlaceObject2, PlaceObjectTag::kMove,
         [](PlaceObjectTag& t) { t.Translate(1, 2); },
         hexBytes("05 03 00") + bitBytes("0 0 00111 0010100 0101000")},
        // An untranslated matrix states a width of 2 for its two zeros.
        {"0.04 units truncate to no twips but make the matrix", SwfTagCode::PlaceObject2, 0,
         [](PlaceObjectTag& t) { t.Translate(0.04, 0); }, hexBytes("04 03 00 04 00")},
        {"-0.07 units truncate toward zero", SwfTagCode::PlaceObject2, 0,
         [](PlaceObjectTag& t) { t.Translate(-0.07, 0); },
         hexBytes("04 03 00") + bitBytes("0 0 00010 11 00")},
        {"a clipping placement ignores translations", SwfTagCode::PlaceObject2, PlaceObjectTag::kHasClipDepth,
         [](PlaceObjectTag& t) {
             t.clipDepth = 9;
             t.Translate(1, 2);
         },
         hexBytes("40 03 00 09 00")},
        {"a translation beyond what a matrix holds is left out", SwfTagCode::PlaceObject2, 0,
         [](PlaceObjectTag& t) {
             // 1e9 units are 2e10 twips, but a field states its width in five bits and so has at
             // most 31 bits, sign included, which ends just under 2^30. The second call is dropped
             // whole: NaN for x also keeps the valid y of 1 out. The tag still carries a matrix,
             // with a translation of zero.
             t.Translate(1e9, 0);
             t.Translate(kNaN, 1);
         },
         hexBytes("04 03 00 04 00")},
        {"scale by exactly 1 keeps the identity", SwfTagCode::PlaceObject2, 0,
         [](PlaceObjectTag& t) {
             // Neutral values must not open the scale or rotation part of the matrix, so the bytes
             // equal those of a translation that came to zero.
             t.Scale(1, 1);
             t.Rotate(0);
         },
         hexBytes("04 03 00 04 00")},
        {"a scale no 16.16 field holds is left out", SwfTagCode::PlaceObject2, 0,
         [](PlaceObjectTag& t) {
             // With 16 fraction bits in at most 31 signed bits, a scale has to stay below 16384,
             // so 20000 does not fit. SetMatrix is refused for its translation entry of 2e9, and
             // none of its other entries is kept either: its scales of 1 would otherwise show up
             // as an explicit scale part.
             t.Scale(20000, 1);
             t.SetMatrix({1, 0, 0, 0, 1, 0, 0, 2e9f, 1});
         },
         hexBytes("04 03 00 04 00")},
        {"scale 2 and 0.5", SwfTagCode::PlaceObject2, 0, [](PlaceObjectTag& t) { t.Scale(2, 0.5f); },
         hexBytes("04 03 00") + bitBytes("1 10011 0100000000000000000 0001000000000000000 0 00010 00 00")},
        {"an explicit matrix", SwfTagCode::PlaceObject2, 0,
         [](PlaceObjectTag& t) {
             // The tag's SetMatrix takes its translation in twips, so 30 and -40 are written
             // unchanged. An explicit matrix states its scale even when it is neutral: 1 is
             // written as 65536 in 18 bits, unlike after Scale(1, 1).
             t.SetMatrix({1, 0, 0, 0, 1, 0, 30, -40, 1});
         },
         hexBytes("04 03 00") +
             bitBytes("1 10010 010000000000000000 010000000000000000 0 00111 0011110 1011000")},
        {"multipliers 256, 256, 256, 128", SwfTagCode::PlaceObject2, 0,
         [](PlaceObjectTag& t) { t.SetColorMultiply(256, 256, 256, 128); },
         hexBytes("08 03 00") + bitBytes("0 1 1010 0100000000 0100000000 0100000000 0010000000")},
        {"character, ratio, name and clip depth in order", SwfTagCode::PlaceObject2,
         PlaceObjectTag::kHasCharacter | PlaceObjectTag::kHasRatio | PlaceObjectTag::kHasName |
             PlaceObjectTag::kHasClipDepth,
         [](PlaceObjectTag& t) {
             // The flags decide which members are written: 02 + 10 + 20 + 40 gives 72. The name
             // goes out as its characters and a closing zero, between the ratio and the clip
             // depth.
             t.characterId = 7;
             t.ratio = 2;
             t.name = "ab";
             t.clipDepth = 4;
         },
         hexBytes("72 03 00 07 00 02 00 61 62 00 04 00")},
        {"PlaceObject3 with a blend mode", SwfTagCode::PlaceObject3, PlaceObjectTag::kHasCharacter,
         [](PlaceObjectTag& t) {
             // The second flags byte stands between the flags and the depth, hence 02 02 03 00.
             // The blend mode follows the character, and the body closes with a zero byte that the
             // next case has too, without a blend mode.
             t.characterId = 7;
             t.flags2 = PlaceObjectTag::kHasBlendMode;
             t.blendMode = 3;
         },
         hexBytes("02 02 03 00 07 00 03 00")},
        {"PlaceObject3 without one", SwfTagCode::PlaceObject3, PlaceObjectTag::kHasCharacter,
         [](PlaceObjectTag& t) { t.characterId = 7; }, hexBytes("02 00 03 00 07 00 00")},
        {"PlaceObject writes the second layout", SwfTagCode::PlaceObject, PlaceObjectTag::kMove,
         [](PlaceObjectTag&) {}, hexBytes("01 03 00")},
    };
    for (const auto& c : cases) {
        auto tag = placement(c.code, c.flags, 3);
        ASSERT_TRUE(tag) << c.name;
        c.build(*tag);
        EXPECT_EQ(body(*tag), c.expected) << c.name;
        EXPECT_EQ(tag->Category(), TagCategory::Control) << c.name;
    }
}

// Transform calls and SetDepth set kChanged when they alter something, while SetMatrix and SetName
// leave it alone, so kChanged alone does not tell of a new matrix or name. Repeated calls
// accumulate: scales multiply (2 * 2 = 4) and rotations add (0.5 + 0.5 = 1).
TEST(TimelinePlacement, ObjectsCollectChangesAndMarkOnlyRealOnes) {
    struct Case {
        const char* name;
        std::function<void(SwfObject&)> change;
        bool changed;
        std::function<void(const SwfObject&)> check;
    };
    const Case cases[] = {
        {"Translate (0, 0)", [](SwfObject& o) { o.Translate(0, 0); }, false,
         [](const SwfObject& o) { EXPECT_FALSE(o.hasTranslation); }},
        {"Translate (5, 0) then (-5, 0)",
         [](SwfObject& o) {
             // The two moves cancel, so hasTranslation returns to false, yet kChanged stays set:
             // it records that a call had an effect, not that the sum differs from the start.
             o.Translate(5, 0);
             o.Translate(-5, 0);
         },
         true, [](const SwfObject& o) { EXPECT_FALSE(o.hasTranslation); }},
        {"Translate (1, 2)", [](SwfObject& o) { o.Translate(1, 2); }, true,
         [](const SwfObject& o) {
             EXPECT_TRUE(o.hasTranslation);
             EXPECT_EQ(o.translateX, 1);
             EXPECT_EQ(o.translateY, 2);
         }},
        {"Translate with NaN", [](SwfObject& o) { o.Translate(kNaN, 1); }, false,
         [](const SwfObject& o) { EXPECT_EQ(o.translateY, 0); }},
        {"Scale (2, 2) twice",
         [](SwfObject& o) {
             o.Scale(2, 2);
             o.Scale(2, 2);
         },
         true,
         [](const SwfObject& o) {
             EXPECT_EQ(o.scaleX, 4);
             EXPECT_EQ(o.scaleY, 4);
         }},
        {"Scale (1, 1)", [](SwfObject& o) { o.Scale(1, 1); }, false,
         [](const SwfObject& o) { EXPECT_FALSE(o.hasScale); }},
        {"Rotate (0.5) twice",
         [](SwfObject& o) {
             o.Rotate(0.5);
             o.Rotate(0.5);
         },
         true, [](const SwfObject& o) { EXPECT_EQ(o.rotation, 1.0); }},
        {"Skew (0, 0)", [](SwfObject& o) { o.Skew(0, 0); }, false,
         [](const SwfObject& o) { EXPECT_FALSE(o.hasSkew); }},
        {"SetDepth", [](SwfObject& o) { o.SetDepth(4); }, true,
         [](const SwfObject& o) { EXPECT_EQ(o.depth, 4); }},
        {"SetMatrix with translation (1.5, -2)",
         [](SwfObject& o) {
             // An object takes units and stores twips: entries 6 and 7 are multiplied by 20, so
             // 1.5 becomes 30 and -2 becomes -40. The tag's own SetMatrix does not multiply, so
             // the conversion must happen exactly once.
             o.SetMatrix({1, 2, 0, 3, 4, 0, 1.5f, -2, 1});
         },
         false,
         [](const SwfObject& o) {
             ASSERT_TRUE(o.explicitMatrix);
             EXPECT_EQ(*o.explicitMatrix, (TagMatrix::Matrix3{1, 2, 0, 3, 4, 0, 30, -40, 1}));
         }},
        {"SetMatrix that no placement could carry",
         [](SwfObject& o) {
             // The first matrix has a NaN entry, the second a translation of 1e9 units, or 2e10
             // twips. Each is refused whole, and explicitMatrix stays empty.
             o.SetMatrix({1, 0, 0, 0, std::nanf(""), 0, 0, 0, 1});
             o.SetMatrix({1, 0, 0, 0, 1, 0, 1e9f, 0, 1});
         },
         false, [](const SwfObject& o) { EXPECT_FALSE(o.explicitMatrix); }},
        {"SetName", [](SwfObject& o) { o.SetName("star"); }, false,
         [](const SwfObject& o) { EXPECT_EQ(o.name, "star"); }},
    };
    SwfAnimation movie;
    // One shape serves all the cases, and each takes a fresh object from it, so no state carries
    // over; the shape's list must end up with one object per case.
    SwfShape* shape = movie.NewShape();
    for (const auto& c : cases) {
        SwfObject* object = shape->NewObject();
        ASSERT_TRUE(object);
        EXPECT_EQ(object->stateFlags, SwfObject::kPlaceWithCharacter) << c.name;
        EXPECT_EQ(object->character, shape);
        c.change(*object);
        EXPECT_EQ((object->stateFlags & SwfObject::kChanged) != 0, c.changed) << c.name;
        c.check(*object);
    }
    EXPECT_EQ(shape->objects.size(), std::size(cases));
}

// A clipping shape answers NewObject with null, so code that handles characters of several kinds
// has to check the result or keep clipping shapes apart. The refused call adds nothing to the
// list, as the final count of one confirms.
TEST(TimelinePlacement, ClippingShapesMakeOnlyClippingObjects) {
    SwfAnimation movie;
    SwfClippingShape* clip = movie.NewClippingShape();
    EXPECT_EQ(clip->NewObject(), nullptr);
    SwfClippingObject* object = clip->NewClippingObject();
    ASSERT_TRUE(object);
    EXPECT_EQ(object->character, clip);
    EXPECT_EQ(object->stateFlags, SwfObject::kPlaceWithCharacter);
    EXPECT_EQ(clip->objects.size(), 1u);
}

// The tag the frame added last, as a placement.
const PlaceObjectTag& lastPlacement(const SwfFrame& frame) {
    // The frame must already hold a tag. If the last one is not a placement, the cast to a
    // reference throws std::bad_cast and the test fails.
    return dynamic_cast<const PlaceObjectTag&>(*frame.tags().back());
}

TEST(TimelinePlacement, FramesBuildPlacementsFromObjects) {
    SwfAnimation movie;
    SwfShape* shape = movie.NewShape();
    SwfMovieClip* clip = movie.NewMovieClip();
    SwfFrame* first = movie.NewFrame(true);
    SwfObject* star = shape->NewObject();
    star->SetDepth(3);
    star->SetName("star");
    // A multiplier of 1 is stored as 256, so the alpha of 0.5 must arrive as 128.
    star->SetColorMultiplier(1, 1, 1, 0.5f);
    star->Scale(2, 2);
    star->Skew(0.1, 0);
    star->Rotate(0.5);
    star->Translate(1, 2);
    first->ShowObject(*star, 0, true);  // replace on a timeline's first frame: an ordinary placement
    const PlaceObjectTag& shown = lastPlacement(*first);
    EXPECT_EQ(shown.code, ToCode(SwfTagCode::PlaceObject2));
    EXPECT_EQ(shown.flags, PlaceObjectTag::kHasCharacter | PlaceObjectTag::kHasMatrix |
                               PlaceObjectTag::kHasColorTransform | PlaceObjectTag::kHasName);
    EXPECT_EQ(shown.characterId, shape->characterId);
    EXPECT_EQ(shown.depth, 3);
    EXPECT_EQ(shown.name.view(), "star");
    ASSERT_TRUE(shown.matrix);
    EXPECT_TRUE(shown.matrix->hasRotate);
    // The position is 1 * 20 and 2 * 20 twips although a scale of 2 was set first: scale, skew and
    // rotation leave the translation alone.
    EXPECT_EQ(shown.matrix->translateX, 20);
    EXPECT_EQ(shown.matrix->translateY, 40);
    ASSERT_TRUE(shown.colorTransform);
    EXPECT_EQ(shown.colorTransform->alphaTerm.multiplier, 128);
    EXPECT_EQ(shown.colorTransform->redTerm.multiplier, 256);
    EXPECT_FALSE(shown.colorTransform->hasAddTerms);
    // Placing the object clears both kPlaceWithCharacter and kChanged, so a later update need not
    // state the character again.
    EXPECT_EQ(star->stateFlags, SwfObject::kOnDisplayList);
    EXPECT_TRUE(star->nameSent);

    SwfObject* clipObject = clip->NewObject();
    clipObject->SetDepth(5);
    // A blend mode other than 0 moves the placement from PlaceObject2 to PlaceObject3, which has
    // the second flags byte to announce it.
    first->ShowObject(*clipObject, 3, false);
    EXPECT_EQ(lastPlacement(*first).code, ToCode(SwfTagCode::PlaceObject3));
    EXPECT_EQ(lastPlacement(*first).flags2, PlaceObjectTag::kHasBlendMode);
    EXPECT_EQ(lastPlacement(*first).blendMode, 3);

    SwfFrame* second = movie.NewFrame(true);
    // The first name already went out with the placement, so the new one is not sent and the
    // update has kMove without kHasName. The translations add up to 2 units, and the tag states
    // that absolute position, 40 twips, not the step of 20.
    star->SetName("renamed");
    star->Translate(1, 0);
    second->UpdateObject(*star);
    const PlaceObjectTag& updated = lastPlacement(*second);
    EXPECT_EQ(updated.flags &
                  (PlaceObjectTag::kMove | PlaceObjectTag::kHasCharacter | PlaceObjectTag::kHasName),
              PlaceObjectTag::kMove);
    EXPECT_EQ(updated.matrix->translateX, 40);
    EXPECT_EQ(star->stateFlags, SwfObject::kOnDisplayList);

    // Shown again where the frame before placed something: a shape replaces, a clip goes on.
    SwfObject* again = shape->NewObject();
    again->SetDepth(3);
    second->ShowObject(*again, 0, true);
    EXPECT_EQ(lastPlacement(*second).flags & (PlaceObjectTag::kMove | PlaceObjectTag::kHasCharacter),
              PlaceObjectTag::kMove | PlaceObjectTag::kHasCharacter);
    SwfObject* clipAgain = clip->NewObject();
    clipAgain->SetDepth(5);
    second->ShowObject(*clipAgain, 0, true);
    EXPECT_EQ(clipAgain->ratio, 1);
    EXPECT_EQ(lastPlacement(*second).flags, PlaceObjectTag::kHasCharacter | PlaceObjectTag::kHasRatio);
    EXPECT_EQ(lastPlacement(*second).ratio, 1);
    SwfObject* elsewhere = shape->NewObject();
    // The first frame placed nothing at depth 4, so asking for a replacement gives an ordinary
    // placement without kMove.
    elsewhere->SetDepth(4);
    second->ShowObject(*elsewhere, 0, true);
    EXPECT_EQ(lastPlacement(*second).flags, PlaceObjectTag::kHasCharacter);

    second->RemoveObject(*star);
    const auto& removal = dynamic_cast<const RemoveObjectTag&>(*second->tags().back());
    // The body is the character, 1, and then the depth, 3, each with its low byte first.
    EXPECT_EQ(body(const_cast<RemoveObjectTag&>(removal)), hexBytes("01 00 03 00"));
    // Removal puts the object back in the state of a new one, so that showing it again states its
    // character.
    EXPECT_EQ(star->stateFlags, SwfObject::kPlaceWithCharacter);
}

TEST(TimelinePlacement, ClippingObjectsCarryTheirClipDepthAndTransform) {
    SwfAnimation movie;
    SwfFrame* frame = movie.NewFrame(true);
    SwfClippingObject* mask = movie.NewClippingShape()->NewClippingObject();
    mask->SetDepth(1);
    mask->clipDepth = 3;
    mask->Translate(1, 0);
    // A tag that already has kHasClipDepth ignores Translate, yet this one must carry both the
    // clip depth and a matrix. The transform therefore has to reach the tag before that flag does,
    // or by another way than Translate.
    frame->PlaceClippingObject(*mask);
    const PlaceObjectTag& placed = lastPlacement(*frame);
    EXPECT_EQ(placed.flags,
              PlaceObjectTag::kHasClipDepth | PlaceObjectTag::kHasCharacter | PlaceObjectTag::kHasMatrix);
    EXPECT_EQ(placed.clipDepth, 3);
    EXPECT_EQ(placed.matrix->translateX, 20);
    EXPECT_EQ(mask->stateFlags, SwfObject::kOnDisplayList);
}

// Depths and clip depths are 16-bit fields: one that does not fit is refused
// with LimitExceeded and the frame and the object stay as they were, where a
// cut to 16 bits would put depth 70000 on 4464 and replace what stands there.
TEST(TimelinePlacement, DepthsBeyondSixteenBitsAreRefused) {
    enum class Change { Show, Update, Clip, ClipDepth, Remove };
    const struct {
        const char* name;
        Change change;
    } changes[] = {{"show", Change::Show},
                   {"update", Change::Update},
                   {"clip depth of its own", Change::Clip},
                   {"depth it masks", Change::ClipDepth},
                   {"remove", Change::Remove}};
    for (const auto& c : changes) {
        // 0 and 65535 are the edges that must pass, 65536 and -1 the nearest values outside them.
        // Both 70000 and the 4464 it would be cut to are tried.
        for (int32_t depth : {0, 4464, 65535, 65536, 70000, -1, INT32_MIN}) {
            SCOPED_TRACE(::testing::Message() << c.name << " at " << depth);
            SwfAnimation movie;
            SwfFrame* frame = movie.NewFrame(true);
            SwfObject* object = nullptr;
            if (c.change == Change::Clip || c.change == Change::ClipDepth) {
                SwfClippingObject* mask = movie.NewClippingShape()->NewClippingObject();
                // Only one of the two fields takes the tested depth; the other stays valid, so a
                // refusal can only come from the field under test.
                mask->SetDepth(c.change == Change::Clip ? depth : 1);
                mask->clipDepth = c.change == Change::ClipDepth ? depth : 2;
                object = mask;
            } else {
                object = movie.NewShape()->NewObject();
                object->SetDepth(depth);
            }
            const size_t tags = frame->tags().size();
            const uint32_t flags = object->stateFlags;
            const auto change = [&] {
                switch (c.change) {
                case Change::Show:
                    frame->ShowObject(*object, 0, false);
                    break;
                case Change::Update:
                    frame->UpdateObject(*object);
                    break;
                case Change::Clip:
                case Change::ClipDepth:
                    // The downcast holds because these two changes are the ones for which the
                    // object was made by NewClippingObject.
                    frame->PlaceClippingObject(static_cast<SwfClippingObject&>(*object));
                    break;
                case Change::Remove:
                    frame->RemoveObject(*object);
                    break;
                }
            };
            if (depth >= 0 && depth <= 65535) {
                change();
                ASSERT_EQ(frame->tags().size(), tags + 1);
                // A removal adds a tag that is no placement, so lastPlacement would throw on it.
                if (c.change == Change::Remove) continue;
                const PlaceObjectTag& placed = lastPlacement(*frame);
                EXPECT_EQ(c.change == Change::ClipDepth ? placed.clipDepth : placed.depth, depth);
                continue;
            }
            EXPECT_EQ(testing_support::thrownCode<SwfException>(change), SwfErrorCode::LimitExceeded);
            EXPECT_EQ(frame->tags().size(), tags);
            EXPECT_EQ(object->stateFlags, flags);
        }
    }
}

// A SWF sprite may hold only control tags, so a clip's frame is closed for definitions and answers
// requests for shapes with null.
TEST(TimelinePlacement, ClipFramesMakeNoCharacters) {
    SwfAnimation movie;
    SwfMovieClip* clip = movie.NewMovieClip();
    SwfFrame* frame = clip->NewFrame();
    EXPECT_FALSE(frame->openForDefinitions());
    EXPECT_EQ(frame->NewShape(), nullptr);
    EXPECT_EQ(frame->NewClippingShape(), nullptr);
    EXPECT_EQ(frame->NewShape2(), nullptr);
    EXPECT_EQ(frame->movie(), &movie);
}

// The clip is made before the shape but stands behind it afterwards: EndDefinition moves it to the
// end, so its sprite follows the characters its frames place, which a player needs to have been
// defined by then.
TEST(TimelinePlacement, ClipsEndIntoTheirSpriteOnceAndMoveToTheEndOfTheMovie) {
    SwfAnimation movie;
    SwfMovieClip* clip = movie.NewMovieClip();
    SwfShape* shape = movie.NewShape();
    clip->BeginDefinition();
    for (int i = 0; i < 3; ++i) clip->NewFrame();
    SwfObject* object = shape->NewObject();
    object->SetDepth(1);
    clip->GetFrames()[0]->ShowObject(*object, 0, false);
    clip->EndDefinition();
    EXPECT_EQ(clip->state, SwfDefinition::Closed);
    const DefineSpriteTag& sprite = clip->spriteTag();
    EXPECT_EQ(sprite.frameCount, 3);
    ASSERT_EQ(sprite.tags.size(), 5u);  // a placement, three ShowFrames, End
    EXPECT_EQ(sprite.tags.front()->code, ToCode(SwfTagCode::PlaceObject2));
    EXPECT_EQ(sprite.tags.back()->code, ToCode(SwfTagCode::End));
    ASSERT_EQ(movie.characters().size(), 2u);
    EXPECT_EQ(movie.characters().front().get(), shape);
    EXPECT_EQ(movie.characters().back().get(), clip);
    SwfAnimation other;
    EXPECT_EQ(other.RemoveCharacter(clip), nullptr);
    clip->NewFrame();
    clip->EndDefinition();  // built once
    EXPECT_EQ(clip->spriteTag().tags.size(), 5u);
    EXPECT_EQ(clip->spriteTag().frameCount, 3);
}

TEST(TimelinePlacement, ClipsOfMoreFramesThanTheCountHoldsStayOpen) {
    SwfAnimation movie;
    SwfMovieClip* clip = movie.NewMovieClip();
    clip->BeginDefinition();
    // The sprite's frame count is a 16-bit field, so 65535 is the largest and 65536 the first to
    // fail. The refusal must leave the clip open and its sprite without tags, not half built.
    for (int i = 0; i < 65536; ++i) clip->NewFrame();
    EXPECT_EQ(testing_support::thrownCode<SwfException>([&] { clip->EndDefinition(); }),
              SwfErrorCode::LimitExceeded);
    EXPECT_EQ(clip->state, SwfDefinition::Open);
    EXPECT_TRUE(clip->spriteTag().tags.empty());
}

TEST(TimelinePlacement, SpritesWriteEachTagWithItsHeader) {
    auto sprite = NewSwfTagAs<DefineSpriteTag>(SwfTagCode::DefineSprite);
    auto show = NewSwfTag(ToCode(SwfTagCode::ShowFrame));
    auto end = NewSwfTag(ToCode(SwfTagCode::End));
    sprite->characterId = 0x1234;
    sprite->frameCount = 1;
    // The list takes plain pointers, so show and end must outlive the write. A short record header
    // is code * 64 + length, low byte first: ShowFrame, code 1 with no body, gives 40 00, and End,
    // code 0, gives 00 00.
    sprite->tags = {show.get(), end.get()};
    EXPECT_EQ(body(*sprite), hexBytes("34 12 01 00 40 00 00 00"));
}

}  // namespace
}  // namespace swf
