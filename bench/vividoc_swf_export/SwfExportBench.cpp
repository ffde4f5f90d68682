// Twenty pages of mixed items exported as an SWF movie through the host's
// export to a file (Vividoc's provider, command, exporter and capture),
// against the painter drawing the same pages straight into Vantry's port, one
// clip a frame, and the movie written by Export2, in the same run. Goal: the
// export at most twice the direct movie's time. The peer runs first, the
// export second.
#include "ProcsTesting.h"
#include "VividocSession.h"
#include "benchsupport/BenchReport.h"
#include "harness/DocumentBuilder.h"
#include "hostdoc/DocumentReader.h"
#include "hostdoc/PagePainter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPages = 20;
constexpr int kRounds = 3;

std::string twentyPages() {
    std::string json = R"({"hostdoc": 1, "paints": {"Red": {"rgb": [1, 0, 0]}, "Blue": {"rgb": [0, 0, 1]}},)"
                       R"("pages": [)";
    // Item uids run on across the pages, from 1000 to 1799 for 20 pages of 40 items, and so never
    // meet the page uids 10 to 29.
    int uid = 1000;
    for (int page = 0; page < kPages; ++page) {
        json += std::string(page ? ", " : "") + R"({"uid": )" + std::to_string(10 + page) + R"(, "name": ")" +
                std::to_string(page + 1) + R"(", "bounds": [0, 0, 400, 300], "items": [)";
        for (int item = 0; item < 40; ++item) {
            // The remainders keep each item on its 400 by 300 page: x reaches at most 342 and y at
            // most 245, and the larger shape is 40 units a side. Item 39 wraps round to (1, 23).
            const std::string x = std::to_string(item * 9 % 350), y = std::to_string(item * 7 % 250);
            // Odd items are red rectangles and even ones blue curved paths, 20 of each a page.
            // Both are described at the origin and moved into place by the matrix alone.
            json += std::string(item ? ", " : "") + R"({"uid": )" + std::to_string(uid++) +
                    (item % 2 ? R"(, "rect": [0, 0, 30, 20], "fill": "Red")"
                              : R"(, "path": "M 0 0 C 10 10 20 20 30 5 L 40 40 Z", "fill": "Blue")") +
                    R"(, "matrix": [1, 0, 0, 1, )" + x + ", " + y + "]}";
        }
        json += "]}";
    }
    return json + "]}";
}

// Carries the direct movie's best time from the first test to the second, which relies on the
// tests running in the order they are defined. It stays 0 if the first one is filtered out or
// stops early.
double peerMilliseconds = 0;

class DirectMovie : public vantry_testing::ProcsTest {
protected:
    using NewPortProc = KIVContainer(KIV_CALL*)(KIVInt32, KIVUInt32, KIVInt32, KIVContainer, KIVContainer,
                                                KIVContainer, KIVInt32);

    // One movie: each page a clip painted through the port, placed in its frame at depth 1.
    std::size_t writeMovie(const hostdoc::Document& document) {
        KIVContainer movie = newMovie();
        procs.setSwfVersion(movie, 9);
        procs.enableAS3Support(movie);
        procs.setFrameDimensions(movie, 400, 300);
        // The acquired procedure comes back as a general pointer, so the compiler cannot check
        // this cast: NewPortProc has to match the real signature and calling convention.
        auto newPort = reinterpret_cast<NewPortProc>(
            acquire()("ROVSWFNewPortInterface", "NewPort", "ROVVantryNewPortProc"));
        for (int page = 0; page < kPages; ++page) {
            KIVContainer frame = kept(procs.newFrame(movie));
            KIVContainer clip = kept(procs.newMovieClip(movie));
            // The painting happens between the begin and end of the clip's definition, and the
            // port is released before the end. Only the finished clip is then turned into an
            // object and shown in the page's frame.
            procs.clipBeginDefinition(clip);
            KIVContainer clipFrame = kept(procs.clipNewFrame(clip));
            KIVContainer port = newPort(400, 300, 9, clipFrame, nullptr, movie, 1);
            hostdoc::PainterOptions options;
            // Turns y into 300 - y, where 300 is the page height used in twentyPages and in the
            // frame dimensions.
            options.initial = {1, 0, 0, -1, 0, 300};
            EXPECT_EQ(hostdoc::DrawPage(acquire(), port, document, page, options), nullptr);
            vantry_testing::release(port);
            EXPECT_EQ(procs.clipEndDefinition(clip), 1);
            KIVContainer object = kept(procs.clipNewObject(clip));
            procs.objectSetDepth(object, 1);
            procs.frameShow(frame, object);
        }
        // Exporting here puts the writing of the movie inside the caller's timing, and the size
        // lets the caller see that something was written.
        return exported(movie, 1).size();
    }
};

TEST_F(DirectMovie, PainterIntoVantrysPortAndExport2) {
    hostdoc::Document document;
    hostdoc::DocumentError error;
    ASSERT_TRUE(hostdoc::readDocument(twentyPages(), "pages.json", document, error)) << error.text();
    double best = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        // Each round builds, paints and exports a new movie, while the reading of the JSON stays
        // outside the clock.
        const auto start = Clock::now();
        EXPECT_GT(writeMovie(document), 0u);
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    peerMilliseconds = best;
    std::printf("painter into Vantry's port and Export2: %8.1f ms\n", best);
}

class ExportToFile : public vividoc_testing::VividocHostTest {};

TEST_F(ExportToFile, TwentyPagesThroughVividoc) {
    harness::HostSession& session = startHost();
    harness::BuiltDocument document;
    std::string error;
    ASSERT_TRUE(harness::DocumentBuilder::Build(twentyPages(), "pages.json", document, error)) << error;
    testing_support::TempDir folder(L"bench");
    double best = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = Clock::now();
        // Only the export is timed, as the document is built once beforehand from the same JSON as
        // the peer's. Each round writes to the same file name, and 0 is the expected success code.
        EXPECT_EQ(session.Export(document.database, "SWF", folder / L"pages.swf", 0), 0u);
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    // Closed before the assertion below, which leaves the test at once when it fails and would
    // otherwise skip this call.
    harness::DocumentBuilder::Close(document);
    std::printf("export through ExportToFile:            %8.1f ms\n", best);
    // Guards the division: without a peer time the ratio would have a zero divisor.
    ASSERT_GT(peerMilliseconds, 0) << "the direct movie was not measured";
    bench::reportRatio("vividoc_swf_export",
                       "20 pages exported through Vividoc against the painter and Export2",
                       best / peerMilliseconds, bench::atMost(2));
}

}  // namespace
