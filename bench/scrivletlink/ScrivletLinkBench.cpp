// Times one update pass of ScrivletLink's adornment updater over documents of
// 500 and 5,000 text frames (1,000 and 16,000 with --long), each showing a
// managed story of its own, beside a plain walk of the same page items (story,
// frames, page item, its adornment list) in the same document model. The pass
// is what the host's document signal starts: every managed story's frames get
// the lock adornment; it is timed again with nothing left to add. The host's
// add-adornment command is timed alone as well, on the same items. The pass's
// cost per item should stay within 1.5 times as the items grow. The shortest
// of several runs counts; --quick measures 100 and 1,000 items once.
#include "ScrivletIds.h"
#include "benchsupport/BenchReport.h"
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "lintel/CmdUtils.h"
#include "lintel/CommandData.h"
#include "lintel/CreateObject.h"
#include "lintel/ErrorUtils.h"
#include "lintel/HostSignals.h"
#include "lintel/IAdornments.h"
#include "lintel/ICommand.h"
#include "lintel/IItemRelation.h"
#include "lintel/ITextModel.h"
#include "lintel/IWorkflow.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/SignalControl.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const ClassID kLockAdornment{scrivletlink::kLockAdornmentClass};
constexpr int kFramesPerPage = 100;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Pages of 100 frames in a grid; frame i shows story i, managed under the file "Story i.txt".
std::string generate(int frames) {
    const int pages = (frames + kFramesPerPage - 1) / kFramesPerPage;
    const std::uint32_t firstFrame = 1000000, firstStory = 2000000;
    std::string pageText, storyText, workflowText;
    for (int page = 0; page < pages; ++page) {
        pageText += (page ? ", " : "") + std::string(R"({"uid": )") + std::to_string(page + 1) + R"(, "items": [)";
        for (int i = page * kFramesPerPage; i < std::min(frames, (page + 1) * kFramesPerPage); ++i) {
            const int left = i % 10 * 50, top = i / 10 % 10 * 60;
            pageText += (i % kFramesPerPage ? ", " : "") + std::string(R"({"uid": )") +
                        std::to_string(firstFrame + i) + R"(, "frame": [)" + std::to_string(left) + ", " +
                        std::to_string(top) + ", " + std::to_string(left + 45) + ", " + std::to_string(top + 50) +
                        R"(], "story": )" + std::to_string(firstStory + i) + "}";
        }
        pageText += "]}";
    }
    for (int i = 0; i < frames; ++i) {
        const std::string story = std::to_string(firstStory + i), name = std::to_string(i);
        storyText += (i ? ", " : "") + std::string(R"({"uid": )") + story + R"(, "paragraphs": ["Story )" + name +
                     "\"]}";
        workflowText += (i ? ", " : "") + std::string(R"({"story": )") + story + R"(, "file": "Story )" + name +
                        ".txt\"}";
    }
    return R"({"hostdoc": 1, "name": "Bench.bvnd", "pages": [)" + pageText + R"(], "stories": [)" + storyText +
           R"(], "workflow": {"stories": [)" + workflowText + "]}}";
}

std::vector<UID> managedStories(IDataBase* database) {
    const InterfacePtr<IWorkflowUtils> workflow(
        static_cast<IWorkflowUtils*>(UtilsBoss::QueryUtils(IWorkflowUtils::kDefaultIID)));
    const std::int32_t count = workflow ? workflow->GetManagedStories(database, nullptr, 0) : 0;
    std::vector<UID> stories(static_cast<std::size_t>(std::max(count, 0)));
    if (count > 0) stories.resize(static_cast<std::size_t>(workflow->GetManagedStories(database, stories.data(), count)));
    return stories;
}

// The page items of the managed stories' frames, as the pass reaches them,
// each asked whether it holds the lock adornment; answers how many do.
int walk(IDataBase* database, int& items) {
    int adorned = 0;
    items = 0;
    for (const UID story : managedStories(database)) {
        const InterfacePtr<ITextModel> text(static_cast<ITextModel*>(database->Instantiate(story, kTextModelIID)));
        for (std::int32_t i = 0; text && i < text->GetFrameCount(); ++i) {
            const UID item = FindFramePageItem(database, text->GetNthFrameUID(i));
            const InterfacePtr<IAdornmentList> list(
                static_cast<IAdornmentList*>(database->Instantiate(item, kAdornmentListIID)));
            if (!list) continue;
            ++items;
            if (list->HasAdornment(kLockAdornment, kAdornmentDrawOrderMask)) ++adorned;
        }
    }
    return adorned;
}

std::vector<UID> frameItems(IDataBase* database) {
    std::vector<UID> items;
    for (const UID story : managedStories(database)) {
        const InterfacePtr<ITextModel> text(static_cast<ITextModel*>(database->Instantiate(story, kTextModelIID)));
        for (std::int32_t i = 0; text && i < text->GetFrameCount(); ++i)
            items.push_back(FindFramePageItem(database, text->GetNthFrameUID(i)));
    }
    return items;
}

bool runAdornmentCommand(ClassID commandClass, IDataBase* database, const std::vector<UID>& items) {
    const InterfacePtr<ICommand> command(CmdUtils::CreateCommand(commandClass));
    if (!command) return false;
    InterfacePtr<IClassIDData>(command.get(), IClassIDData::kDefaultIID)->Set(kLockAdornment);
    command->SetTarget(database);
    command->SetItemList(items.data(), static_cast<std::int32_t>(items.size()));
    const bool done = CmdUtils::ProcessCommand(command.get()) == kSuccess;
    TSSetGlobalErrorCode(kSuccess);
    return done;
}

// Seconds per item of one run on a new document.
struct PerItem {
    double walk = std::numeric_limits<double>::max();
    double pass = std::numeric_limits<double>::max();
    double repeatPass = std::numeric_limits<double>::max();
    double addCommand = std::numeric_limits<double>::max();
    void keepShortest(const PerItem& other) {
        walk = std::min(walk, other.walk);
        pass = std::min(pass, other.pass);
        repeatPass = std::min(repeatPass, other.repeatPass);
        addCommand = std::min(addCommand, other.addCommand);
    }
};

bool fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    return false;
}

// Takes the lock adornment off every frame's item: the document a pass starts
// from. (Opening a managed document may have run a pass already.)
bool takeAdornmentsOff(IDataBase* database, const std::vector<UID>& items) {
    int found = 0;
    const int adorned = walk(database, found);
    return adorned == 0 || (runAdornmentCommand(kRemoveAdornmentCmdBoss, database, items) && walk(database, found) == 0);
}

// A document of `frames` frames, built once: building creates a story file a
// frame in one folder, which the platform pays for by the folder's size on
// every new file, so a document is reused from run to run.
struct Document {
    harness::BuiltDocument built;
    std::vector<UID> items;
    int frames = 0;
};

bool open(const std::string& description, int frames, Document& document) {
    std::string error;
    if (!harness::DocumentBuilder::Build(description, "bench.json", document.built, error))
        return fail("the document was not built: " + error);
    document.frames = frames;
    document.items = frameItems(document.built.database);
    if (static_cast<int>(document.items.size()) != frames)
        return fail("the document has other items than its frames");
    return true;
}

// With the frames' lock adornments taken off: the walk, the pass (the host's
// document signal, as when a managed document opens), the same pass again
// with nothing left to add, then, with the adornments taken off again, the
// add-adornment command alone on the same items.
bool measure(const Document& document, PerItem& result) {
    if (!harness::DocumentBuilder::Select(document.built, {})) return fail("the document cannot be selected");
    IDataBase* database = document.built.database;
    const int frames = document.frames;
    if (!takeAdornmentsOff(database, document.items)) return fail("the lock adornments did not come off");

    int walked = 0;
    Clock::time_point start = Clock::now();
    const int adornedBefore = walk(database, walked);
    result.walk = secondsSince(start) / frames;
    if (walked != frames || adornedBefore != 0) return fail("the walk found other items than the document's frames");

    const auto pass = [&](double& perItem) {
        const Clock::time_point passStart = Clock::now();
        const std::uint32_t answer =
            LintelRaiseHostSignal(kWorkflowDocumentSignal.Get(), nullptr, database, nullptr, 0);
        perItem = secondsSince(passStart) / frames;
        const int adorned = walk(database, walked);
        return answer == 0 && adorned == frames
                   ? true
                   : fail("the pass left " + std::to_string(frames - adorned) + " of " + std::to_string(frames) +
                          " items without the lock adornment");
    };
    if (!pass(result.pass) || !pass(result.repeatPass)) return false;

    if (!takeAdornmentsOff(database, document.items)) return fail("the lock adornments did not come off");
    start = Clock::now();
    const bool added = runAdornmentCommand(kAddAdornmentCmdBoss, database, document.items);
    result.addCommand = secondsSince(start) / frames;
    if (!added || walk(database, walked) != frames) return fail("the add-adornment command failed");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string option = argc > 1 ? argv[1] : "";
    const bool quick = option == "--quick";
    const bool longSizes = option == "--long";
    const int runs = quick ? 1 : argc > 1 && !longSizes ? std::max(1, std::atoi(argv[1])) : 5;
    // Ten times the items by default; --long reaches the 16,000 the goal names, whose
    // document takes minutes to build.
    const std::vector<int> sizes = quick       ? std::vector<int>{100, 1000}
                                   : longSizes ? std::vector<int>{1000, 16000}
                                               : std::vector<int>{500, 5000};
    harness::HostSession session({harness::HostSession::plugin(L"ScrivletLink.dll")});
    if (session.Plugin("ScrivletLink.dll").state != kLintelPluginStarted) {
        std::fprintf(stderr, "ScrivletLink did not start: %s\n", session.Plugin("ScrivletLink.dll").error.c_str());
        return 1;
    }
    std::vector<Document> documents(sizes.size());
    for (std::size_t size = 0; size < sizes.size(); ++size) {
        const Clock::time_point start = Clock::now();
        if (!open(generate(sizes[size]), sizes[size], documents[size])) return 1;
        std::printf("%d frames built in %.1f s\n", sizes[size], secondsSince(start));
    }
    PerItem warmUp;
    if (!measure(documents.front(), warmUp)) return 1;
    // The sizes take turns, so a change in the machine's load meets both.
    std::vector<PerItem> shortest(sizes.size());
    std::printf("in \xC2\xB5s per item\n");
    std::printf("%4s %8s %10s %10s %14s %13s\n", "run", "items", "walk", "pass", "pass again", "add command");
    for (int run = 0; run < runs; ++run) {
        for (std::size_t size = 0; size < sizes.size(); ++size) {
            PerItem one;
            if (!measure(documents[size], one)) return 1;
            std::printf("%4d %8d %10.2f %10.2f %14.2f %13.2f\n", run + 1, sizes[size], one.walk * 1e6,
                        one.pass * 1e6, one.repeatPass * 1e6, one.addCommand * 1e6);
            shortest[size].keepShortest(one);
        }
    }
    std::printf("shortest of %d runs\n", runs);
    for (std::size_t size = 0; size < sizes.size(); ++size)
        std::printf("%4s %8d %10.2f %10.2f %14.2f %13.2f\n", "", sizes[size], shortest[size].walk * 1e6,
                    shortest[size].pass * 1e6, shortest[size].repeatPass * 1e6, shortest[size].addCommand * 1e6);
    // Times differ from machine to machine; the ratios, measured in this one
    // run, are what the goal of a flat pass is judged by.
    const PerItem& small = shortest.front();
    const PerItem& large = shortest.back();
    std::printf("%d items against %d, per item: walk %.2f times, pass again %.2f times, add command %.2f times; "
                "the pass costs %.1f walks per item at %d items\n",
                sizes.back(), sizes.front(), large.walk / small.walk, large.repeatPass / small.repeatPass,
                large.addCommand / small.addCommand, large.pass / large.walk, sizes.back());
    char figure[96];
    std::snprintf(figure, sizeof figure, "update pass per item, %d items against %d", sizes.back(), sizes.front());
    bench::reportRatio("scrivletlink", figure, large.pass / small.pass, bench::atMost(1.5));
    for (const Document& document : documents) harness::DocumentBuilder::Close(document.built);
    const std::string stopped = session.Stop();
    if (!stopped.empty()) {
        std::fprintf(stderr, "%s\n", stopped.c_str());
        return 1;
    }
    return 0;
}
