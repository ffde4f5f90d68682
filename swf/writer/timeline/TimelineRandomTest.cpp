/*
 * Generates many timelines from fixed seeds, writes each to SWF and has the external checker
 * replay their display lists. A generator first makes shapes, masks and finished clips, then fills
 * the movie's frames with random steps on objects drawn from a shared pool. Because the pool spans
 * clips and main frames, one object can be used on several timelines and in any state. A movie
 * passes when it is built and written without an exception and the checker accepts it.
 */
#include "DisplayListCheck.h"
#include "SwfTesting.h"
#include "support/TestDepth.h"
#include "swf/SwfAnimation.h"
#include "swf/SwfClippingShape.h"
#include "swf/SwfException.h"
#include "swf/SwfMovieClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace swf {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Builds random timelines: shows, updates and removals at a few reused depths, names, clipping
// objects, clips inside clips, and transforms from ordinary to non-finite.
class RandomTimeline {
public:
    // A seed repeats the same movie within one build of the test. The distributions and the
    // evaluation order of arguments are left to the implementation, so another compiler or library
    // may produce a different movie.
    explicit RandomTimeline(uint32_t seed) : random_(seed) {}

    std::unique_ptr<SwfAnimation> build() {
        auto movie = std::make_unique<SwfAnimation>();
        characters_.clear();
        clipShapes_.clear();
        // The three lists point to things that belong to a movie, so they must be emptied before a
        // new one is filled.
        objects_.clear();
        for (int i = 0, n = pick(1, 4); i < n; ++i) characters_.push_back(shape(*movie->NewShape()));
        for (int i = 0, n = pick(0, 2); i < n; ++i) clipShapes_.push_back(mask(*movie->NewClippingShape()));
        for (int i = 0, n = pick(0, 3); i < n; ++i) {
            SwfMovieClip* clip = movie->NewMovieClip();
            clip->BeginDefinition();
            for (int f = 0, frames = pick(1, 4); f < frames; ++f) steps(*clip->NewFrame());
            clip->EndDefinition();
            // A clip joins the characters only after it has ended, so its own frames can place
            // earlier clips but never itself, and nesting can't form a loop.
            characters_.push_back(clip);
        }
        for (int f = 0, frames = pick(1, 6); f < frames; ++f) {
            SwfFrame* frame = movie->NewFrame(true);
            // This runs before the frame's steps so they can already use the shape. It works only
            // on the movie's own frames, since a clip's frame returns null here.
            if (chance(4)) characters_.push_back(shape(*frame->NewShape()));
            steps(*frame);
        }
        return movie;
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool chance(int oneIn) { return pick(1, oneIn) == 1; }

    double value() {
        // One value in three comes from this list, which mixes neutral values, amounts that round
        // to few or no twips (0.04 is 0.8), and ones too large or not finite.
        const double wild[] = {0, 1, -1, 0.5, 0.04, 1e9, -1e12, kNaN, kInfinity, -kInfinity, 3.25, -0.07};
        if (chance(3)) return wild[pick(0, std::size(wild) - 1)];
        return std::uniform_real_distribution<double>(-400, 400)(random_);
    }

    SwfShape* shape(SwfShape& made) {
        made.BeginDefinition();
        made.MoveTo(0, 0);
        made.LineTo(pick(1, 50), pick(1, 50));
        made.EndDefinition();
        return &made;
    }

    SwfClippingShape* mask(SwfClippingShape& made) {
        shape(made);
        return &made;
    }

    void change(SwfObject& object) {
        switch (pick(0, 7)) {
        case 0:
            object.Translate(value(), value());
            break;
        case 1:
            object.Scale(value(), value());
            break;
        case 2:
            object.Rotate(value());
            break;
        case 3:
            object.Skew(value(), value());
            break;
        case 4: {
            TagMatrix::Matrix3 m;
            for (float& entry : m) entry = static_cast<float>(value());
            object.SetMatrix(m);
            break;
        }
        case 5:
            object.SetName("item" + std::to_string(pick(0, 3)));
            break;
        case 6:
            object.SetColorMultiplier(static_cast<float>(value()), 1, static_cast<float>(value()),
                                      static_cast<float>(value()));
            break;
        default:
            // An object that is already shown may change depth here, so a later update or removal
            // can name a depth where it was never placed.
            object.SetDepth(pick(1, 8));
            break;
        }
    }

    SwfObject* anyObject() {
        if (objects_.empty() || chance(3)) {
            // There is at least one shape from the start, so the index range is never empty.
            // Clipping shapes are kept in their own list because their NewObject returns null. The
            // object made here only joins the pool; the return below may pick an older one.
            SwfObject* made = characters_[pick(0, characters_.size() - 1)]->NewObject();
            made->SetDepth(pick(1, 8));
            objects_.push_back(made);
        }
        return objects_[pick(0, objects_.size() - 1)];
    }

    void steps(SwfFrame& frame) {
        for (int i = 0, n = pick(0, 6); i < n; ++i) {
            switch (pick(0, 4)) {
            case 0:
            case 1: {
                SwfObject* object = anyObject();
                if (chance(2)) change(*object);
                frame.ShowObject(*object, chance(3) ? static_cast<uint8_t>(pick(1, 14)) : 0, chance(2));
                break;
            }
            case 2: {
                SwfObject* object = anyObject();
                for (int c = 0, changes = pick(1, 3); c < changes; ++c) change(*object);
                frame.UpdateObject(*object);
                break;
            }
            case 3:
                // The object need not be on display: it may be new, already removed, or shown on
                // another timeline.
                frame.RemoveObject(*anyObject());
                break;
            default:
                if (clipShapes_.empty()) break;
                SwfClippingObject* clip = clipShapes_[pick(0, clipShapes_.size() - 1)]->NewClippingObject();
                clip->SetDepth(pick(1, 8));
                // The range reaches below the mask's own depth and above the highest depth in use,
                // 8. Masks do not join the pool, so no later step updates or removes them.
                clip->clipDepth = pick(0, 10);
                if (chance(2)) change(*clip);
                frame.PlaceClippingObject(*clip);
                break;
            }
        }
    }

    std::mt19937 random_;
    std::vector<SwfCharacter*> characters_;
    std::vector<SwfClippingShape*> clipShapes_;
    std::vector<SwfObject*> objects_;
};

TEST(TimelineRandom, RandomTimelinesAllPassTheChecker) {
    const int kMovies = testing_support::testDepth(300, 3000);
    std::vector<std::unique_ptr<SwfAnimation>> movies;
    std::vector<SwfAnimation*> written;
    for (int i = 0; i < kMovies; ++i) {
        RandomTimeline timeline(static_cast<uint32_t>(1000 + i));
        try {
            movies.push_back(timeline.build());
            // Writing here, though displayLists writes the movie again, ties an exception to the
            // movie's number.
            testing::writtenMovie(*movies.back());
        } catch (const SwfException& e) {
            FAIL() << "movie " << i << " code " << static_cast<int>(e.code()) << " "
                   << (e.message() ? e.message() : "");
        }
        written.push_back(movies.back().get());
    }
    std::string output;
    const auto reports = testing::displayLists(written, output);
    // Reports are matched to movies by position, so a missing one would shift the rest.
    ASSERT_EQ(reports.size(), movies.size()) << output.substr(0, 4000);
    for (size_t i = 0; i < reports.size(); ++i) {
        EXPECT_TRUE(reports[i].passed)
            << "movie " << i << "\n"
            << output.substr(output.find("timeline" + std::to_string(i) + ".swf"), 3000);
    }
}

}  // namespace
}  // namespace swf
