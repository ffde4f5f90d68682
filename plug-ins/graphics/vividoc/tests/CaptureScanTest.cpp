// Generated pages drawn by the host's painter through the capture port, with
// failures injected in the capture port (answered or thrown) and in the host's
// allocator: nothing crashes or unwinds into the host, the first error is held
// and answered by every later drawing call, which draws nothing more, and the
// host is left with nothing alive.
#include "vividoc_capture/BaseVividocPort.h"
#include "vividoc_capture/VividocROVPort.h"

#include "PlugInClientTesting.h"
#include "QuietCapture.h"
#include "RandomPageParts.h"
#include "hostdoc/DocumentReader.h"
#include "hostdoc/PagePainter.h"
#include "kiv/inspect/kivhost.h"
#include "support/TestDepth.h"

#include <gtest/gtest.h>

#include <new>
#include <random>
#include <sstream>
#include <string>

namespace {

using namespace vividoc;

// Counts paint calls; fails the n-th one, by answering or by throwing.
class FailingCapture : public vividoc_testing::QuietCapture {
public:
    // The page test picks a value with random() % 5, so a value added here is chosen only if that
    // number grows too.
    enum class Failure { None, Answer, ThrowKIV, ThrowOther, ThrowBadAlloc };
    // failAt counts paint calls from 1. A page with fewer calls than that never meets the failure.
    FailingCapture(Failure failure, int failAt)
        : failure_(failure), failAt_(failAt) {}

    // Paint calls that arrived while an error was already held. The test expects 0, since the port
    // must stop passing drawing on.
    int callsAfterError = 0;

    // The three kinds of drawing share one counter, so the failing call can be a fill, a stroke or
    // a text.
    KIVErr Fill(GState* gs) override { return paint(gs); }
    KIVErr Stroke(GState* gs) override { return paint(gs); }
    KIVErr Show(KIVContainer, const float (*)[6], KIVInt32, GState* gs) override { return paint(gs); }

private:
    KIVErr paint(GState* gs) {
        // Asked before this call can fail, so the call that raises the error is not counted
        // itself.
        if (CKIVError(GetError()).handle()) ++callsAfterError;
        // The results are dropped; fetching the path and the clip on each call, the failing one
        // included, puts that work under the injected failures as well.
        gs->GetPath();
        gs->GetClip();
        // Matches once, as the counter goes on rising; later calls would succeed if they came.
        if (++calls_ != failAt_) return nullptr;
        switch (failure_) {
        case Failure::None: return nullptr;
        // Holds the error and answers it. The next three cases leave by exception instead: the
        // error type of the plug-in, a plain int that no handler for std::exception catches, and a
        // failed allocation.
        case Failure::Answer: return SetError(CKIVError(vividoc_testing::newError("answered", "Scan", 1)));
        case Failure::ThrowKIV: throw CKIVError(vividoc_testing::newError("thrown", "Scan", 2));
        case Failure::ThrowOther: throw 7;
        case Failure::ThrowBadAlloc: throw std::bad_alloc();
        }
        // Reached only by a value outside the enumerators, as each case returns or throws.
        return nullptr;
    }
    Failure failure_;
    int failAt_;
    int calls_ = 0;
};

// Writes a random page as JSON text. Items and Item call on each other: a group made by Item asks
// Items for its contents one level deeper.
class PageWriter : public vividoc_testing::RandomPageParts {
public:
    explicit PageWriter(std::mt19937& random) : RandomPageParts(random, 8) {}

    std::string Document() {
        std::ostringstream out;
        // Item refers to these two paints by name. Red is opaque and Blue half transparent.
        out << R"({"hostdoc": 1, "paints": {"Red": {"rgb": [1, 0, 0]}, "Blue": {"rgba": [0, 0, 1, 0.5]}},)"
            << R"("pages": [{"uid": 1, "bounds": [0, 0, 300, 300], "items": [)" << Items(0) << "]}]}";
        return out.str();
    }

private:
    // Below 250 on a page of 300, so the points of PathText, at most 40 further right and 30
    // further down, stay on the page.
    int Coordinate() { return Pick(250); }
    std::string PathText() {
        // Two declarators are evaluated in order, so x takes its number from the generator before
        // y.
        const int x = Coordinate(), y = Coordinate();
        return "M " + std::to_string(x) + " " + std::to_string(y) + " L " + std::to_string(x + 30) + " " +
               std::to_string(y) + " C " + std::to_string(x + 40) + " " + std::to_string(y + 10) + " " +
               std::to_string(x + 20) + " " + std::to_string(y + 30) + " " + std::to_string(x) + " " +
               std::to_string(y + 20) + " Z";
    }
    std::string Item(int depth) override {
        // The object is left open here and closed by whichever branch ends it. The page has uid 1
        // and the counter is raised before use, so items start at 2 and no uid repeats within a
        // document.
        std::string item = R"({"uid": )" + std::to_string(++uid_);
        if (Pick(4) == 0) item += R"(, "clip": ")" + PathText() + R"(")";
        if (Pick(4) == 0) item += R"(, "alpha": 0.5)";
        if (Pick(4) == 0) item += R"(, "matrix": [1, 0, 0, 1, 5, 7])";
        static const char* const names[] = {"BV_Vividoc_TableRow", "BV_Vividoc_Footnote", "BV_Vividoc_Button",
                                            "BV_Vividoc_TextFrame", "Outer", "BV_Vividoc_Unheard"};
        // Groups come only from the value 3, which Pick(3) cannot give. From depth 3 on there are
        // only leaves, and the nesting ends.
        switch (depth < 3 ? Pick(4) : Pick(3)) {
        case 0: return item + R"(, "rect": )" + Rect() + R"(, "fill": ")" + (Pick(2) ? "Red" : "Blue") + "\"}";
        case 1:
            return item + R"(, "rect": )" + Rect() + R"(, "stroke": {"paint": "Red", "width": 2, "dash": [3, 1]}})";
        case 2: return item + R"(, "path": ")" + PathText() + R"(", "fill": "Red"})";
        default: return item + R"(, "group": ")" + names[Pick(6)] + R"(", "items": [)" + Items(depth + 1) + "]}";
        }
    }
    int uid_ = 1;
};

using CaptureScan = vividoc_testing::PlugInClientTest;

TEST_F(CaptureScan, GeneratedPagesWithInjectedFailuresHoldTheFirstErrorAndLeaveNothingAlive) {
    start();
    // A fixed seed, and one generator for pages and failures alike, so a page number in a failure
    // message leads to the same page on the next run.
    std::mt19937 random(20261214);
    int failedPages = 0, drawnPages = 0;
    const int kPages = testing_support::testDepth(300, 3000);
    for (int page = 0; page < kPages; ++page) {
        PageWriter writer(random);
        hostdoc::Document document;
        hostdoc::DocumentError problem;
        const std::string text = writer.Document();
        // A text the reader refuses is a mistake of the generator, so the test stops and prints
        // it.
        ASSERT_TRUE(hostdoc::readDocument(text, "scan.json", document, problem)) << problem.text() << "\n" << text;

        const auto failure = static_cast<FailingCapture::Failure>(random() % 5);
        const int failAt = 1 + static_cast<int>(random() % 12);
        GraphicsSmartPtr<FailingCapture> capture(new FailingCapture(failure, failAt));
        const KIVContainer port = NewVividocROVPort(capture.get());
        ASSERT_NE(port, nullptr);
        const bool hostFails = random() % 6 == 0;
        // Armed only once the port exists, so the failure falls within the drawing and not in the
        // setup.
        if (hostFails) KIVHost_Test_FailNth(KIVHostFailAlloc, 1 + static_cast<KIVInt32>(random() % 40));

        hostdoc::PainterOptions options;
        // Turns the page upside down within its height of 300: y 0 goes to 300 and y 300 to 0.
        options.initial = {1, 0, 0, -1, 0, 300};
        const CKIVError drawn(hostdoc::DrawPage(acquire(), port, document, 0, options));
        // Disarms a failure that the page did not reach; otherwise it would strike in the checks
        // below or on the next page.
        if (hostFails) KIVHost_Test_FailNth(KIVHostFailAlloc, 0);

        const CKIVError held(capture->GetError());
        const CKIVError answered(GetROVPortErrorHandle(port));
        // The same handle, not just an equal error; on a page without errors both are null.
        EXPECT_EQ(answered.handle(), held.handle()) << "page " << page;
        // Compared only when both are set, because a failed allocation in the painter itself can
        // end the drawing without the capture holding an error.
        if (held.handle() && drawn.handle()) {
            EXPECT_EQ(drawn.handle(), held.handle()) << "page " << page;
        }
        ++(held.handle() ? failedPages : drawnPages);
        EXPECT_EQ(capture->callsAfterError, 0) << "page " << page;
        // The port's reference to the capture goes with it, which leaves the one held by the smart
        // pointer.
        vividoc_testing::releaseContainer(port);
        EXPECT_EQ(capture->GetRefCount(), 1) << "the port gave its reference back, page " << page;
    }
    // Guards the mix: if nearly all pages failed, or nearly none, the checks above would prove
    // little.
    EXPECT_GT(failedPages, 50);
    EXPECT_GT(drawnPages, 50);
    EXPECT_EQ(kivhost_testing::takeProtocolLog(), "");
}

}  // namespace
