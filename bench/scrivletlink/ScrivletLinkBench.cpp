// Times one update pass of ScrivletLink's adornment updater over documents of
// 1,000 and 16,000 text frames, each showing a managed story of its own,
// beside a plain walk of the same page items (story, frames, page item, its
// adornment list) in the same document model. The pass is what the host's
// document signal starts: every managed story's frames get the lock
// adornment; it is timed again with nothing left to add. The host's
// add-adornment command is timed alone as well, on the same items. The pass's cost per item should stay within 1.5 times from
// 1,000 to 16,000 items.
#include "ScrivletIds.h"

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

// On a new document whose frames carry no lock adornment: the walk, the pass
// (the host's document signal, as when a managed document opens), the same
// pass again with nothing left to add, then, with the adornments taken off
// again, the add-adornment command alone on the same items.
bool measure(const std::string& description, int frames, PerItem& result) {
    harness::BuiltDocument built;
    std::string error;
    if (!harness::DocumentBuilder::Build(description, "bench.json", built, error) ||
        !harness::DocumentBuilder::Select(built, {}))
        return fail("the document was not built: " + error);
    IDataBase* database = built.database;
    const std::vector<UID> items = frameItems(database);
    if (static_cast<int>(items.size()) != frames) return fail("the document has other items than its frames");
    if (!takeAdornmentsOff(database, items)) return fail("the lock adornments did not come off");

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

    if (!takeAdornmentsOff(database, items)) return fail("the lock adornments did not come off");
    start = Clock::now();
    const bool added = runAdornmentCommand(kAddAdornmentCmdBoss, database, items);
    result.addCommand = secondsSince(start) / frames;
    if (!added || walk(database, walked) != frames) return fail("the add-adornment command failed");
    harness::DocumentBuilder::Close(built);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::string(argv[1]) == "--quick";
    const int runs = quick ? 1 : argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::vector<int> sizes = quick ? std::vector<int>{100, 400} : std::vector<int>{1000, 16000};
    harness::HostSession session({harness::HostSession::plugin(L"ScrivletLink.dll")});
    if (session.Plugin("ScrivletLink.dll").state != kLintelPluginStarted) {
        std::fprintf(stderr, "ScrivletLink did not start: %s\n", session.Plugin("ScrivletLink.dll").error.c_str());
        return 1;
    }
    std::vector<std::string> descriptions;
    for (const int frames : sizes) descriptions.push_back(generate(frames));
    PerItem warmUp;
    if (!measure(descriptions.front(), sizes.front(), warmUp)) return 1;
    // The sizes take turns, so a change in the machine's load meets both.
    std::vector<PerItem> shortest(sizes.size());
    for (int run = 0; run < runs; ++run) {
        for (std::size_t size = 0; size < sizes.size(); ++size) {
            PerItem one;
            if (!measure(descriptions[size], sizes[size], one)) return 1;
            shortest[size].keepShortest(one);
        }
    }
    std::printf("shortest of %d runs on new documents, in \xC2\xB5s per item\n", runs);
    std::printf("%8s %10s %10s %14s %13s\n", "items", "walk", "pass", "pass again", "add command");
    for (std::size_t size = 0; size < sizes.size(); ++size)
        std::printf("%8d %10.2f %10.2f %14.2f %13.2f\n", sizes[size], shortest[size].walk * 1e6,
                    shortest[size].pass * 1e6, shortest[size].repeatPass * 1e6, shortest[size].addCommand * 1e6);
    // Times differ from machine to machine; the ratios, measured in this one
    // run, are what the goal of a flat pass is judged by.
    const PerItem& small = shortest.front();
    const PerItem& large = shortest.back();
    std::printf("%d items against %d, per item: pass %.2f times (goal: at most 1.5), walk %.2f times, "
                "pass again %.2f times, add command %.2f times; the pass costs %.1f walks per item at %d items\n",
                sizes.back(), sizes.front(), large.pass / small.pass, large.walk / small.walk,
                large.repeatPass / small.repeatPass, large.addCommand / small.addCommand, large.pass / large.walk, sizes.back());
    const std::string stopped = session.Stop();
    if (!stopped.empty()) {
        std::fprintf(stderr, "%s\n", stopped.c_str());
        return 1;
    }
    return 0;
}
