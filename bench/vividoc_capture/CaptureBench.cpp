// A page of 2,000 mixed items (fills, strokes, curves, clips, alpha, groups)
// drawn by the painter through the capture port into a capture port that only
// counts, against the painter drawing it into a bare host graphics-state port.
// Goal: the capture at most three times the bare port's time.
// usage: vividoc_capture_bench [--quick]   (--quick: one round, for the test run)
#include "CountingCapture.h"
#include "benchsupport/BenchReport.h"
#include "hostdoc/DocumentReader.h"
#include "hostdoc/PagePainter.h"
#include "kiv/inspect/kivhost.h"
#include "vividoc/HostObjects.h"
#include "vividoc_capture/VividocROVPort.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using namespace vividoc;
using Clock = std::chrono::steady_clock;
using vividoc_bench::CountingCapture;

// The five kinds take turns by i % 5, so 2,000 items give 400 of each. Uid 1 belongs to the page,
// so the items start at i + 2, and a group's inner rectangle takes 100000 + i, which stays clear
// of the outer uids while items is well under 100,000.
std::string PageOf(int items) {
    std::string json = R"({"hostdoc": 1, "paints": {"Red": {"rgb": [1, 0, 0]}, "Blue": {"rgba": [0, 0, 1, 0.5]}},)"
                       R"("pages": [{"uid": 1, "bounds": [0, 0, 600, 800], "items": [)";
    for (int i = 0; i < items; ++i) {
        // Item 1234 lands at (234, 534) and, as 1234 % 5 is 4, is both filled and stroked. Left
        // stays below 500 and top below 700, so the largest box, 9 units a side, still ends inside
        // the 600 by 800 page.
        const int left = i % 500, top = i % 700;
        const std::string uid = std::to_string(i + 2), x = std::to_string(left), y = std::to_string(top);
        auto box = [&](int size) {
            return "[" + x + ", " + y + ", " + std::to_string(left + size) + ", " + std::to_string(top + size) + "]";
        };
        json += i ? ", " : "";
        switch (i % 5) {
        case 0:
            json += R"({"uid": )" + uid + R"(, "rect": )" + box(5) + R"(, "fill": "Red"})";
            break;
        case 1:
            json += R"({"uid": )" + uid + R"(, "path": "M )" + x + " " + y + " C 10 10 20 20 30 5 L 40 40 Z" +
                    R"(", "stroke": {"paint": "Blue", "width": 2}})";
            break;
        case 2:
            json += R"({"uid": )" + uid + R"(, "clip": "M 0 0 L 300 0 L 300 300 Z", "alpha": 0.5, "rect": )" + box(9) +
                    R"(, "fill": "Blue"})";
            break;
        case 3:
            json += R"({"uid": )" + uid + R"(, "group": "BV_Vividoc_Footnote", "items": [{"uid": )" +
                    std::to_string(100000 + i) + R"(, "rect": [0, 0, 4, 4], "fill": "Red"}]})";
            break;
        default:
            json += R"({"uid": )" + uid + R"(, "matrix": [1, 0, 0, 1, 3, 4], "rect": )" + box(2) +
                    R"(, "fill": "Red", "stroke": {"paint": "Blue", "width": 1}})";
        }
    }
    return json + "]}]}";
}

// Best of several rounds, so a stray pause of the machine does not count.
double bestMilliseconds(int rounds, const hostdoc::Document& document, KIVContainer port) {
    hostdoc::PainterOptions options;
    // Flips the page: y becomes 800 - y, so the edge at 0 maps to 800. The 800 has to follow the
    // page height written by PageOf.
    options.initial = {1, 0, 0, -1, 0, 800};
    double best = 1e30;
    for (int round = 0; round < rounds; ++round) {
        const auto start = Clock::now();
        // A null result means the page was drawn. An error has to be released here, and the answer
        // is then -1, a value no timing can take.
        if (KIVErr error = hostdoc::DrawPage(KIVHost_GetAcquireProc(), port, document, 0, options)) {
            KIVHost_ErrorRelease(error);
            std::fprintf(stderr, "the page failed to draw\n");
            return -1;
        }
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const int rounds = quick ? 1 : 7;
    if (KIV_NT_NMT::StartKIVClient(KIVHost_GetAcquireProc()) != 1) {
        std::fprintf(stderr, "the binding client did not start\n");
        return 1;
    }
    hostdoc::Document document;
    hostdoc::DocumentError problem;
    if (!hostdoc::readDocument(PageOf(2000), "bench.json", document, problem)) {
        std::fprintf(stderr, "%s\n", problem.text().c_str());
        return 1;
    }
    int result = 0;
    {
        // This block closes before StopKIVClient, so both ports and the counting capture are let
        // go while the client still runs.
        const CROVGStatePort bare = NewROVGStatePort();
        GraphicsSmartPtr<CountingCapture> capture(new CountingCapture);
        // adopt takes over the reference that NewVividocROVPort returns. The capture keeps its own
        // smart pointer because its paint count is read after the drawing.
        const KIVContainerRef captured = KIVContainerRef::adopt(NewVividocROVPort(capture.get()));
        const double bareTime = bestMilliseconds(rounds, document, bare.get());
        const double captureTime = bestMilliseconds(rounds, document, captured.get());
        // Catches the -1 of a failed drawing and also a zero time, which could not serve as the
        // divisor below.
        if (bareTime <= 0 || captureTime <= 0) {
            result = 1;
        } else {
            // paints adds up over all the rounds, so dividing by rounds gives the count for one
            // page.
            std::printf("bare port %.2f ms, capture port %.2f ms (%ld paints)\n", bareTime, captureTime,
                        capture->paints / rounds);
            bench::reportRatio("vividoc_capture", "a page through the capture port against a bare port",
                               captureTime / bareTime, bench::atMost(3));
        }
    }
    KIV_NT_NMT::StopKIVClient();
    return result;
}
