// Builds movies of 1000, 4000 and 16000 shapes (a fill, a stroke and a few curves each), places
// them over frames of 500 shapes with the replace rule on, and writes them; prints the time per
// shape for each size and the ratio of the largest to the smallest. The replace lookup, the
// movie's lists and the frame list must not grow the time per shape with the movie.
#include "benchsupport/BenchReport.h"
#include "swf/OStreamBuffer.h"
#include "swf/SwfAnimation.h"
#include "swf/SwfFillStyle.h"
#include "swf/SwfLineStyle.h"
#include "swf/SwfShape.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kShapesPerFrame = 500;

void drawShape(swf::SwfShape& shape, int index) {
    shape.BeginDefinition();
    shape.SetFillStyle(swf::SwfSolidFill(0.2f, 0.4f, static_cast<float>(index % 7) / 7.0f, 1));
    swf::SwfLineStyle stroke;
    stroke.alpha = 1;
    stroke.width = 1.5f;
    shape.SetLineStyle(&stroke);
    const double x = index % 40;
    shape.MoveTo(x, 0);
    shape.CurveTo(x + 10, -5, x + 20, 5, x + 30, 0);
    shape.CurveTo(x + 35, 10, x + 35, 20, x + 30, 30);
    shape.CurveTo(x + 20, 35, x + 10, 25, x, 30);
    shape.ClosePath();
    shape.EndDefinition();
}

// Seconds to build, place and write a movie of `shapes` shapes.
double timeMovie(int shapes) {
    const auto start = Clock::now();
    swf::SwfAnimation movie;
    swf::SwfFrame* frame = nullptr;
    for (int i = 0; i < shapes; ++i) {
        if (i % kShapesPerFrame == 0) frame = movie.NewFrame(true);
        swf::SwfShape* shape = movie.NewShape();
        drawShape(*shape, i);
        swf::SwfObject* object = shape->NewObject();
        object->SetDepth(i % kShapesPerFrame + 1);
        object->Translate(i % 100, i % 50);
        frame->ShowObject(*object, 0, true);
    }
    swf::OStreamBuffer sink;
    movie.WriteSwf(sink, 8);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main() {
    const int sizes[] = {1000, 4000, 16000};
    double perShape[3];
    for (int i = 0; i < 3; ++i) {
        double best = 1e300;
        for (int round = 0; round < 3; ++round) best = std::min(best, timeMovie(sizes[i]));
        perShape[i] = best / sizes[i];
        std::printf("%6d shapes: %.2f us per shape\n", sizes[i], perShape[i] * 1e6);
    }
    const double slowest = *std::max_element(perShape, perShape + 3);
    const double fastest = *std::min_element(perShape, perShape + 3);
    bench::reportRatio("swf_timeline", "time per shape, slowest against fastest of 1000 to 16000 shapes",
                       slowest / fastest, bench::atMost(1.5));
    return 0;
}
