// Builds movies of 250, 1000 and 4000 shapes (a symbol document each), one 64 x 64 lossless bitmap
// for every 10 shapes, the shapes placed over frames of 50 and moved in the next frame, and writes
// each as a YRF package in the temp folder; prints the time per shape for each size and the ratio
// of the largest to the smallest. Every document is one entry and every placement looks up its
// depth, so the time per shape must not grow with the movie.
#include "benchsupport/BenchReport.h"
#include "swf/SwfAnimation.h"
#include "swf/SwfFillStyle.h"
#include "swf/SwfFrame.h"
#include "swf/SwfShape.h"
#include "swf/SwfZLibBitmap.h"
#include "swf/WriteXMLFactory.h"

#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kShapesPerFrame = 50;
constexpr int kShapesPerBitmap = 10;
constexpr int kBitmapSide = 64;

std::vector<uint8_t> deflatedPixels() {
    std::vector<uint8_t> argb;
    for (int i = 0; i < kBitmapSide * kBitmapSide; ++i)
        argb.insert(argb.end(), {0xFF, static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 4), 0x80});
    uLongf size = compressBound(static_cast<uLong>(argb.size()));
    std::vector<uint8_t> out(size);
    compress(out.data(), &size, argb.data(), static_cast<uLong>(argb.size()));
    out.resize(size);
    return out;
}

// Seconds to build and write a package of `shapes` shapes.
double timePackage(int shapes, const std::filesystem::path& path) {
    static const std::vector<uint8_t> pixels = deflatedPixels();
    const auto start = Clock::now();
    swf::SwfAnimation movie;
    swf::SwfFrame* frame = nullptr;
    swf::SwfFrame* next = movie.NewFrame(true);
    std::vector<swf::SwfObject*> shown;
    const swf::SwfCharacter* bitmap = nullptr;
    for (int i = 0; i < shapes; ++i) {
        if (i % kShapesPerFrame == 0) {
            for (swf::SwfObject* object : shown) {
                object->Translate(1, 1);
                next->UpdateObject(*object);
            }
            shown.clear();
            frame = next;
            next = movie.NewFrame(true);
        }
        if (i % kShapesPerBitmap == 0) {
            swf::SwfZLibBitmap& made = *frame->NewRGBBitmap();
            made.BeginDefinition();
            made.SetSize(kBitmapSide, kBitmapSide);
            made.pixelData = pixels.data();
            made.pixelLength = static_cast<uint32_t>(pixels.size());
            made.EndDefinition();
            bitmap = &made;
        }
        swf::SwfShape& shape = *frame->NewShape();
        shape.BeginDefinition();
        shape.SetFillStyle(swf::SwfBitmapFill(*bitmap));
        shape.MoveTo(0, 0);
        shape.CurveTo(10, -5, 20, 5, 30, 0);
        shape.LineTo(30, 30);
        shape.ClosePath();
        shape.EndDefinition();
        swf::SwfObject& object = *shape.NewObject();
        object.SetDepth(i % kShapesPerFrame + 1);
        object.Translate(i % 100, i / 100);
        frame->ShowObject(object, 0, false);
        shown.push_back(&object);
    }
    {
        const std::u8string name = path.u8string();
        swf::WriteXMLFactory factory("DOMDocument.xml", std::string(name.begin(), name.end()));
        auto main = factory.CreateStream("DOMDocument.xml");
        movie.WriteYRF(*main);
        main->Close();
        factory.Finish();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::filesystem::remove(path);
    return seconds;
}

}  // namespace

int main() {
    const auto path = std::filesystem::temp_directory_path() / "yrf_package_bench.yrf";
    const int sizes[] = {250, 1000, 4000};
    double perShape[3] = {};
    for (int i = 0; i < 3; ++i) {
        const double seconds = timePackage(sizes[i], path);
        perShape[i] = seconds / sizes[i];
        std::printf("%5d shapes: %.3f s, %.1f us a shape\n", sizes[i], seconds, perShape[i] * 1e6);
    }
    // "Must not grow" was never given a number, so the ratio is shown unjudged.
    bench::reportFigure("yrf", "time per shape, 4000 shapes against 250", perShape[2] / perShape[0]);
    return 0;
}
