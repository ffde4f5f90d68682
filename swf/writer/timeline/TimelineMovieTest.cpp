/*
 * Checks timelines by building movies, writing them and comparing the display lists a checker
 * replays with the expected lines. Further tests cover characters whose definition is still open,
 * and writing a movie again after it has grown. The small helpers build closed shapes, place
 * objects at a depth and format expected lines. Refusals are judged by the exception's source as
 * well as by the sink staying empty.
 */
#include "DisplayListCheck.h"
#include "SwfTesting.h"
#include "support/ThrownCode.h"
#include "swf/MemoryStream.h"
#include "swf/OStreamBuffer.h"
#include "swf/SwfAnimation.h"
#include "swf/SwfClippingShape.h"
#include "swf/SwfException.h"
#include "swf/SwfMovieClip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace swf {
namespace {

using testing::DisplayListReport;
using testing_support::thrownCode;

// A closed square shape of the movie.
SwfShape* square(SwfAnimation& movie) {
    SwfShape* shape = movie.NewShape();
    shape->BeginDefinition();
    shape->MoveTo(0, 0);
    shape->LineTo(10, 0);
    shape->LineTo(10, 10);
    shape->ClosePath();
    shape->EndDefinition();
    return shape;
}

SwfObject* objectAt(SwfCharacter& character, int32_t depth) {
    SwfObject* object = character.NewObject();
    object->SetDepth(depth);
    return object;
}

// A display-list line of the checker: what it prints for a depth.
std::string at(int depth, int character, const std::string& matrix = "-", const std::string& transform = "-",
               const std::string& rest = "name - clip - ratio - blend -") {
    return "depth " + std::to_string(depth) + " char " + std::to_string(character) + " matrix " + matrix +
           " cx " + transform + " " + rest;
}

// The movie is held by pointer so that its address stays the same when the vector of cases grows,
// since frames and characters keep pointers to it.
struct TimelineMovie {
    explicit TimelineMovie(std::string name) : name(std::move(name)) {}

    std::string name;
    std::unique_ptr<SwfAnimation> movie = std::make_unique<SwfAnimation>();
    std::vector<std::string> expected;
};

TEST(TimelineMovie, DisplayListsReplayAsBuilt) {
    std::vector<TimelineMovie> movies;
    {
        // The reference m is good just within its block, because the next emplace_back may move
        // the elements.
        TimelineMovie& m = movies.emplace_back("a shape and a clip of three frames over two frames");
        SwfAnimation& movie = *m.movie;
        SwfShape* shape = square(movie);
        SwfMovieClip* clip = movie.NewMovieClip();
        clip->BeginDefinition();
        SwfObject* inner = objectAt(*shape, 1);
        clip->NewFrame()->ShowObject(*inner, 0, false);
        inner->Translate(1, 0);
        // The object was moved by 1 unit since it was shown, so the update carries a matrix with
        // 20 twips and no character id. The checker must still report character 1.
        clip->NewFrame()->UpdateObject(*inner);
        clip->NewFrame()->RemoveObject(*inner);
        clip->EndDefinition();
        SwfFrame* first = movie.NewFrame(true);
        SwfObject* placed = objectAt(*shape, 1);
        placed->Translate(1, 2);
        first->ShowObject(*placed, 0, false);
        first->ShowObject(*objectAt(*clip, 2), 0, false);
        // This frame places nothing; both objects are expected in it because the display list
        // carries over from frame to frame.
        movie.NewFrame(true);
        // Scales are 16.16 fixed point, so 65536 is 1, and the translation of 1 and 2 units
        // becomes 20 and 40 twips.
        const std::string moved = "65536 65536 0 0 20 40";
        m.expected = {"frame 0 movie",    at(1, 1, moved),
                      at(2, 2),           "frame 1 movie",
                      at(1, 1, moved),    at(2, 2),
                      "frame 0 sprite 2", at(1, 1),
                      "frame 1 sprite 2", at(1, 1, "65536 65536 0 0 20 0"),
                      "frame 2 sprite 2"};
    }
    {
        TimelineMovie& m =
            movies.emplace_back("shown again where the frame before placed: a shape and a clip");
        SwfAnimation& movie = *m.movie;
        SwfShape* before = square(movie);
        SwfShape* after = square(movie);
        SwfMovieClip* clip = movie.NewMovieClip();
        clip->BeginDefinition();
        clip->NewFrame();
        clip->EndDefinition();
        SwfFrame* first = movie.NewFrame(true);
        // replace is set here too, but with no earlier frame to look in, both objects are placed
        // afresh.
        first->ShowObject(*objectAt(*before, 1), 0, true);
        first->ShowObject(*objectAt(*clip, 2), 0, true);
        SwfFrame* second = movie.NewFrame(true);
        // A different shape at depth 1 goes out with the move flag and replaces the first without
        // a note.
        second->ShowObject(*objectAt(*after, 1), 0, true);
        // The clip keeps playing, so it is placed without the move flag and with ratio 1. That is
        // why the checker notes a placement over depth 2. A note comes before the line of the
        // frame it arises in.
        second->ShowObject(*objectAt(*clip, 2), 0, true);
        m.expected = {"frame 0 movie",
                      at(1, 1),
                      at(2, 3),
                      "note movie placement over depth 2",
                      "frame 1 movie",
                      at(1, 2),
                      at(2, 3, "-", "-", "name - clip - ratio 1 blend -"),
                      "frame 0 sprite 3"};
    }
    {
        TimelineMovie& m = movies.emplace_back("an update, a removal, a name sent once and an alpha of 0.5");
        SwfAnimation& movie = *m.movie;
        SwfShape* shape = square(movie);
        SwfObject* star = objectAt(*shape, 4);
        star->SetName("star");
        // An alpha of 0.5 is sent as 128, next to 256 for the three unchanged colours.
        star->SetColorMultiplier(1, 1, 1, 0.5f);
        movie.NewFrame(true)->ShowObject(*star, 0, false);
        star->Scale(2, 2);
        // The name already went out with the first placement, so the new one is not sent and the
        // list still says star.
        star->SetName("renamed");
        movie.NewFrame(true)->UpdateObject(*star);
        movie.NewFrame(true)->RemoveObject(*star);
        // After the removal the object is built up again from its own fields: scale and colour
        // return, while the name, sent once already, does not.
        movie.NewFrame(true)->ShowObject(*star, 0, false);
        const std::string half = "256 256 256 128 0 0 0 0";
        const std::string twice = "131072 131072 0 0 0 0";
        m.expected = {"frame 0 movie",      at(4, 1, "-", half, "name star clip - ratio - blend -"),
                      "frame 1 movie",      at(4, 1, twice, half, "name star clip - ratio - blend -"),
                      "frame 2 movie",      "frame 3 movie",
                      at(4, 1, twice, half)};
    }
    {
        TimelineMovie& m = movies.emplace_back("a clipping object masking two depths and a blend mode");
        SwfAnimation& movie = *m.movie;
        SwfShape* shape = square(movie);
        SwfClippingShape* maskShape = movie.NewClippingShape();
        maskShape->BeginDefinition();
        maskShape->MoveTo(0, 0);
        maskShape->LineTo(5, 5);
        maskShape->EndDefinition();
        SwfClippingObject* mask = maskShape->NewClippingObject();
        mask->SetDepth(1);
        // The mask stands at depth 1 and clips up to depth 3, covering both shapes placed below.
        mask->clipDepth = 3;
        SwfFrame* frame = movie.NewFrame(true);
        frame->PlaceClippingObject(*mask);
        frame->ShowObject(*objectAt(*shape, 2), 0, false);
        // A blend mode other than 0 makes this a PlaceObject3 tag, and the checker shows mode 3 as
        // Multiply.
        frame->ShowObject(*objectAt(*shape, 3), 3, false);
        m.expected = {"frame 0 movie", at(1, 2, "-", "-", "name - clip 3 ratio - blend -"), at(2, 1),
                      at(3, 1, "-", "-", "name - clip - ratio - blend Multiply")};
    }
    {
        TimelineMovie& m = movies.emplace_back("an object placed twice and one removed that is not shown");
        SwfAnimation& movie = *m.movie;
        SwfShape* shape = square(movie);
        SwfObject* object = objectAt(*shape, 1);
        SwfFrame* frame = movie.NewFrame(true);
        frame->ShowObject(*object, 0, false);
        // replace is false, so nothing marks this as a change of the first placement and the
        // checker notes it. The removal at depth 7 is noted as well, and neither note makes the
        // report fail.
        frame->ShowObject(*object, 0, false);
        frame->RemoveObject(*objectAt(*shape, 7));
        m.expected = {"note movie placement over depth 1", "note movie removal of empty depth 7",
                      "frame 0 movie", at(1, 1)};
    }

    std::vector<SwfAnimation*> written;
    for (auto& m : movies) written.push_back(m.movie.get());
    std::string output;
    const std::vector<DisplayListReport> reports = testing::displayLists(written, output);
    // Stops the test on a mismatch, as the loop below indexes reports by movie.
    ASSERT_EQ(reports.size(), movies.size()) << output;
    for (size_t i = 0; i < movies.size(); ++i) {
        EXPECT_TRUE(reports[i].passed) << movies[i].name << "\n" << output;
        std::vector<std::string> lines;
        for (const auto& line : reports[i].lines) {
            // Notes name the offset of their tag, which these movies do not pin.
            lines.push_back(line.rfind("note ", 0) == 0 ? line.substr(0, line.rfind(" at ")) : line);
        }
        EXPECT_EQ(lines, movies[i].expected) << movies[i].name;
    }
}

// The source of the exception WriteSwf raises, or null when it writes.
const void* refusedBy(SwfAnimation& movie, OStreamBuffer& sink) {
    try {
        movie.WriteSwf(sink, 8);
    } catch (const SwfException& error) {
        EXPECT_EQ(error.code(), SwfErrorCode::DefinitionStillOpen);
        return error.source();
    }
    return nullptr;
}

// Covers the ways a tag can name a character: a placement in a main frame, one nested in a clip,
// and a removal, which carries the id too. The clip itself ends without complaint, so the open
// shape is found when the movie is written.
TEST(TimelineMovie, PlacingACharacterTheFileLacksWritesNothing) {
    struct Case {
        const char* name;
        bool insideClip;
        bool removeOnly;
    };
    const Case cases[] = {{"placed on the main timeline", false, false},
                          {"placed in a clip's frame", true, false},
                          {"only removed", false, true}};
    for (const auto& c : cases) {
        SwfAnimation movie;
        SwfShape* open = movie.NewShape();
        open->BeginDefinition();
        square(movie);
        SwfObject* object = objectAt(*open, 1);
        SwfFrame* frame = movie.NewFrame(true);
        if (c.insideClip) {
            SwfMovieClip* clip = movie.NewMovieClip();
            clip->BeginDefinition();
            clip->NewFrame()->ShowObject(*object, 0, false);
            clip->EndDefinition();
            frame->ShowObject(*objectAt(*clip, 2), 0, false);
        } else if (c.removeOnly) {
            frame->RemoveObject(*object);
        } else {
            frame->ShowObject(*object, 0, false);
        }
        OStreamBuffer sink;
        // The source is compared as an untyped address, so the cast to SwfCharacter picks the same
        // base address that the exception carries. It names the character, whereas GatherInto
        // names the frame.
        EXPECT_EQ(refusedBy(movie, sink), static_cast<const SwfCharacter*>(open)) << c.name;
        EXPECT_TRUE(sink.Bytes().empty()) << c.name;
        open->EndDefinition();  // once closed, the same movie writes
        // The same sink serves again, since the refused attempt left it empty.
        EXPECT_EQ(refusedBy(movie, sink), nullptr) << c.name;
    }
}

// An open definition matters once something refers to it. The movie writes while its clip and
// shape are unplaced, and placing the clip turns the same state into a refusal.
TEST(TimelineMovie, UnendedClipsAreRefusedWhenPlacedAndLeftOutOtherwise) {
    SwfAnimation movie;
    SwfMovieClip* clip = movie.NewMovieClip();
    clip->BeginDefinition();
    clip->NewFrame();
    SwfShape* unplaced = movie.NewShape();
    unplaced->BeginDefinition();
    SwfFrame* frame = movie.NewFrame(true);
    OStreamBuffer sink;
    EXPECT_EQ(refusedBy(movie, sink), nullptr);  // nothing names them: both silently left out
    frame->ShowObject(*objectAt(*clip, 1), 0, false);
    // A fresh sink is needed because the first one already holds the movie written above.
    OStreamBuffer refused;
    EXPECT_EQ(refusedBy(movie, refused), static_cast<const SwfCharacter*>(clip));
    EXPECT_TRUE(refused.Bytes().empty());
}

// Writing must not use up what the movie is built from. The second pass has to yield the old frame
// and clip along with the new frame and its shape.
TEST(TimelineMovie, WritingAgainAfterNewFramesGivesACompleteMovie) {
    SwfAnimation movie;
    SwfShape* shape = square(movie);
    SwfMovieClip* clip = movie.NewMovieClip();
    clip->BeginDefinition();
    clip->NewFrame()->ShowObject(*objectAt(*shape, 1), 0, false);
    clip->NewFrame();
    clip->EndDefinition();
    movie.NewFrame(true)->ShowObject(*objectAt(*clip, 1), 0, false);
    std::string output;
    auto reports = testing::displayLists({&movie}, output);
    ASSERT_EQ(reports.size(), 1u) << output;
    EXPECT_TRUE(reports[0].passed) << output;

    SwfFrame* later = movie.NewFrame(true);
    // This shape is made through the new frame instead of the movie, and it is ended before the
    // second write because an open definition in a frame makes GatherInto throw.
    SwfShape* own = later->NewShape();
    own->BeginDefinition();
    own->EndDefinition();
    later->ShowObject(*objectAt(*own, 2), 0, false);
    later->ShowObject(*objectAt(*shape, 3), 0, false);
    reports = testing::displayLists({&movie}, output);
    ASSERT_EQ(reports.size(), 1u) << output;
    EXPECT_TRUE(reports[0].passed) << output;
    // Ids follow the order of creation: 1 the first shape, 2 the clip, 3 the later frame's own
    // shape. Frame 1 still lists the clip at depth 1, carried over from frame 0, and the clip's
    // empty second frame likewise keeps the shape of its first.
    const std::vector<std::string> expected = {"frame 0 movie",    at(1, 2), "frame 1 movie",    at(1, 2),
                                               at(2, 3),           at(3, 1), "frame 0 sprite 2", at(1, 1),
                                               "frame 1 sprite 2", at(1, 1)};
    EXPECT_EQ(reports[0].lines, expected);
}

}  // namespace
}  // namespace swf
