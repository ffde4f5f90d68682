// Runs every operation with the n-th allocation failing, for every n until it succeeds: each
// failure must arrive as OutOfMemory (SinkWriteFailed where the sink itself ran out) and leave
// the model as it was. The global allocation functions of this program are replaced for that.
#include "FailingAllocation.h"
#include "SwfTesting.h"
#include "swf/DefineShapeTag.h"
#include "swf/DefineSpriteTag.h"
#include "swf/MemoryStream.h"
#include "swf/NewSwfTag.h"
#include "swf/OSWFByteStream.h"
#include "swf/SwfAnimation.h"
#include "swf/SwfException.h"
#include "swf/SwfMovieClip.h"
#include "swf/SwfScript.h"
#include "swf/SwfShape2.h"

#include <gtest/gtest.h>

#include <functional>

namespace swf {
namespace {

using testing::allocationsLeft;
using testing::failEachAllocation;

TEST(SwfOutOfMemory, FactoryAndModelOperationsReportOutOfMemoryAndChangeNothing) {
    // A count above zero proves that at least one attempt really failed; without it, an operation
    // that never allocates would pass unnoticed.
    EXPECT_GT(failEachAllocation([] { NewSwfTag(12); }, [] { return true; }), 0);

    SwfAnimation movie;
    // The second function is checked after a failed attempt. The attempt that succeeds may change
    // the model, so it ends the run without that check.
    EXPECT_GT(failEachAllocation([&] { movie.NewFrame(true); }, [&] { return movie.FrameCount() <= 1; }), 0);
    movie.NewFrame(true);

    size_t characters = movie.characters().size();
    EXPECT_GT(failEachAllocation([&] { movie.NewCharacter<testing::TestShape>(); },
                                 [&] { return movie.characters().size() == characters; }),
              0);

    SwfFrame* frame = movie.GetFrames().back();
    const std::vector<uint8_t> data(100, 9);
    uint32_t nextId = movie.nextCharacterId;
    size_t tags = frame->tags().size();
    EXPECT_GT(failEachAllocation(
                  [&] {
                      // The values are taken afresh at the start of every attempt, so the check
                      // compares with the state just before the attempt that failed. An id used up
                      // by a failed call would show here.
                      nextId = movie.nextCharacterId;
                      tags = frame->tags().size();
                      frame->AddBinaryData(data.data(), 100, "Data");
                  },
                  [&] { return movie.nextCharacterId == nextId && frame->tags().size() == tags; }),
              0);

    EXPECT_GT(failEachAllocation([&] { frame->AddSymbol(3, "Three"); }, [] { return true; }), 0);
    // Several calls make up one attempt, and those before the failing one keep their effect. There
    // is no single earlier state to compare with, so just the kind of error is checked.
    EXPECT_GT(failEachAllocation(
                  [&] {
                      SwfScript& script = frame->GetScript();
                      script.AddConstant("constant");
                      script.PushInteger(4);
                      script.PushDouble(0.5);
                      script.AddStop();
                  },
                  [] { return true; }),
              0);
}

// A shape keeps what it drew before a failure, and ending its definition either fills its tag
// completely or leaves the tag empty and the definition open.
TEST(SwfOutOfMemory, ShapesReportOutOfMemoryAndKeepTheirTagWhole) {
    SwfAnimation movie;
    size_t characters = 0;
    EXPECT_GT(failEachAllocation(
                  [&] {
                      characters = movie.characters().size();
                      movie.NewShape2();
                  },
                  [&] { return movie.characters().size() == characters; }),
              0);
    SwfShape2* shape = movie.NewShape2();
    shape->BeginDefinition();
    SwfLineStyle style;
    style.width = 1;
    EXPECT_GT(failEachAllocation(
                  [&] {
                      shape->SetFillStyle(SwfSolidFill(1, 0, 0, 1));
                      shape->SetLineStyle(&style);
                      shape->MoveTo(0, 0);
                      shape->CurveTo(1, 2, 3, 2, 4, 0);
                      shape->LineTo(10000, 0);
                      shape->ClosePath();
                  },
                  [] { return true; }),
              0);
    // After a failure the definition must still be Open, or the next attempt would have nothing to
    // end. Empty records show that no half-filled shape was left in the tag.
    EXPECT_GT(failEachAllocation([&] { shape->EndDefinition(); },
                                 [&] {
                                     return shape->state == SwfDefinition::Open &&
                                            shape->shapeTag()->shape->records.empty();
                                 }),
              0);
    EXPECT_EQ(shape->state, SwfDefinition::Closed);
    EXPECT_FALSE(shape->shapeTag()->shape->records.empty());
}

// A frame operation adds its whole tag and then changes the object, or changes neither; a clip's
// sprite is filled whole or stays empty with the clip open and in its place.
TEST(SwfOutOfMemory, PlacementsAndClipsChangeNothingWhenTheyFail) {
    SwfAnimation movie;
    SwfShape* shape = movie.NewShape();
    SwfMovieClip* clip = movie.NewMovieClip();
    clip->BeginDefinition();
    SwfFrame* clipFrame = clip->NewFrame();
    SwfObject* object = shape->NewObject();
    // Depth, name, colour and rotation are all set so that the placement has optional parts to
    // carry, which gives more places for an allocation to fail.
    object->SetDepth(2);
    object->SetName("named");
    object->SetColorMultiplier(1, 1, 1, 0.5f);
    object->Rotate(1);
    SwfObject* clipObject = clip->NewObject();
    clipObject->SetDepth(3);
    SwfFrame* first = movie.NewFrame(true);
    first->ShowObject(*clipObject, 0, false);
    SwfFrame* second = movie.NewFrame(true);

    // Runs one frame operation under failing allocations and checks that the frame's tag count,
    // the object's flags and name state, and the clip object's ratio are as before the attempt.
    // The operation is already wrapped in a std::function when failures begin, so the wrapping
    // itself cannot be what fails.
    auto unchangedBy = [&](SwfFrame& frame, std::function<void()> operation) {
        size_t tags = 0;
        uint32_t flags = 0;
        int32_t ratio = 0;
        bool nameSent = false;
        return failEachAllocation(
            [&] {
                tags = frame.tags().size();
                flags = object->stateFlags;
                ratio = clipObject->ratio;
                nameSent = object->nameSent;
                operation();
            },
            [&] {
                return frame.tags().size() == tags && object->stateFlags == flags &&
                       clipObject->ratio == ratio && object->nameSent == nameSent;
            });
    };
    EXPECT_GT(unchangedBy(*clipFrame, [&] { clipFrame->ShowObject(*object, 3, true); }), 0);
    EXPECT_GT(unchangedBy(*second, [&] { second->ShowObject(*clipObject, 0, true); }), 0);
    // One success after several failed attempts must leave the ratio at 1; a higher number would
    // mean that failed attempts had counted too.
    EXPECT_EQ(clipObject->ratio, 1);
    // The move sets kChanged again, so that the update below has something new to send.
    object->Translate(1, 1);
    EXPECT_GT(unchangedBy(*clipFrame, [&] { clipFrame->UpdateObject(*object); }), 0);
    EXPECT_GT(unchangedBy(*clipFrame, [&] { clipFrame->RemoveObject(*object); }), 0);

    EXPECT_GT(failEachAllocation([&] { clip->EndDefinition(); },
                                 [&] {
                                     // The clip must also still be the last character of the
                                     // movie. It was created last, so a failed ending that took it
                                     // out or moved it would show here.
                                     return clip->state == SwfDefinition::Open &&
                                            clip->spriteTag().tags.empty() &&
                                            movie.characters().back().get() == clip;
                                 }),
              0);
    EXPECT_EQ(clip->spriteTag().tags.size(), 5u);  // show, update, remove, ShowFrame, End
}

TEST(SwfOutOfMemory, WritingReportsOutOfMemoryOrAFailedSinkAndFinishAnswersFalse) {
    SwfAnimation movie;
    SwfFrame* frame = movie.NewFrame(true);
    frame->GetScript().PushInteger(1);
    const std::vector<uint8_t> data(20000, 1);
    frame->AddBinaryData(data.data(), 20000, "Data");
    auto shape = movie.NewCharacter<testing::TestShape>();
    shape->BeginDefinition();
    shape->EndDefinition();
    // Taken while memory is plentiful, as the reference for the outputs compared below.
    const testing::Bytes expected = testing::finishedMovie(movie, true);

    // The sink is made before the allocations start failing: it stands for the host's streams.
    std::unique_ptr<OSWFByteStream> sink;
    auto freshSink = [&] {
        sink = std::make_unique<OSWFByteStream>(MemoryStream::Maker());
        sink->AttachStream(std::make_shared<MemoryStream>());
    };
    freshSink();
    EXPECT_GT(failEachAllocation(
                  [&] {
                      try {
                          movie.WriteSwf(*sink, 8);
                      } catch (...) {
                          // Failures are switched off before the new sink is made, because making
                          // it allocates. A new one is needed since the failed write may have left
                          // part of a movie in the old sink, and the exception then goes on to the
                          // helper that checks its code.
                          allocationsLeft = -1;
                          freshSink();
                          throw;
                      }
                  },
                  [] { return true; }, {SwfErrorCode::OutOfMemory, SwfErrorCode::SinkWriteFailed}),
              0);

    int refused = 0;
    // Finish reports failure by its return value and not by an exception, so the helper cannot
    // drive it and the loop counts by hand. Each round uses a new sink and writes the movie with
    // memory available, which confines the failures to Finish.
    for (long n = 0;; ++n) {
        OSWFByteStream sink(MemoryStream::Maker());
        auto output = std::make_shared<MemoryStream>();
        sink.AttachStream(output);
        movie.WriteSwf(sink, 8);
        allocationsLeft = n;
        const bool finished = sink.Finish(true);
        // Reset at once, since the comparison and the next round need to allocate.
        allocationsLeft = -1;
        if (finished) {
            // The first limit high enough for Finish to succeed must give the complete movie, and
            // it ends the loop.
            EXPECT_EQ(output->Bytes(), expected);
            break;
        }
        ++refused;
    }
    EXPECT_GT(refused, 0);
    // The movie has now been through all the failed writes and must still produce the same bytes.
    EXPECT_EQ(testing::finishedMovie(movie, true), expected);
}

}  // namespace
}  // namespace swf
