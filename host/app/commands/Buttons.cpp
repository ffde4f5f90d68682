// `brivane buttons <doc.json> --select <button> [--event <id>] [--states]
// [--do <verb> ...] [--png <file>]`: loads Knobwell, shows its Buttons panel
// over the document built from the hostdoc description with the button
// selected, chooses the event in the Event list, performs the verbs as a
// user would, and prints the button's actions per event (kind, on or off, a
// sound's settings) as the behaviour model holds them, then the actions
// list's rows. Verbs: add-action
// <kind> (the Actions pop-up's entry; sound, exit, close, url or open-file),
// select <row> (a click on the row), delete (the delete-action button with Alt
// held, so nothing asks), drag-action <row> <to> (the row dragged onto the top
// of row <to>, or below the last row when <to> is the number of rows), sound
// <name> (the selected Sound action's sound chosen in its data panel), and in
// the selected action's data panel: url <address> (typed into the URL combo),
// page <n> (typed into the page field), zoom <index> (chosen in the zoom or
// view list), file <path> (typed into the path field), anchor <name> (chosen
// in the anchor list) and showhide <button> show|hide|ignore (the button's
// row clicked, then the state's button). With --states it prints the item's
// states instead (each one's existence, enabled flag and content, the active
// state, then the state list's rows with their eye icons) and pictures the
// state list alone; its verbs are state-click <row> (a click on the row's
// name), eye <row> (a click on the row's eye) and eye-drag <from> <to> (a
// press on one eye dragged onto another). The demo adds two Sound actions,
// gives the second another sound, drags it above the first, deletes it, and
// pictures the panel; then, on a second sample, types a new address (a
// destination appears), sets page 3 (2 is stored) and hides one button (the
// name and state pairs follow), and pictures that panel too; last, on a plain
// rectangle, it clicks the normal row (the rectangle becomes a button), the
// rollover row (the state is added and made active) and drags from the
// rollover eye to the click eye (rollover turns off; click, missing, stays
// so), and pictures the state list. A blank line parts the three runs'
// printing; the command's test judges what they printed and pictured.
// A number is taken whole or refused; a page the field does not keep as typed
// fails the command.
#include "ButtonStates.h"
#include "CommandLine.h"
#include "CommandRegistry.h"
#include "PanelCommands.h"
#include "StagedOutput.h"
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "harness/Selection.h"
#include "harness/Ui.h"
#include "lintel/IBehaviorSuite.h"
#include "lintel/IHyperlinks.h"
#include "lintel/InterfacePtr.h"
#include "trellis/ActionManager.h"
#include "trellis/IControlData.h"
#include "trellis/IControlView.h"
#include "trellis/IListControlData.h"
#include "trellis/IListControllers.h"
#include "trellis/IPanelControlData.h"
#include "trellis/ITreeView.h"
#include "trellis/IWidgetParent.h"
#include "trellis/ListControlDataOf.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>

namespace brivane {
namespace {

constexpr std::uint32_t kButtonsPanel = 0x14614;
constexpr WidgetID kEventList = 0x1465F, kActionsPopup = 0x15913, kDeleteAction = 0x15904, kActionsTree = 0x15905,
                   kRowText = 0x1590A, kEnableBox = 0x1590B, kSoundList = 0x1592F;
using EventRow = J7Pair<TSString, long>;

const std::map<std::string, std::uint32_t> kAddEntries = {
    {"sound", 0x14685},      {"exit", 0x14679},  {"close", 0x14678},     {"url", 0x14681},
    {"open-file", 0x14683},  {"page", 0x14687},  {"first-page", 0x1467A}, {"view-zoom", 0x14686},
    {"anchor", 0x1467B},     {"showhide", 0x14684}};
// The data panels' widgets the verbs drive.
constexpr WidgetID kDataHolder = 0x1591B, kURLCombo = 0x15926, kPageField = 0x159FE, kZoomList = 0x15923,
                   kViewList = 0x159F2, kPathField = 0x15966, kAnchorList = 0x159EA, kFieldsTree = 0x15951,
                   kFieldRowName = 0x15954;
const std::map<std::string, WidgetID> kStateButtons = {{"show", 0x14696}, {"hide", 0x14697}, {"ignore", 0x14698}};

constexpr const char* kSample = R"({"hostdoc": 1, "name": "Buttons",
  "sounds": [{"uid": 30, "name": "Chime"}, {"uid": 31, "name": "Gong"}],
  "pages": [{"uid": 10, "bounds": [0, 0, 300, 400], "items": [
    {"uid": 20, "button": "Go", "box": [0, 0, 60, 20]},
    {"uid": 21, "button": "Stop", "box": [0, 0, 60, 20], "matrix": [1, 0, 0, 1, 0, 40]}]}]})";
constexpr std::uint32_t kSampleButton = 20;
constexpr std::int32_t kSampleEvent = 87555;
constexpr const char* kSampleVerbs[] = {"add-action", "sound", "add-action", "sound", "sound", "Gong",
                                        "drag-action", "1",  "0",          "select", "0",     "delete"};

// The second sample: the data panels of a Go To URL, a Go To Page and a
// Show/Hide Buttons action, driven through their widgets.
constexpr const char* kPanelsSample = R"({"hostdoc": 1, "name": "Panels",
  "pages": [{"uid": 10, "bounds": [0, 0, 300, 400], "items": [
    {"uid": 20, "button": "Go", "box": [0, 0, 60, 20]},
    {"uid": 21, "button": "Stop", "box": [0, 0, 60, 20], "matrix": [1, 0, 0, 1, 0, 40]},
    {"uid": 22, "button": "Help", "box": [0, 0, 60, 20], "matrix": [1, 0, 0, 1, 0, 80]}]},
    {"uid": 11, "bounds": [0, 0, 300, 400]}, {"uid": 12, "bounds": [0, 0, 300, 400]},
    {"uid": 13, "bounds": [0, 0, 300, 400]}]})";
constexpr const char* kPanelsVerbs[] = {"add-action", "url",      "url",      "http://example.org/new",
                                        "add-action", "page",     "page",     "3",
                                        "add-action", "showhide", "showhide", "Stop",
                                        "hide"};

// The third sample: a plain rectangle made a button through its state list.
constexpr const char* kStatesSample = R"({"hostdoc": 1, "name": "States",
  "pages": [{"uid": 10, "bounds": [0, 0, 300, 400], "items": [
    {"uid": 22, "rect": [0, 0, 50, 50], "matrix": [1, 0, 0, 1, 100, 100]}]}]})";
constexpr std::uint32_t kStatesSampleItem = 22;
constexpr const char* kStatesVerbs[] = {"state-click", "0", "state-click", "1", "eye-drag", "1", "2"};

InterfacePtr<ITSUnknown> widgetOf(const harness::Ui& ui, WidgetID id) { return ui.FindWidget(kButtonsPanel, id); }

InterfacePtr<IPanelControlData> treeRows(const harness::Ui& ui) {
    return InterfacePtr<IPanelControlData>(widgetOf(ui, kActionsTree), IPanelControlData::kDefaultIID);
}

// The widget's frame in the panel's window: its own frame moved by every
// frame above it.
TSRect windowFrame(ITSUnknown* widget) {
    const InterfacePtr<IControlView> view(widget, IControlView::kDefaultIID);
    TSRect frame = view ? view->GetFrame() : TSRect{};
    const InterfacePtr<IWidgetParent> parent(widget, IWidgetParent::kDefaultIID);
    for (ITSUnknown* above = parent ? parent->GetParent() : nullptr; above;) {
        const InterfacePtr<IControlView> aboveView(above, IControlView::kDefaultIID);
        const InterfacePtr<IWidgetParent> next(above, IWidgetParent::kDefaultIID);
        if (aboveView && next && next->GetParent()) {
            const TSRect at = aboveView->GetFrame();
            frame = TSRect{frame.left + at.left, frame.top + at.top, frame.right + at.left, frame.bottom + at.top};
        }
        above = next ? next->GetParent() : nullptr;
    }
    return frame;
}

// The event's index in the Event list; -1 when it does not list it.
std::int32_t eventIndex(const harness::Ui& ui, std::int32_t event) {
    const InterfacePtr<IListControlDataOf<EventRow>> events(widgetOf(ui, kEventList), IListControlData::kDefaultIID);
    for (std::int32_t index = 0; events && index < events->Length(); ++index)
        if (events->Get(index).second == event) return index;
    return -1;
}

std::string eventName(const harness::Ui& ui, std::int32_t event) {
    const InterfacePtr<IListControlDataOf<EventRow>> events(widgetOf(ui, kEventList), IListControlData::kDefaultIID);
    const std::int32_t index = eventIndex(ui, event);
    return index >= 0 ? ToUTF8(events->Get(index).first) : "?";
}

std::string soundName(IDataBase* database, UID sound) {
    const InterfacePtr<IStringAttributes> names(
        sound == kInvalidUID ? nullptr : static_cast<IStringAttributes*>(database->Instantiate(sound, kStringAttributesIID)));
    return names ? ToUTF8(names->GetStringAttribute(kNameAttribute)) : "none";
}

// What the data panels of the other kinds write, as the action holds it.
std::string kindSettings(IBehaviorData* action) {
    std::ostringstream settings;
    const std::uint32_t kind = action->GetKind().Get();
    if (kind >= 0x15601 && kind <= 0x15604) settings << " zoom " << action->GetZoom();
    if (kind == 0x15605) settings << " url \"" << ToUTF8(action->GetURL()) << "\"";
    if (kind == 0x1561C) settings << " page " << action->GetPageNumber() << " zoom " << action->GetZoom();
    if (kind == 0x1561A) settings << " view " << action->GetViewSetting();
    if (kind == 0x1560B) settings << " file \"" << ToUTF8(action->GetDocumentPath()) << "\"";
    if (kind == 0x15617)
        settings << " document \"" << ToUTF8(action->GetDocumentPath()) << "\" anchor " << action->GetAnchor().Get()
                 << " zoom " << action->GetZoom();
    if (kind == 0x15607) {
        settings << " fields";
        TSString name;
        std::int32_t shown = 0;
        for (std::int32_t n = 0; action->GetField(n, &name, &shown); ++n) settings << " " << ToUTF8(name) << "=" << shown;
    }
    return settings.str();
}

// The document's URL destinations, in the order they were made.
std::string urlDestinations(IDataBase* database) {
    const InterfacePtr<IDestinationTable> table(
        database ? static_cast<IDestinationTable*>(database->Instantiate(kRootUID, kDestinationTableIID)) : nullptr);
    std::ostringstream listed;
    for (std::int32_t n = 0; table && n < table->GetDestinationCount(); ++n) {
        const InterfacePtr<IHyperlinkDestination> destination(static_cast<IHyperlinkDestination*>(
            database->Instantiate(table->GetNthDestination(n), kHyperlinkDestinationIID)));
        if (destination && ToUTF8(destination->GetTypeText()) == "URL")
            listed << "destination \"" << ToUTF8(destination->GetName()) << "\" " << ToUTF8(destination->GetAddress())
                   << "\n";
    }
    return listed.str();
}

// Each event with actions, by event ID, then its actions in the order they
// run: the kind's name, on or off, and a sound action's settings.
std::string modelState(const harness::Ui& ui) {
    const auto suite = harness::QuerySelectionSuite<IBehaviorSuite>();
    BehaviorMap actions;
    IDataBase* database = suite ? suite->GetAllBehaviors(&actions) : nullptr;
    std::ostringstream state;
    std::int32_t shownEvent = -1;
    for (const auto& [event, uid] : actions) {
        if (event != shownEvent) state << "event " << event << " " << eventName(ui, event) << "\n";
        shownEvent = event;
        const InterfacePtr<IBehaviorData> action(
            database ? static_cast<IBehaviorData*>(database->Instantiate(uid, kBehaviorDataIID)) : nullptr);
        if (!action) {
            state << "  ?\n";
            continue;
        }
        TSString name = action->GetName();  // a key of the outside plug-in's table
        name.Translate();
        state << "  0x" << std::hex << std::uppercase << action->GetKind().Get() << std::dec << " " << ToUTF8(name)
              << (action->IsEnabled() ? " on" : " off");
        if (action->GetKind() == ClassID(0x1561B))
            state << " sound " << soundName(database, action->GetSound()) << " play " << action->GetPlayOption()
                  << " volume " << action->GetVolume() << (action->IsSynchronous() ? " synchronous" : "");
        state << kindSettings(action.get()) << "\n";
    }
    return state.str() + urlDestinations(database);
}

// The actions list's rows, top to bottom: [x] for an enabled action's box,
// [ ] for a disabled one's, none for the empty row; the row's text; * on the
// selected row.
std::string rowState(const harness::Ui& ui) {
    const auto rows = treeRows(ui);
    const InterfacePtr<ITreeViewController> tree(widgetOf(ui, kActionsTree), ITreeViewController::kDefaultIID);
    std::ostringstream state;
    for (std::int32_t n = 0; rows && tree && n < rows->Length(); ++n) {
        const InterfacePtr<IPanelControlData> row(rows->GetWidget(n), IPanelControlData::kDefaultIID);
        const InterfacePtr<INodeIDData> node(row, INodeIDData::kDefaultIID);
        const InterfacePtr<ITriStateControlData> box(row ? row->FindWidget(kEnableBox) : nullptr,
                                                     ITriStateControlData::kDefaultIID);
        state << "row " << (box ? (box->IsSelected() ? "[x] " : "[ ] ") : "")
              << ToUTF8(TSString(harness::Ui::Text(row ? row->FindWidget(kRowText) : nullptr).c_str()))
              << (node && tree->IsSelected(node->Get()) ? " *" : "") << "\n";
    }
    return state.str();
}

// A point in the row, `down` of the way from its top; the point below the
// last row for the number of rows.
bool rowPoint(const harness::Ui& ui, std::int32_t row, double down, TSPoint& point) {
    const auto rows = treeRows(ui);
    const std::int32_t count = rows ? rows->Length() : 0;
    if (row < 0 || row > count || count == 0) return false;
    const TSRect frame = windowFrame(rows->GetWidget(row == count ? count - 1 : row));
    const double y = row == count ? frame.bottom - 2 : frame.top + (frame.bottom - frame.top) * down;
    point = TSPoint{(frame.left + frame.right) / 2, y};
    return true;
}

bool chooseSound(harness::Ui& ui, const std::string& name) {
    const InterfacePtr<IListControlData> sounds(widgetOf(ui, kSoundList), IListControlData::kDefaultIID);
    for (std::int32_t index = 0; sounds && index < sounds->Length(); ++index)
        if (ToUTF8(sounds->GetRowText(index)) == name) return ui.Choose(kButtonsPanel, kSoundList, index);
    return false;
}

// The widget of the data panel that shows: several panels hold widgets of
// one ID (the page steps' zoom lists).
InterfacePtr<ITSUnknown> shownWidget(const harness::Ui& ui, WidgetID id) {
    const InterfacePtr<IPanelControlData> panels(widgetOf(ui, kDataHolder), IPanelControlData::kDefaultIID);
    for (std::int32_t n = 0; panels && n < panels->Length(); ++n) {
        const InterfacePtr<IControlView> view(panels->GetWidget(n), IControlView::kDefaultIID);
        const InterfacePtr<IPanelControlData> shown(panels->GetWidget(n), IPanelControlData::kDefaultIID);
        if (!view || !view->IsVisible() || !shown) continue;
        if (ITSUnknown* found = shown->FindWidget(id)) return InterfacePtr<ITSUnknown>(found, kBossIID);
    }
    return {};
}

// A text typed into a field of the shown panel, replacing what it held, and
// confirmed with Enter.
bool typeInto(harness::Ui& ui, WidgetID field, const std::string& text) {
    const InterfacePtr<ITextControlData> data(shownWidget(ui, field), ITextControlData::kDefaultIID);
    if (!data || !ui.Click(kButtonsPanel, field)) return false;
    data->SetString(TSString(), kTrue, kFalse);
    ui.Type(kButtonsPanel, std::wstring(TSString::FromUTF8(text.c_str()).GrabTString()));
    ui.Key(kButtonsPanel, VK_RETURN);
    return true;
}

// An entry of a drop-down of the shown panel chosen, as its menu would.
bool chooseShown(WidgetID list, std::int32_t index, const harness::Ui& ui) {
    const InterfacePtr<IDropDownListController> chooser(shownWidget(ui, list), IDropDownListController::kDefaultIID);
    const InterfacePtr<IListControlData> entries(chooser, IListControlData::kDefaultIID);
    if (!chooser || !entries || index < 0 || index >= entries->Length()) return false;
    chooser->Select(index, kTrue, kTrue);
    return true;
}

bool chooseAnchor(const harness::Ui& ui, const std::string& name) {
    const InterfacePtr<IListControlData> anchors(shownWidget(ui, kAnchorList), IListControlData::kDefaultIID);
    for (std::int32_t index = 0; anchors && index < anchors->Length(); ++index)
        if (ToUTF8(anchors->GetRowText(index)) == name) return chooseShown(kAnchorList, index, ui);
    return false;
}

// The Show/Hide Buttons row of the button name clicked, then the state's button.
bool setShowHide(harness::Ui& ui, const std::string& name, const std::string& state) {
    const auto button = kStateButtons.find(state);
    const InterfacePtr<IPanelControlData> rows(shownWidget(ui, kFieldsTree), IPanelControlData::kDefaultIID);
    if (button == kStateButtons.end() || !rows) return false;
    for (std::int32_t n = 0; n < rows->Length(); ++n) {
        const InterfacePtr<IPanelControlData> row(rows->GetWidget(n), IPanelControlData::kDefaultIID);
        if (!row || ToUTF8(TSString(harness::Ui::Text(row->FindWidget(kFieldRowName)).c_str())) != name) continue;
        const TSRect frame = windowFrame(rows->GetWidget(n));
        ui.ClickAt(kButtonsPanel, (frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
        harness::Ui::RunMessages();
        return ui.Click(kButtonsPanel, button->second);
    }
    return false;
}

// The page the selected Go To Page action holds (from 0), as its data panel left it; -1 for none.
std::int32_t storedPage() {
    const auto suite = harness::QuerySelectionSuite<IBehaviorSuite>();
    BehaviorMap actions;
    IDataBase* database = suite ? suite->GetAllBehaviors(&actions) : nullptr;
    std::int32_t page = -1;
    for (const auto& [event, uid] : actions) {
        const InterfacePtr<IBehaviorData> action(
            database ? static_cast<IBehaviorData*>(database->Instantiate(uid, kBehaviorDataIID)) : nullptr);
        if (action && action->GetKind() == ClassID(0x1561C)) page = action->GetPageNumber();
    }
    return page;
}

// Performs the verbs in order; false, with the verb said, at the first that
// cannot be done.
bool perform(harness::Ui& ui, const std::vector<std::string>& words, std::ostream& out) {
    for (std::size_t at = 0; at < words.size(); ++at) {
        const std::string& verb = words[at];
        const auto next = [&]() -> std::string { return at + 1 < words.size() ? words[++at] : std::string(); };
        const auto number = [&]() -> std::int32_t {
            const auto whole = wholeNumber<std::int32_t>(next());
            return whole && *whole >= 0 ? *whole : -1;
        };
        bool done = false;
        if (verb == "add-action") {
            const auto entry = kAddEntries.find(next());
            const auto popup = widgetOf(ui, kActionsPopup);
            done = entry != kAddEntries.end() &&
                   PerformEnabledAction(entry->second, TSPoint{}, InterfacePtr<IControlView>(popup, IControlView::kDefaultIID).get()) != kFalse;
        } else if (verb == "select") {
            TSPoint point;
            if ((done = rowPoint(ui, number(), 0.5, point))) ui.ClickAt(kButtonsPanel, point.x, point.y);
        } else if (verb == "delete") {
            harness::Ui::HoldAlt(true);
            done = ui.Click(kButtonsPanel, kDeleteAction);
            harness::Ui::HoldAlt(false);
        } else if (verb == "drag-action") {
            TSPoint from, to;
            const std::int32_t row = number(), target = number();
            if ((done = rowPoint(ui, row, 0.5, from) && rowPoint(ui, target, 0.2, to)))
                ui.Drag(kButtonsPanel, from, to);
        } else if (verb == "sound") {
            done = chooseSound(ui, next());
        } else if (verb == "url") {
            done = typeInto(ui, kURLCombo, next());
        } else if (verb == "page") {
            // The field keeps pages of the document only; a page it turns into another is not done.
            const std::string typed = next();
            const auto page = wholeNumber<std::int32_t>(typed);
            done = page && *page >= 1 && typeInto(ui, kPageField, typed) && storedPage() == *page - 1;
        } else if (verb == "file") {
            done = typeInto(ui, kPathField, next());
        } else if (verb == "zoom") {
            const std::int32_t index = number();
            done = chooseShown(shownWidget(ui, kZoomList) ? kZoomList : kViewList, index, ui);
        } else if (verb == "anchor") {
            done = chooseAnchor(ui, next());
        } else if (verb == "showhide") {
            const std::string name = next();
            done = setShowHide(ui, name, next());
        } else if (isStateVerb(verb)) {
            done = performStateVerb(ui, verb, number);
        }
        harness::Ui::RunMessages();
        if (!done) {
            out << "cannot do \"" << verb << "\"\n";
            return false;
        }
    }
    return true;
}

struct Request {
    std::string description;
    std::uint32_t button = 0;
    std::int32_t event = -1;
    std::vector<std::string> verbs;
    std::filesystem::path png;
    bool states = false;
    // The document's name in what its errors say: the user's file, or the sample.
    std::string name = "sample.json";
};

bool show(const Request& request, std::ostream& out, std::ostream& err) {
    // The host's art beside the plug-in: the Delete State button shows the host's icon.
    harness::HostSession session(
        {harness::HostSession::plugin(L"Knobwell.dll"), harness::HostSession::plugin(L"HostArt.dll")});
    harness::Ui ui;
    harness::BuiltDocument built;
    std::string error;
    bool good = ui.ShowPanel(kButtonsPanel) != nullptr;
    if (!good) err << "the Buttons panel does not show\n";
    if (good && !(harness::DocumentBuilder::Build(request.description, request.name, built, error) &&
                  harness::DocumentBuilder::Select(built, {request.button}))) {
        err << (error.empty() ? "cannot select " + std::to_string(request.button) : error) << "\n";
        good = false;
    }
    harness::Ui::RunMessages();
    if (good && request.event >= 0) {
        const std::int32_t index = eventIndex(ui, request.event);
        good = index >= 0 && ui.Choose(kButtonsPanel, kEventList, index);
        if (!good) err << "the Event list offers no event " << request.event << "\n";
        harness::Ui::RunMessages();
    }
    good = good && perform(ui, request.verbs, err);
    if (good) out << (request.states ? stateListState() : modelState(ui) + rowState(ui));
    if (good && !request.png.empty())
        good = request.states ? renderStateList(request.png, err) : renderPanel(ui, kButtonsPanel, request.png, err);
    ui.HidePanel(kButtonsPanel);
    return closeAndStop(built, session, err) && good;
}

int runSample(CommandContext& context) {
    const Request samples[] = {
        {kSample, kSampleButton, kSampleEvent, {std::begin(kSampleVerbs), std::end(kSampleVerbs)},
         context.outputFolder / "buttons.png", false, "sample.json"},
        {kPanelsSample, 20, kSampleEvent, {std::begin(kPanelsVerbs), std::end(kPanelsVerbs)},
         context.outputFolder / "buttons-panels.png", false, "sample.json"},
        {kStatesSample, kStatesSampleItem, -1, {std::begin(kStatesVerbs), std::end(kStatesVerbs)},
         context.outputFolder / "buttons-states.png", true, "sample.json"}};
    // Every run is played even after one failed, so each says what went wrong.
    bool shown = true;
    for (const Request& sample : samples) {
        if (&sample != samples) context.out << "\n";
        shown = show(sample, context.out, context.err) && shown;
    }
    return shown ? kDone : kFailed;
}

int runButtons(CommandContext& context) {
    if (context.sample) return runSample(context);
    Request request;
    std::optional<std::string> document;
    int status = kDone;
    const auto& arguments = context.arguments;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        if (word == "--png" || word == "--select" || word == "--event" || word == "--do") {
            const auto value = optionValue(context, i, status);
            if (!value) return status;
            if (word == "--png") {
                request.png = pathArgument(*value);
            } else if (word == "--do") {
                request.verbs.push_back(*value);
            } else if (word == "--select") {
                const auto uid = wholeNumber<std::uint32_t>(*value, true);
                if (!uid || *uid == 0) return usageError(context, "--select takes a button's UID, not \"" + *value + "\"");
                request.button = *uid;
            } else {
                const auto event = wholeNumber<std::int32_t>(*value, true);
                if (!event || *event < 0) return usageError(context, "--event takes an event ID, not \"" + *value + "\"");
                request.event = *event;
            }
        } else if (word == "--states") {
            request.states = true;
        } else if (word.rfind("--", 0) == 0) {
            return usageError(context, "unknown option " + word);
        } else if (!request.verbs.empty()) {
            request.verbs.push_back(word);
        } else if (!document) {
            document = word;
        } else {
            return usageError(context, "one document at a time, not also " + word);
        }
    }
    if (!document) return usageError(context, "no document to show");
    if (request.button == 0) return usageError(context, "--select names no button");
    if (!request.png.empty() && sameFile(request.png, pathArgument(*document)))
        return usageError(context, "the picture " + pathText(request.png) + " is the document itself");
    const auto description = readDescription(context, *document);
    if (!description) return kFailed;
    request.description = *description;
    request.name = pathText(pathArgument(*document).filename());
    return show(request, context.out, context.err) ? kDone : kFailed;
}

const RegisterCommand registration(
    {.name = "buttons",
     .usage = "<doc.json> --select <button> [--event <id>] [--states] [--do <verb> [arguments]]... [--png <file>]",
     .inDemo = true,
     .run = runButtons,
     .summary = "drive the Buttons panel on a button: its actions per event, or its states",
     .details =
         "  --select <button>  the button's UID (decimal or 0x...)\n"
         "  --event <id>       the event chosen in the Event list (default: the panel's own)\n"
         "  --states           print and drive the button's states instead of its actions\n"
         "  --png <file>       the panel's picture (the state list's with --states), whole or not at all\n"
         "Verbs, done in order (rows count from 0):\n"
         "  add-action <kind>         the Actions pop-up's entry; kinds: sound, exit, close, url,\n"
         "                            open-file, page, first-page, view-zoom, anchor, showhide\n"
         "  select <row>              a click on the action's row\n"
         "  delete                    the delete-action button, Alt held so nothing asks\n"
         "  drag-action <row> <to>    the row dragged onto row <to> (the row count: below the last)\n"
         "  sound <name>              the selected Sound action's sound\n"
         "  url <address>             typed into the URL combo\n"
         "  page <n>                  typed into the page field; a page the field does not keep fails\n"
         "  zoom <index>              chosen in the zoom or view list\n"
         "  file <path>               typed into the path field\n"
         "  anchor <name>             chosen in the anchor list\n"
         "  showhide <button> show|hide|ignore\n"
         "                            the button's row clicked, then the state's button\n"
         "With --states:\n"
         "  state-click <row>         a click on the state's name\n"
         "  eye <row>                 a click on the state's eye\n"
         "  eye-drag <from> <to>      a press on one eye dragged onto another"});

}  // namespace
}  // namespace brivane
