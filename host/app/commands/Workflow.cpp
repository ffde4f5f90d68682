// `brivane workflow <doc.json> [--advance <ms>] [--event <verb>:<story>]...
// [--action <id> [--answer <n>]]... [--product 2] [--png <file>]`: loads
// ScrivletLink (as the companion product with --product 2), opens the
// document with its managed stories under the editorial workflow (the
// plug-in's start-up has run), then plays the steps in the order given: idle
// time on the host's clock, an act of the bridge or another user on a story
// (numbered as the description numbers it), or a menu action chosen from the
// menu bar on the document's first text frame, selected at the start, with
// the button that answers the alert it may show. After opening and after each
// step it prints the signals that reached a responder, then each text frame's
// adornments, its story's icon and its tip; after an action also each managed
// story's lock state and file size and the alerts shown. --png writes the
// front layout view with its frames' text and adornments, and prints where
// each frame lies in the picture and the pixel where the adornment's rules
// put each lock icon.
// The whole command line is checked before anything runs, so a refused one
// writes nothing; the picture is written whole or not at all, never over the
// document. The sample (the demo, --sample) plays a sample with a story in
// every state, with its picture, then checks its first story out and in again
// through the menus; its test judges what it printed and pictured.
#include "CommandLine.h"
#include "CommandRegistry.h"
#include "PanelCommands.h"
#include "StagedOutput.h"
#include "WorkflowReport.h"
#include "harness/Clock.h"
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "harness/Recorder.h"
#include "harness/WorkflowActs.h"
#include "hostdoc/DocumentReader.h"
#include "lintel/CreateObject.h"
#include "lintel/ISelection.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/DrawingControl.h"
#include "lintel/inspect/LayoutViewPainting.h"
#include "lintel/inspect/SignalControl.h"
#include "trellis/ActionManager.h"

#include <windows.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <ostream>
#include <variant>

namespace brivane {
namespace {

using harness::WorkflowAct;

constexpr std::int32_t kDrawAdornmentsFlag = 0x800;
// A menu-bar choice comes with no mouse point.
constexpr TSPoint kMenuBarPoint{-0x7FFF, -0x7FFF};
// Idle time a single step may pass: a day, far beyond any pause of the workflow.
constexpr std::uint64_t kLongestAdvance = 24ull * 60 * 60 * 1000;

struct Verb {
    const char* name;
    WorkflowAct act;
};
constexpr Verb kVerbs[] = {
    {"check-out-here", WorkflowAct::CheckOutHere},     {"check-out-elsewhere", WorkflowAct::CheckOutElsewhere},
    {"check-out-by-other", WorkflowAct::CheckOutByOther}, {"check-in", WorkflowAct::CheckIn},
    {"delete", WorkflowAct::DeleteStoryFile},           {"restore", WorkflowAct::RestoreStoryFile},
    {"touch", WorkflowAct::TouchStoryFile},             {"assign", WorkflowAct::MarkAssignment},
};

struct Advance {
    std::uint64_t milliseconds = 0;
};
struct Event {
    std::string verb;
    WorkflowAct act = WorkflowAct::CheckIn;
    std::uint32_t story = 0;
};
struct MenuAction {
    std::uint32_t action = 0;
    std::int16_t answer = 0;  // 0: the alert takes its default
};
using Step = std::variant<Advance, Event, MenuAction>;

struct Request {
    std::string description, fileName;
    hostdoc::Document document;
    std::vector<Step> steps;
    std::filesystem::path png;
    harness::Locale locale = harness::kEnglish;
    bool hasActions = false;
};

// The page-layout host (1) or the companion editorial product (2).
constexpr harness::Locale kProducts[] = {harness::kEnglish, {0x02FE, 1}};

template <class Number>
bool readNumber(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && at == end;
}

// "0x18F05" or its decimal value, within the plug-in's actions.
bool readActionID(const std::string& text, std::uint32_t& action) {
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string digits = hex ? text.substr(2) : text;
    const char* end = digits.data() + digits.size();
    const auto [at, error] = std::from_chars(digits.data(), end, action, hex ? 16 : 10);
    return !digits.empty() && error == std::errc() && at == end && action >= 0x18F02 && action <= 0x18F12;
}

bool managed(const hostdoc::Document& document, std::uint32_t story) {
    return std::any_of(document.workflow.stories.begin(), document.workflow.stories.end(),
                       [&](const hostdoc::ManagedStory& entry) { return entry.story == story; });
}

// "<verb>:<story>" with a known verb and a story the document manages.
bool readEvent(const std::string& text, const hostdoc::Document& document, Event& event, std::ostream& out) {
    const auto colon = text.rfind(':');
    event.verb = text.substr(0, colon == std::string::npos ? text.size() : colon);
    const auto verb = std::find_if(std::begin(kVerbs), std::end(kVerbs),
                                   [&](const Verb& known) { return event.verb == known.name; });
    if (verb == std::end(kVerbs)) {
        out << "unknown event \"" << event.verb << "\": the verbs are";
        for (const Verb& known : kVerbs) out << " " << known.name;
        out << "\n";
        return false;
    }
    event.act = verb->act;
    if (colon == std::string::npos || !readNumber(text.substr(colon + 1), event.story) || event.story == 0) {
        out << "the event \"" << text << "\" names no story: give <verb>:<story number>\n";
        return false;
    }
    if (!managed(document, event.story)) {
        out << "story " << event.story << " is no managed story of the document\n";
        return false;
    }
    return true;
}

// The whole command line: kDone, or the status with the reason said. A
// document that cannot be read fails the work; anything else refused is a
// wrong command line.
int readRequest(const CommandContext& context, const std::vector<std::string>& arguments, Request& request) {
    const auto isOption = [](const std::string& word) { return word.rfind("--", 0) == 0; };
    // Every option takes a value, so the document is the one word that is neither.
    std::optional<std::size_t> documentAt;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (isOption(arguments[i])) {
            ++i;
            continue;
        }
        if (documentAt) return usageError(context, "one document at a time, not also " + arguments[i]);
        documentAt = i;
    }
    if (!documentAt) return usageError(context, "no document to play");
    const std::string& documentArgument = arguments[*documentAt];
    const auto description = readDescription(context, documentArgument);
    if (!description) return kFailed;
    request.description = *description;
    request.fileName = pathText(pathArgument(documentArgument).filename());
    hostdoc::DocumentError error;
    if (!hostdoc::readDocument(request.description, request.fileName, request.document, error))
        return failure(context, error.text());
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i == *documentAt) continue;
        const std::string& option = arguments[i];
        if (i + 1 >= arguments.size() || (option != "--advance" && option != "--event" && option != "--png" &&
                                          option != "--action" && option != "--answer" && option != "--product"))
            return usageError(context, "unknown or incomplete option \"" + option + "\"");
        const std::string& value = arguments[++i];
        if (option == "--png") {
            request.png = pathArgument(value);
            if (sameFile(request.png, pathArgument(documentArgument)))
                return usageError(context, "the picture " + value + " is the document itself");
        } else if (option == "--product") {
            int product = 0;
            if (!readNumber(value, product) || product < 1 || product > 2)
                return usageError(context, "--product takes 1 (the page-layout host) or 2 (the companion product), not \"" +
                                               value + "\"");
            request.locale = kProducts[product - 1];
        } else if (option == "--action") {
            MenuAction action;
            if (!readActionID(value, action.action))
                return usageError(context,
                                  "--action takes an action ID of ScrivletLink (0x18F02 to 0x18F12), not \"" + value + "\"");
            request.steps.push_back(action);
            request.hasActions = true;
        } else if (option == "--answer") {
            auto* action = request.steps.empty() ? nullptr : std::get_if<MenuAction>(&request.steps.back());
            int answer = 0;
            if (!action || action->answer != 0 || !readNumber(value, answer) || answer < 1 || answer > 3)
                return usageError(context,
                                  "--answer takes a button (1 to 3) and follows its --action, not \"" + value + "\"");
            action->answer = static_cast<std::int16_t>(answer);
        } else if (option == "--advance") {
            Advance advance;
            if (!readNumber(value, advance.milliseconds) || advance.milliseconds > kLongestAdvance)
                return usageError(context, "--advance takes milliseconds from 0 to " +
                                               std::to_string(kLongestAdvance) + ", not \"" + value + "\"");
            request.steps.push_back(advance);
        } else {
            Event event;
            std::ostringstream why;
            if (!readEvent(value, request.document, event, why)) {
                std::string text = why.str();
                if (!text.empty() && text.back() == '\n') text.pop_back();
                return usageError(context, text);
            }
            request.steps.push_back(event);
        }
    }
    return kDone;
}

class SignalLog {
public:
    // The signals that reached a responder since the last call.
    std::string since() {
        std::string listed;
        for (const std::int32_t count = LintelSignalCount(); seen_ < count; ++seen_) {
            char text[16];
            std::snprintf(text, sizeof text, " 0x%X", static_cast<unsigned>(LintelSignalAt(seen_, nullptr)));
            listed += text;
        }
        return listed.empty() ? " none" : listed;
    }

private:
    std::int32_t seen_ = LintelSignalCount();
};

std::string stepName(const Step& step) {
    if (const auto* advance = std::get_if<Advance>(&step)) return "advance " + std::to_string(advance->milliseconds);
    if (const auto* action = std::get_if<MenuAction>(&step)) {
        char text[48];
        std::snprintf(text, sizeof text, "action 0x%X", static_cast<unsigned>(action->action));
        return text + (action->answer ? " answer " + std::to_string(action->answer) : std::string());
    }
    const auto& event = std::get<Event>(step);
    return "event " + event.verb + ":" + std::to_string(event.story);
}

// The front layout view, painted with its adornments.
InterfacePtr<ILayoutViewPainter> paintFrontView(const workflow::ViewFraming& framing) {
    const InterfacePtr<ILayoutUtils> layout(static_cast<ILayoutUtils*>(UtilsBoss::QueryUtils(kLayoutUtilsIID)));
    const InterfacePtr<ITSUnknown> view(layout ? layout->QueryFrontView() : nullptr);
    InterfacePtr<ILayoutViewPainter> painter(view.get(), ILayoutViewPainter::kDefaultIID);
    if (!painter || !painter->SetViewSize(framing.width, framing.height)) return {};
    painter->SetViewMatrix(framing.matrix);
    painter->Paint(kDrawAdornmentsFlag);
    if (!painter->GetPixels()) return {};
    return painter;
}

// Written out of sight and moved into place, so no half-written picture is left under its name.
bool savePicture(ILayoutViewPainter* painter, const std::filesystem::path& png, std::ostream& out) {
    StagedOutput picture(png);
    std::string error;
    if (painter && LintelSaveBitmapPortPNG(painter->GetPixels(), picture.temporary().wstring().c_str()) == 1 &&
        picture.commit(error))
        return true;
    out << (error.empty() ? cannotWrite(png, "the view could not be pictured") : error) << "\n";
    return false;
}

bool play(const Request& request, std::ostream& out, std::ostream& err) {
    harness::HostSession session({harness::HostSession::plugin(L"ScrivletLink.dll")}, request.locale);
    const auto plugin = session.Plugin("ScrivletLink.dll");
    if (plugin.state != kLintelPluginStarted) {
        err << "ScrivletLink did not start: " << plugin.error << "\n";
        (void)session.Stop();
        return false;
    }
    SignalLog signals;
    harness::BuiltDocument built;
    std::string error;
    bool good = harness::DocumentBuilder::Build(request.description, request.fileName, built, error);
    const auto frames = good ? workflow::textFrames(request.document, built) : std::vector<workflow::ShownStory>();
    // Actions work on the first text frame, selected from the start.
    std::vector<std::uint32_t> selected;
    if (request.hasActions && !frames.empty()) selected.push_back(frames.front().frame);
    if (good && !harness::DocumentBuilder::Select(built, selected)) {
        error = "the document's first text frame cannot be selected";
        good = false;
    }
    if (!good) err << error << "\n";
    std::size_t alertsSeen = 0;
    const auto report = [&](const std::string& step, bool withLocks) {
        std::string text = step + "\n  signals:" + signals.since() + "\n" +
                           workflow::frameStates(built.database, frames);
        if (withLocks) {
            text += workflow::storyLocks(request.document, built) + workflow::alertsFrom(alertsSeen);
            alertsSeen = harness::Recorder::Alerts().size();
        }
        out << text;
    };
    if (good) report("open", request.hasActions);
    for (const Step& step : request.steps) {
        if (!good) break;
        if (const auto* advance = std::get_if<Advance>(&step)) {
            harness::Clock::Advance(advance->milliseconds);
        } else if (const auto* action = std::get_if<MenuAction>(&step)) {
            if (action->answer) session.QueueAlertAnswer(action->answer);
            const bool performed = PerformEnabledAction(action->action, kMenuBarPoint, nullptr);
            report(stepName(step) + (performed ? ": performed" : ": not enabled"), true);
            continue;
        } else if (const auto& event = std::get<Event>(step);
                   !harness::ActOnStory(built.database, built.uid(event.story), event.act)) {
            err << "cannot do " << stepName(step) << " to the story as it stands\n";
            good = false;
            break;
        }
        report(stepName(step), request.hasActions);
    }
    if (good && !request.png.empty()) {
        const workflow::ViewFraming framing = workflow::frameView(built.database, frames);
        const auto painter = paintFrontView(framing);
        good = savePicture(painter.get(), request.png, err);
        if (good)
            out << "picture\n"
                << workflow::framesInView(built.database, frames, framing.matrix)
                << workflow::iconsInView(workflow::iconPlacements(built.database, frames, framing.matrix));
    }
    return closeAndStop(built, session, err) && good;
}

// A story in every state the workflow shows: available (300), checked out
// here (301), by another user (302), by this user elsewhere (303), out of
// date (305) and missing (306), each in a frame of its own: its name on a
// line of 14-point type, then a paragraph of 10-point copy broken where the
// frame's 180 points end, in the Liberation font scripts/setup installs.
constexpr const char* kSample = R"({"hostdoc": 1, "name": "Issue 9.bvnd",
  "fonts": {"Sans": {"file": "Z:/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", "face": "Liberation Sans"}},
  "pages": [{"uid": 10, "items": [
    {"uid": 100, "frame": [0, 0, 180, 60], "story": 300, "lines": [5, 39, 21]},
    {"uid": 101, "frame": [220, 0, 400, 60], "story": 301, "lines": [5, 38, 17]},
    {"uid": 102, "frame": [0, 100, 180, 160], "story": 302, "lines": [6, 41, 12]},
    {"uid": 103, "frame": [220, 100, 400, 160], "story": 303, "lines": [10, 38, 24]},
    {"uid": 105, "frame": [0, 200, 180, 260], "story": 305, "lines": [5, 36, 25]},
    {"uid": 106, "frame": [220, 200, 400, 260], "story": 306, "lines": [5, 43, 14]}]}],
  "stories": [
    {"uid": 300, "paragraphs": ["Lead", "Harbour bridge gets the go-ahead after a late council vote."],
     "runs": [{"length": 5, "font": "Sans", "size": 14}, {"length": 60, "font": "Sans", "size": 10}]},
    {"uid": 301, "paragraphs": ["Here", "Market traders get ready for a summer of street fairs."],
     "runs": [{"length": 5, "font": "Sans", "size": 14}, {"length": 55, "font": "Sans", "size": 10}]},
    {"uid": 302, "paragraphs": ["Other", "The home side wins the regional final in extra time."],
     "runs": [{"length": 6, "font": "Sans", "size": 14}, {"length": 53, "font": "Sans", "size": 10}]},
    {"uid": 303, "paragraphs": ["Elsewhere", "The museum opens its east wing with a show of old river maps."],
     "runs": [{"length": 10, "font": "Sans", "size": 14}, {"length": 62, "font": "Sans", "size": 10}]},
    {"uid": 305, "paragraphs": ["Late", "Weather: showers early, then bright spells by the afternoon."],
     "runs": [{"length": 5, "font": "Sans", "size": 14}, {"length": 61, "font": "Sans", "size": 10}]},
    {"uid": 306, "paragraphs": ["Gone", "Letters to the editor, held over from last week's issue."],
     "runs": [{"length": 5, "font": "Sans", "size": 14}, {"length": 57, "font": "Sans", "size": 10}]}],
  "workflow": {"stories": [
    {"story": 300, "file": "Lead.txt"},
    {"story": 301, "file": "Here.txt", "lock": {}},
    {"story": 302, "file": "Other.txt", "lock": {"user": "Robin", "application": "Scrivlet", "document": "Desk.bvnd"}},
    {"story": 303, "file": "Elsewhere.txt", "lock": {"document": "Other.bvnd"}},
    {"story": 305, "file": "Late.txt", "outOfDate": true},
    {"story": 306, "file": "Gone.txt", "missing": true}]}})";
// Another user takes the available story, which shows once the currency task
// has been through the stories; this user checks in; a story joins an
// assignment; the story checked out elsewhere changes on disk.
constexpr const char* kSampleSteps[] = {"--event", "check-out-by-other:300", "--advance", "30000",
                                        "--event", "check-in:301",           "--event",   "assign:305",
                                        "--event", "touch:303",              "--advance", "3200"};
// The first frame's story, available, checked out through the menu and
// checked in again once the user agrees to a step that cannot be undone.
constexpr const char* kActionSteps[] = {"--action", "0x18F05", "--action", "0x18F07", "--answer", "1"};
// The menus' demo, after a blank line.
bool actionsDemo(const std::filesystem::path& sample, CommandContext& context) {
    std::vector<std::string> arguments{pathText(sample)};
    arguments.insert(arguments.end(), std::begin(kActionSteps), std::end(kActionSteps));
    Request request;
    context.out << "\n";
    return readRequest(context, arguments, request) == kDone && play(request, context.out, context.err);
}

int runWorkflowDemo(CommandContext& context) {
    const std::filesystem::path sample = context.outputFolder / "workflow.json";
    const std::filesystem::path png = context.outputFolder / "workflow.png";
    if (!(std::ofstream(sample, std::ios::binary) << kSample))
        return failure(context, cannotWrite(sample, "it cannot be made"));
    std::vector<std::string> arguments{pathText(sample)};
    arguments.insert(arguments.end(), std::begin(kSampleSteps), std::end(kSampleSteps));
    arguments.insert(arguments.end(), {"--png", pathText(png)});
    Request request;
    if (const int status = readRequest(context, arguments, request); status != kDone) return status;
    return play(request, context.out, context.err) && actionsDemo(sample, context) ? kDone : kFailed;
}

int runWorkflowCommand(CommandContext& context) {
    if (context.sample) return runWorkflowDemo(context);
    Request request;
    if (const int status = readRequest(context, context.arguments, request); status != kDone) return status;
    return play(request, context.out, context.err) ? kDone : kFailed;
}

const RegisterCommand registration(
    {.name = "workflow",
     .usage = "<doc.json> [--advance <ms>] [--event <verb>:<story>]... [--action <id> [--answer <1-3>]]... "
              "[--product 1|2] [--png <file>]",
     .inDemo = true,
     .run = runWorkflowCommand,
     .summary = "play ScrivletLink's editorial acts, idle time and menu actions on a document",
     .details = "Steps, played in the order given:\n"
                "  --advance <ms>          idle time on the host's clock, 0 to 86400000\n"
                "  --event <verb>:<story>  an act of the bridge or another user on a managed story;\n"
                "                          verbs: check-out-here, check-out-elsewhere, check-out-by-other,\n"
                "                          check-in, delete, restore, touch, assign\n"
                "  --action <id>           a ScrivletLink menu action (0x18F02 to 0x18F12) from the menu bar,\n"
                "                          on the first text frame\n"
                "  --answer <1-3>          the button that answers the alert of the --action before it\n"
                "  --product 1|2           the page-layout host (1, the default) or the companion product (2)\n"
                "  --png <file>            the front layout view with its adornments, whole or not at all\n"
                "The whole command line is checked before anything runs; the document is read first."});

}  // namespace
}  // namespace brivane
