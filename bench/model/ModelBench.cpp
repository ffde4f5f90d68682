// Times the document model on a generated document of pages of rectangles and
// groups: the hostdoc reader, the builder (one building command per object, in
// one sequence), the tree text and a bounds query per item, at two sizes ten
// times apart. The times should grow with the number of objects, not with its
// square; no number was set for it, so the ratios of time per object are shown
// unjudged. --long measures ten times as many pages.
#include "benchsupport/BenchReport.h"
#include "harness/DocumentBuilder.h"
#include "harness/DocumentTree.h"
#include "harness/HostSession.h"
#include "hostdoc/DocumentReader.h"
#include "lintel/IHierarchy.h"
#include "lintel/InterfacePtr.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Every fourth item is a group of two rectangles.
std::string generate(int pages, int itemsPerPage) {
    std::string text =
        "{\"hostdoc\": 1, \"name\": \"Bench\", \"paints\": {\"P\": {\"gray\": 0.5}}, \"pages\": [";
    int uid = 1;
    for (int page = 0; page < pages; ++page) {
        text += (page ? ", " : "") + std::string("{\"uid\": ") + std::to_string(uid++) + ", \"items\": [";
        for (int item = 0; item < itemsPerPage; ++item) {
            const std::string at = std::to_string(item % 50 * 10), right = std::to_string(item % 50 * 10 + 5);
            text += item ? ", " : "";
            if (item % 4 == 3) {
                // Taken one by one: the operands of one expression run in no set order,
                // so the group's uid could come after its rectangles'.
                const int group = uid++, first = uid++, second = uid++;
                text += "{\"uid\": " + std::to_string(group) +
                        ", \"group\": \"g\", \"matrix\": [0, 1, -1, 0, " + at +
                        ", 5], \"items\": [{\"uid\": " + std::to_string(first) +
                        ", \"rect\": [0, 0, 5, 5]}, {\"uid\": " + std::to_string(second) +
                        ", \"rect\": [5, 5, 9, 9], \"fill\": \"P\"}]}";
            } else {
                text += "{\"uid\": " + std::to_string(uid++) + ", \"rect\": [" + at + ", 0, " + right +
                        ", 20], \"fill\": \"P\"}";
            }
        }
        text += "]}";
    }
    return text + "]}";
}

int boundsOfEveryItem(IDataBase* database, UID parent) {
    InterfacePtr<IHierarchy> hierarchy(
        static_cast<IHierarchy*>(database->Instantiate(parent, kHierarchyIID)));
    int asked = 0;
    for (std::int32_t i = 0; hierarchy && i < hierarchy->GetChildCount(); ++i) {
        const UID child = hierarchy->GetChildUID(i);
        InterfacePtr<IGeometry> geometry(static_cast<IGeometry*>(database->Instantiate(child, kGeometryIID)));
        if (geometry && geometry->GetBounds(kPasteboardBounds).right >= 0) ++asked;
        asked += boundsOfEveryItem(database, child);
    }
    return asked;
}

// Seconds per object of each step.
struct PerObject {
    double read, build, describe, bounds;
};

PerObject run(int pages, int itemsPerPage) {
    const std::string text = generate(pages, itemsPerPage);
    auto start = Clock::now();
    hostdoc::Document description;
    hostdoc::DocumentError error;
    if (!hostdoc::readDocument(text, "bench.json", description, error)) {
        std::fprintf(stderr, "the generated document was refused: %s\n", error.text().c_str());
        std::exit(1);
    }
    const double read = secondsSince(start);
    harness::HostSession session({});
    harness::BuiltDocument document;
    std::string refusal;
    start = Clock::now();
    if (!harness::DocumentBuilder::Build(text, "bench.json", document, refusal)) {
        std::fprintf(stderr, "building failed: %s\n", refusal.c_str());
        std::exit(1);
    }
    const double built = secondsSince(start);
    start = Clock::now();
    const std::size_t described = harness::DescribeDocument(document.database).size();
    const double tree = secondsSince(start);
    start = Clock::now();
    int asked = 0;
    for (const auto& page : description.pages)
        asked += boundsOfEveryItem(document.database, document.uid(page.uid));
    const double bounds = secondsSince(start);
    const auto objects = document.uids.size();
    std::printf("%d pages, %zu objects, %zu bytes of JSON, %zu bytes of tree text\n", pages, objects,
                text.size(), described);
    std::printf("  read     %8.4f s  %10.0f objects/s\n", read, objects / read);
    std::printf("  build    %8.4f s  %10.0f objects/s\n", built, objects / built);
    std::printf("  describe %8.4f s  %10.0f objects/s\n", tree, objects / tree);
    std::printf("  bounds   %8.4f s  %10.0f queries/s (%d items)\n", bounds, asked / bounds, asked);
    harness::DocumentBuilder::Close(document);
    const std::string problems = session.Stop();
    if (!problems.empty()) {
        std::fprintf(stderr, "shut-down: %s\n", problems.c_str());
        std::exit(1);
    }
    const double count = static_cast<double>(objects);
    return {read / count, built / count, tree / count, bounds / asked};
}

}  // namespace

int main(int argc, char** argv) {
    const std::string option = argc > 1 ? argv[1] : "";
    if (option == "--quick") {
        run(2, 8);
        return 0;
    }
    const bool numbers = argc > 1 && option != "--long";
    const int pages = numbers ? std::atoi(argv[1]) : option == "--long" ? 500 : 50;
    const int items = numbers && argc > 2 ? std::atoi(argv[2]) : 100;
    const int smallPages = pages / 10 > 0 ? pages / 10 : 1;
    const PerObject small = run(smallPages, items);
    const PerObject large = run(pages, items);
    char sizes[64], figure[128];
    std::snprintf(sizes, sizeof sizes, "%d pages against %d", pages, smallPages);
    const auto show = [&](const char* step, double ratio) {
        std::snprintf(figure, sizeof figure, "%s per object, %s", step, sizes);
        bench::reportFigure("model", figure, ratio);
    };
    show("read", large.read / small.read);
    show("build", large.build / small.build);
    show("describe", large.describe / small.describe);
    show("bounds query", large.bounds / small.bounds);
    return 0;
}
