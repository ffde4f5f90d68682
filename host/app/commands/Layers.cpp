// `brivane layers <doc.json> [--do <verb> ...] [--png <file>]`: loads
// Stratafold, shows the Layers panel over the document built from the hostdoc
// description, performs the verbs as a user would, and prints every layer
// (topmost first) with its switches and the active mark, as the model holds
// them. Verbs: new-layer (the New Layer button), eye <row>, pencil <row>,
// select <row> (a click on the row), hide-others (the flyout's entry for the
// active layer), options <row> show|lock (the Layer Options dialog for that
// row's layer, the switch clicked, OK). A row the list does not have, or a
// verb that changes nothing the model holds, fails the command. The sample
// (the demo, --sample) does each on a three-layer document and pictures the
// panel as layers.png; its test judges what it printed and the picture.
#include "CommandLine.h"
#include "CommandRegistry.h"
#include "PanelCommands.h"
#include "StagedOutput.h"
#include "harness/DialogScript.h"
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "harness/Ui.h"
#include "lintel/CreateObject.h"
#include "lintel/ILayers.h"
#include "lintel/InterfacePtr.h"
#include "trellis/IControlView.h"
#include "trellis/IPanelControlData.h"

#include <optional>
#include <ostream>

namespace brivane {
namespace {

constexpr std::uint32_t kLayersPanel = 0x4820, kHideOthers = 0x4805, kLayerOptions = 0x4804;
constexpr WidgetID kList = 0x4801, kNewLayerButton = 0x4803, kEye = 0x4806, kPencil = 0x4807;
constexpr WidgetID kShowSwitch = 0x4816, kLockSwitch = 0x4817;
constexpr PluginID kStratafold{0x4801};
constexpr std::uint32_t kLayerOptionsView = 1300;

constexpr const char* kSample = R"({"hostdoc": 1, "activeLayer": 2,
  "layers": [{"uid": 1, "name": "Background", "locked": true}, {"uid": 2, "name": "Artwork"},
             {"uid": 3, "name": "Notes", "visible": false}],
  "pages": [{"uid": 10, "items": [{"uid": 100, "rect": [0, 0, 50, 50], "layer": 2}]}]})";
constexpr const char* kSampleVerbs[] = {"eye", "0", "new-layer", "select", "2", "hide-others", "options", "3", "lock"};

// Every layer, topmost first: its name, v when shown, l when locked, * when active.
std::string layerState(IDataBase* database) {
    const InterfacePtr<ILayerList> list(static_cast<ILayerList*>(database->Instantiate(kRootUID, kLayerListIID)));
    const InterfacePtr<ILayerUtils> utils(static_cast<ILayerUtils*>(UtilsBoss::QueryUtils(kLayerUtilsIID)));
    std::string state;
    for (std::int32_t i = list ? list->GetCount() - 1 : -1; i >= 0; --i) {
        const UID uid = list->GetLayer(i);
        const InterfacePtr<IDocumentLayer> layer(static_cast<IDocumentLayer*>(database->Instantiate(uid, kDocumentLayerIID)));
        if (!layer) continue;
        state += ToUTF8(layer->GetName()) + (layer->IsVisible() ? " v" : "") + (layer->IsLocked() ? " l" : "") +
                 (utils && utils->GetActiveLayer(database) == uid ? " *" : "") + "\n";
    }
    return state;
}

// A click in the middle of a cell of the row, in the panel's window.
bool clickCell(harness::Ui& ui, std::int32_t row, WidgetID cell) {
    const InterfacePtr<IPanelControlData> rows(ui.FindWidget(kLayersPanel, kList).get(), IPanelControlData::kDefaultIID);
    const InterfacePtr<IControlView> list(rows.get(), IControlView::kDefaultIID);
    const InterfacePtr<IControlView> rowView(rows ? rows->GetWidget(row) : nullptr, IControlView::kDefaultIID);
    const InterfacePtr<IPanelControlData> cells(rowView.get(), IPanelControlData::kDefaultIID);
    const InterfacePtr<IControlView> view(cells ? cells->FindWidget(cell) : nullptr, IControlView::kDefaultIID);
    if (!view || !list) return false;
    const TSRect in = view->GetFrame(), at = rowView->GetFrame(), box = list->GetFrame();
    ui.ClickAt(kLayersPanel, box.left + at.left + (in.left + in.right) / 2, box.top + at.top + (in.top + in.bottom) / 2);
    return true;
}

// The rows the panel's list shows.
std::int32_t rowCount(const harness::Ui& ui) {
    const InterfacePtr<IPanelControlData> rows(ui.FindWidget(kLayersPanel, kList).get(), IPanelControlData::kDefaultIID);
    return rows ? rows->Length() : 0;
}

// Performs the verbs in order; false, with the verb said, at the first that
// cannot be done or leaves the layers as they were (a click that changes
// nothing did not do what was asked).
bool perform(harness::Ui& ui, IDataBase* database, const std::vector<std::string>& words, std::ostream& err) {
    for (std::size_t at = 0; at < words.size(); ++at) {
        const std::string& verb = words[at];
        const auto row = [&]() -> std::int32_t {
            const auto number = at + 1 < words.size() ? wholeNumber<std::int32_t>(words[++at]) : std::nullopt;
            return number && *number >= 0 && *number < rowCount(ui) ? *number : -1;
        };
        const std::string before = layerState(database);
        bool done = false;
        if (verb == "new-layer") {
            done = ui.Click(kLayersPanel, kNewLayerButton);
        } else if (verb == "eye" || verb == "pencil") {
            const std::int32_t target = row();
            done = target >= 0 && clickCell(ui, target, verb == "eye" ? kEye : kPencil);
        } else if (verb == "select") {
            const std::int32_t target = row();
            done = target >= 0 && ui.ClickRow(kLayersPanel, kList, target);
        } else if (verb == "hide-others") {
            done = harness::Ui::InvokeAction(kHideOthers);
        } else if (verb == "options") {
            const std::int32_t target = row();
            const std::string which = at + 1 < words.size() ? words[++at] : "";
            if (target >= 0 && ui.ClickRow(kLayersPanel, kList, target) && (which == "show" || which == "lock")) {
                harness::DialogScript().Click(which == "show" ? kShowSwitch : kLockSwitch).OK().QueueFor(
                    kStratafold, kLayerOptionsView);
                done = harness::Ui::InvokeAction(kLayerOptions) && harness::PendingDialogScripts() == 0;
            }
        }
        if (!done) {
            err << "cannot do \"" << verb << "\"\n";
            return false;
        }
        // Selecting the active layer's row again is no change the model shows.
        if (verb != "select" && layerState(database) == before) {
            err << "\"" << verb << "\" changed nothing\n";
            return false;
        }
    }
    return true;
}

// `name` is the document's in what its errors say: the user's file, or the sample.
bool show(const std::string& description, const std::string& name, const std::vector<std::string>& verbs,
          const std::filesystem::path& png, std::ostream& out, std::ostream& err) {
    // The host's art beside the plug-in: the bar's buttons show the host's icons.
    harness::HostSession session(
        {harness::HostSession::plugin(L"Stratafold.dll"), harness::HostSession::plugin(L"HostArt.dll")});
    harness::Ui ui;
    harness::BuiltDocument built;
    std::string error;
    bool good = ui.ShowPanel(kLayersPanel) != nullptr;
    if (!good) err << "the Layers panel does not show\n";
    if (good && !(harness::DocumentBuilder::Build(description, name, built, error) &&
                  harness::DocumentBuilder::Select(built, {}))) {
        err << error << "\n";
        good = false;
    }
    good = good && perform(ui, built.database, verbs, err);
    if (good) out << layerState(built.database);
    if (good && !png.empty()) good = renderPanel(ui, kLayersPanel, png, err);
    return closeAndStop(built, session, err) && good;
}

int runSample(CommandContext& context) {
    const std::filesystem::path png = context.outputFolder / "layers.png";
    return show(kSample, "sample.json", {std::begin(kSampleVerbs), std::end(kSampleVerbs)}, png, context.out,
                context.err)
               ? kDone
               : kFailed;
}

int runLayers(CommandContext& context) {
    if (context.sample) return runSample(context);
    std::vector<std::string> verbs;
    std::filesystem::path png;
    std::optional<std::string> document;
    int status = kDone;
    const auto& arguments = context.arguments;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        if (word == "--png" || word == "--do") {
            const auto value = optionValue(context, i, status);
            if (!value) return status;
            if (word == "--png") png = pathArgument(*value);
            else verbs.push_back(*value);
        } else if (word.rfind("--", 0) == 0) {
            return usageError(context, "unknown option " + word);
        } else if (!verbs.empty()) {
            verbs.push_back(word);
        } else if (!document) {
            document = word;
        } else {
            return usageError(context, "one document at a time, not also " + word);
        }
    }
    if (!document) return usageError(context, "no document to show");
    if (!png.empty() && sameFile(png, pathArgument(*document)))
        return usageError(context, "the picture " + pathText(png) + " is the document itself");
    const auto description = readDescription(context, *document);
    const std::string name = pathText(pathArgument(*document).filename());
    return description && show(*description, name, verbs, png, context.out, context.err) ? kDone : kFailed;
}

const RegisterCommand registration(
    {.name = "layers",
     .usage = "<doc.json> [--do <verb> [arguments]]... [--png <file>]",
     .inDemo = true,
     .run = runLayers,
     .summary = "the Layers panel over a document: click through it, print each layer",
     .details = "Verbs, done in order (rows count from 0 at the top):\n"
                "  new-layer                 the New Layer button\n"
                "  eye <row>                 the row's eye: shows or hides its layer\n"
                "  pencil <row>              the row's pencil: locks or unlocks its layer\n"
                "  select <row>              a click on the row: its layer becomes active\n"
                "  hide-others               the flyout's Hide Others for the active layer\n"
                "  options <row> show|lock   the row's Layer Options, the switch clicked, OK\n"
                "A verb on a row the panel does not have, or one that changes nothing, fails the command.\n"
                "Each layer prints topmost first: its name, v when shown, l when locked, * when active.\n"
                "  --png <file>              the panel's picture, written whole or not at all"});

}  // namespace
}  // namespace brivane
