// The drawing manager of an export: a live page of 2,000 items (text frames of
// their own stories with two lines each, tables, buttons showing a state,
// pictures, linked rectangles) drawn through the capture view, whose document
// context opens a named group for every frame, line, run, table, button,
// picture and hyperlink, into a capture port that only counts; against the
// painter drawing the same page into the same port procedures without the
// context (the peer, in the same run). It prints the ratio and judges nothing:
// the structure costs a named group per frame, line, run, table row and cell,
// button and picture, each a dictionary and a trip down the view's port, which
// is dearer than a paint.
// usage: vividoc_context_bench [--quick]   (--quick: one round, for the test run)
#include "CountingCapture.h"
#include "benchsupport/BenchReport.h"
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "hostdoc/DocumentReader.h"
#include "hostdoc/PagePainter.h"
#include "kiv/inspect/kivhost.h"
#include "kivclient/KIV_NT_NMT.h"
#include "lintel/CreateObject.h"
#include "lintel/IPortHolder.h"
#include "lintel/IViewPortAttributes.h"
#include "lintel/InterfacePtr.h"
#include "lintel/SessionPreferences.h"
#include "lintel/inspect/ExportDrawing.h"
#include "lintel/inspect/KIVSeamControl.h"
#include "vividoc_capture/CaptureViewIDs.h"
#include "vividoc_capture/VividocROVPort.h"
#include "vividoc_settings/ISWFExportPreferences.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
using vividoc_bench::CountingCapture;

std::string DocumentOf(int items) {
    std::string pageItems, stories, links;
    for (int i = 0; i < items; ++i) {
        const int uid = 10 + i, left = i % 500, top = i % 700;
        const std::string id = std::to_string(uid);
        const std::string box = "[" + std::to_string(left) + ", " + std::to_string(top) + ", " +
                                std::to_string(left + 20) + ", " + std::to_string(top + 10) + "]";
        pageItems += i ? ", " : "";
        switch (i % 5) {
        case 0: {
            const std::string story = std::to_string(100000 + i);
            pageItems += R"({"uid": )" + id + R"(, "frame": )" + box + R"(, "story": )" + story + R"(, "lines": [6, 6]})";
            stories += std::string(stories.empty() ? "" : ", ") + R"({"uid": )" + story +
                       R"(, "paragraphs": ["Hello world"], "runs": [{"length": 12, "font": "Sans", "size": 9}]})";
            break;
        }
        case 1: pageItems += R"({"uid": )" + id + R"(, "table": )" + box + R"(, "rows": 2, "columns": 2})"; break;
        case 2:
            pageItems += R"({"uid": )" + id + R"(, "button": "B)" + id + R"(", "box": )" + box +
                         R"(, "states": [{"items": [{"uid": )" + std::to_string(200000 + i) +
                         R"(, "rect": [0, 0, 5, 5], "fill": "Red"}]}]})";
            break;
        case 3:
            pageItems += R"({"uid": )" + id + R"(, "image": "Gray", "box": )" + box + R"(, "link": "scan.png"})";
            break;
        default:
            pageItems += R"({"uid": )" + id + R"(, "rect": )" + box + R"(, "fill": "Red"})";
            links += std::string(links.empty() ? "" : ", ") + R"({"uid": )" + std::to_string(300000 + i) +
                     R"(, "source": {"item": )" + id + R"(}, "url": "example.org"})";
        }
    }
    return R"({"hostdoc": 1, "fonts": {"Sans": {"file": "LiberationSans-Regular.ttf"}},)"
           R"("paints": {"Red": {"rgb": [1, 0, 0]}}, "images": {"Gray": {"gray": [2, 2], "pixels": "00ffff00"}},)"
           R"("pages": [{"uid": 1, "bounds": [0, 0, 600, 800], "items": [)" +
           pageItems + R"(]}], "stories": [)" + stories + R"(], "hyperlinks": [)" + links + "]}";
}

// Best of several rounds, so a stray pause of the machine does not count.
double bestMilliseconds(int rounds, const std::function<bool()>& draw) {
    double best = 1e30;
    for (int round = 0; round < rounds; ++round) {
        const auto start = Clock::now();
        if (!draw()) {
            std::fprintf(stderr, "the page failed to draw\n");
            return -1;
        }
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return best;
}

// A drawing's answer: true when it drew and left no error.
bool clean(KIVErr error) {
    if (error) KIVHost_ErrorRelease(error);
    return error == nullptr;
}

int run(bool quick) {
    const int rounds = quick ? 1 : 7;
    const std::string text = DocumentOf(2000);
    hostdoc::Document described;
    hostdoc::DocumentError problem;
    harness::BuiltDocument built;
    std::string error;
    if (!hostdoc::readDocument(text, "bench.json", described, problem) ||
        !harness::DocumentBuilder::Build(text, "bench.json", built, error)) {
        std::fprintf(stderr, "the document was refused: %s%s\n", problem.text().c_str(), error.c_str());
        return 1;
    }
    const InterfacePtr<ISWFExportPreferences> preferences(QuerySessionPreferences<ISWFExportPreferences>());
    if (preferences) preferences->SetIncludeHyperlinks(kTrue);
    int result = 0;
    {
        const InterfacePtr<IPortHolder> view(CreateObject<IPortHolder>(vividoc::kCaptureViewBoss));
        vividoc::GraphicsSmartPtr<CountingCapture> capture(new CountingCapture);
        const KIV_NT_NMT::KIVContainerRef port =
            KIV_NT_NMT::KIVContainerRef::adopt(vividoc::NewVividocROVPort(capture.get()));
        if (!view || !port) {
            std::fprintf(stderr, "no capture view or port\n");
            result = 1;
        } else {
            view->SetPort(port.get());
            // The exporter marks its view, and only its view's items are hyperlink sources.
            const InterfacePtr<IViewPortAttributes> attributes(view.get(), UseDefaultIID());
            if (attributes) attributes->SetAttr(0x20501, std::int32_t{1});
            const double peer = bestMilliseconds(rounds, [&] {
                return clean(hostdoc::DrawPage(KIVHost_GetAcquireProc(), port.get(), described, 0, {}));
            });
            const long peerPaints = capture->paints;
            capture->paints = 0;
            const double managed = bestMilliseconds(rounds, [&] {
                KIVErr drawn = nullptr;
                const bool done = LintelDrawPageForExport(view.get(), built.database, 0, nullptr, &drawn) != 0;
                return clean(drawn) && done;
            });
            if (peer <= 0 || managed <= 0 || capture->paints != peerPaints) {
                std::fprintf(stderr, "the two drawings differ: %ld and %ld paints\n", peerPaints,
                             capture->paints);
                result = 1;
            } else {
                std::printf("painter alone %.2f ms, drawing manager with the context %.2f ms (%ld paints)\n",
                            peer, managed, capture->paints / rounds);
                bench::reportFigure("vividoc_context",
                                    "a page through the drawing manager against the painter alone",
                                    managed / peer);
            }
            view->SetPort(nullptr);
        }
    }
    if (preferences) preferences->SetIncludeHyperlinks(kFalse);
    harness::DocumentBuilder::Close(built);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    KIVHost_Test_BumpUnregisterCount();
    LintelUseBindingHostAcquireProc();
    LintelClearKIVErrors();
    if (KIV_NT_NMT::StartKIVClient(KIVHost_GetAcquireProc()) != 1) {
        std::fprintf(stderr, "the binding client did not start\n");
        return 1;
    }
    int result = 0;
    {
        harness::HostSession session({harness::HostSession::plugin(L"Vividoc.dll")});
        result = run(quick);
        const std::string left = session.Stop();
        if (!left.empty()) {
            std::fprintf(stderr, "the host was left with: %s\n", left.c_str());
            result = 1;
        }
    }
    KIV_NT_NMT::StopKIVClient();
    return result;
}
