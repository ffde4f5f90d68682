/*
 * Builds one pseudo-random movie per seed, writes each as a package and hands all the packages to
 * the outside checker in one call, then tests the reports for failures, entry order and the number
 * of PNG entries. RandomMovie does its whole work in its constructor: one generator drives the
 * choices, and each frame first gets new characters, then changes to its display list. The lists
 * of bitmaps and placeable characters grow across frames, so later frames can reuse earlier
 * characters. Each package is written while its movie is alive; the checks run afterwards on
 * copies of the expected pixels.
 */
#include "SwfTesting.h"
#include "YrfMovies.h"
#include "YrfPackageCheck.h"
#include "support/TempDir.h"
#include "support/TestDepth.h"
#include "swf/SwfFont.h"
#include "swf/SwfFrame.h"
#include "swf/SwfJPEGBitmap.h"
#include "swf/SwfMovieClip.h"
#include "swf/SwfShape.h"
#include "swf/SwfText.h"
#include "swf/SwfZLibBitmap.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace swf {
namespace {

using testing::kMainDocument;

// Builds one random movie: frames and movie-level characters of every kind the package knows and
// some it does not, with odd texts and names, placed, updated and removed at random depths.
class RandomMovie {
public:
    explicit RandomMovie(uint32_t seed) : random_(seed) {
        SwfAnimation& movie = builder.movie();
        movie.frameWidth = pick(-100, 40000);
        movie.frameHeight = pick(0, 40000);
        movie.frameRate = static_cast<float>(pick(0, 1200)) / 10.0f;
        movie.SetBackgroundColor(unit(), unit(), unit());
        const int frames = pick(1, 3);
        for (int f = 0; f < frames; ++f) {
            SwfFrame& frame = *movie.NewFrame(true);
            for (int n = pick(0, 4); n > 0; --n) addCharacter(&frame, frame);
            if (pick(0, 2) == 0) addCharacter(nullptr, frame);
            changeDisplayList(frame);
        }
    }

    // Public because the test writes the movie from it and copies its expected pixels. It also
    // holds the bitmap data, so it must live until the package is written.
    testing::YrfMovieBuilder builder;

private:
    // Both ends are included, so pick(0, 2) == 0 holds one time in three. The library decides how
    // numbers map to the range and the compiler orders calls within an argument list, so a seed is
    // sure to repeat its movie only within the same build.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    // About two draws in seven fall outside 0 to 1 (0.4 of a range 1.4 wide), which yields
    // colours, line widths and scales below zero and colours above one.
    float unit() { return std::uniform_real_distribution<float>(-0.2f, 1.2f)(random_); }

    std::string randomPixels(int32_t count) {
        std::string pixels;
        for (int32_t i = 0; i < count * 3; ++i) pixels += static_cast<char>(pick(0, 255));
        return pixels;
    }

    // Texts and names of every awkward kind: markup, quotes, control characters, UTF-8 cut short.
    std::string randomName() {
        // No piece starts with a continuation byte, so the lone \xC3 stays broken whatever is
        // appended after it.
        static const char* const pieces[] = {
            "Sans", "<", "&", "\"", "'", ">", "\x01", "\t", "\xC3\xA9", "\xC3", "\xF0\x9F\x98\x80",
            "\xFF", " "};
        std::string name;
        for (int n = pick(0, 8); n > 0; --n) name += pieces[pick(0, static_cast<int>(std::size(pieces)) - 1)];
        return name;
    }

    uint32_t randomCode() {
        // Includes a surrogate (0xD800), a noncharacter (0xFFFE), the last code point (0x10FFFF)
        // and the first value beyond Unicode (0x110000).
        static const uint32_t codes[] = {0,    1,      9,      0x1F,   'a',     '<',      '&',     '"',
                                         0xE9, 0x20AC, 0xD800, 0xFFFE, 0x1F600, 0x10FFFF, 0x110000};
        return codes[pick(0, static_cast<int>(std::size(codes)) - 1)];
    }

    // A null owner makes a movie-level character. Text needs a frame, so that draw then adds
    // nothing; the clip is made on the movie whoever the owner is.
    void addCharacter(SwfFrame* owner, SwfFrame& frame) {
        SwfShapeFactory& factory = owner ? static_cast<SwfShapeFactory&>(*owner) : builder.movie();
        switch (pick(0, 6)) {
        case 0: {
            const int32_t w = pick(1, 12), h = pick(1, 12);
            bitmaps_.push_back(&builder.rgbBitmap(owner, w, h, randomPixels(w * h)));
            break;
        }
        case 1: {
            const int32_t w = pick(1, 12), h = pick(1, 12), colours = pick(1, 8);
            std::string indexes;
            // Indexes stay below the number of colours, since mappedBitmap looks each one up in
            // the table.
            for (int32_t i = 0; i < w * h; ++i) indexes += static_cast<char>(pick(0, colours - 1));
            bitmaps_.push_back(&builder.mappedBitmap(owner, w, h, randomPixels(colours), indexes));
            break;
        }
        case 2: {
            const int32_t w = pick(1, 20), h = pick(1, 20);
            bitmaps_.push_back(&builder.jpegBitmap(owner, w, h, randomPixels(w * h)));
            break;
        }
        case 3:
            placeable_.push_back(&randomShape(factory));
            break;
        case 4:
            if (owner) {
                std::vector<uint32_t> codes;
                for (int n = pick(1, 6); n > 0; --n) codes.push_back(randomCode());
                placeable_.push_back(&builder.staticText(frame, codes, randomName()));
            }
            break;
        case 5:
            placeable_.push_back(testing::closedClip(builder.movie()));
            break;
        default:
            placeable_.push_back(&builder.twoSubPathShape(factory));
            break;
        }
    }

    SwfShape& randomShape(SwfShapeFactory& factory) {
        SwfShape& shape = *factory.NewShape();
        shape.BeginDefinition();
        // Bitmaps are never placed directly; they reach the display list only as fills. Once one
        // exists, a shape has a bitmap fill half the time, a solid one a quarter of the time and
        // otherwise none.
        if (!bitmaps_.empty() && pick(0, 1)) {
            SwfBitmapFill fill(
                *bitmaps_[static_cast<size_t>(pick(0, static_cast<int>(bitmaps_.size()) - 1))]);
            fill.SetMatrix({unit() * 3, unit(), 0, unit(), unit() * 3, 0, unit() * 50, unit() * 50, 1});
            shape.SetFillStyle(fill);
        } else if (pick(0, 1)) {
            shape.SetFillStyle(SwfSolidFill(unit(), unit(), unit(), 1));
        }
        for (int paths = pick(1, 3); paths > 0; --paths) {
            SwfLineStyle line;
            line.red = unit();
            line.width = unit() * 4;
            line.cap = pick(0, 3);
            line.join = pick(0, 3);
            line.miterLimit = unit() * 10;
            shape.SetLineStyle(pick(0, 1) ? &line : nullptr);
            shape.MoveTo(pick(-50, 50), pick(-50, 50) / 4.0);
            // Zero segments are allowed, so a sub-path may be a bare move, with or without a
            // close.
            for (int segments = pick(0, 4); segments > 0; --segments) {
                if (pick(0, 1)) {
                    shape.LineTo(pick(-50, 50) / 3.0, pick(-50, 50));
                } else {
                    shape.CurveTo(pick(-50, 50), pick(-50, 50), pick(-50, 50), pick(-50, 50), pick(-50, 50),
                                  pick(-50, 50));
                }
            }
            if (pick(0, 1)) shape.ClosePath();
        }
        shape.EndDefinition();
        return shape;
    }

    void changeDisplayList(SwfFrame& frame) {
        for (int n = pick(0, 4); n > 0 && !placeable_.empty(); --n) {
            SwfCharacter& character =
                *placeable_[static_cast<size_t>(pick(0, static_cast<int>(placeable_.size()) - 1))];
            SwfObject* object = character.NewObject();
            if (!object) continue;
            // Six depths for up to twelve objects over three frames make objects share a depth.
            object->SetDepth(pick(1, 6));
            if (pick(0, 1)) object->Translate(pick(-100, 100) / 8.0, pick(-100, 100));
            if (pick(0, 2) == 0) object->Rotate(unit());
            if (pick(0, 2) == 0) object->Scale(unit() * 2, unit() * 2);
            frame.ShowObject(*object, 0, false);
            shown_.push_back(object);
        }
        // Walks the objects of earlier frames as well as those just shown. A removed object stays
        // in shown_, so a later frame may update or remove it again.
        for (SwfObject* object : shown_) {
            const int what = pick(0, 5);
            if (what == 0) {
                object->Translate(pick(-9, 9), 1);
                frame.UpdateObject(*object);
            } else if (what == 1) {
                frame.RemoveObject(*object);
            }
        }
    }

    std::mt19937 random_;
    std::vector<SwfCharacter*> bitmaps_;
    std::vector<SwfCharacter*> placeable_;
    std::vector<SwfObject*> shown_;
};

TEST(YrfRandomMovies, HundredsOfPackagesPassTheOutsideToolsInOneBatch) {
    const uint32_t kMovies = testing_support::testDepth(300u, 3000u);
    testing_support::TempDir folder(L"yrfrandom");
    std::vector<testing::YrfPackage> packages;
    for (uint32_t seed = 1; seed <= kMovies; ++seed) {
        RandomMovie movie(seed);
        const auto path = folder / (L"random" + std::to_wstring(seed) + L".yrf");
        // Has to happen inside the loop, because the builder and the bitmap data it keeps go away
        // with the movie at the end of each round.
        testing::writeYrfPackage(movie.builder.movie(), path);
        packages.push_back({path, movie.builder.pngPixels()});
    }
    const auto reports = testing::checkYrfPackages(packages);
    ASSERT_EQ(reports.size(), packages.size());
    // Seeds start at 1 and reports follow the order of the packages, so report i belongs to seed i
    // + 1.
    for (size_t i = 0; i < reports.size(); ++i) {
        const auto& report = reports[i];
        for (const auto& failure : report.failures) ADD_FAILURE() << "seed " << i + 1 << ": " << failure;
        // Stops the test here, because back() on an empty list is undefined.
        ASSERT_FALSE(report.entries.empty()) << "seed " << i + 1;
        EXPECT_EQ(report.entries.back(), kMainDocument) << "seed " << i + 1;
        EXPECT_EQ(std::set<std::string>(report.entries.begin(), report.entries.end()).size(),
                  report.entries.size());
        // Media first, then symbols, then the main document.
        bool symbolSeen = false;
        for (const auto& entry : report.entries) {
            if (entry.rfind("library/Symbol ", 0) == 0) symbolSeen = true;
            if (entry.rfind("library/Bitmap ", 0) == 0) {
                EXPECT_FALSE(symbolSeen) << "seed " << i + 1;
            }
        }
        // Counts each lossless bitmap the builder made, whether or not a shape uses it as a fill.
        const size_t pngs = std::count_if(report.entries.begin(), report.entries.end(),
                                          [](const std::string& e) { return e.ends_with(".png"); });
        EXPECT_EQ(pngs, packages[i].pngPixels.size()) << "seed " << i + 1;
    }
}

}  // namespace
}  // namespace swf
