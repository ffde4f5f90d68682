// `brivane layers <doc.json> [--do <verb> ...] [--png <file>]`: loads
// Stratafold, shows the Layers panel over the document built from the hostdoc
// description, performs the verbs as a user would, and prints every layer
// (topmost first) with its switches and the active mark, as the model holds
// them. Verbs: new-layer (the New Layer button), eye <row>, pencil <row>,
// select <row> (a click on the row), hide-others (the flyout's entry for the
// active layer), options <row> show|lock (the Layer Options dialog for that
// row's layer, the switch clicked, OK). The demo does each on a three-layer
// sample and checks what it printed and that the panel's picture is a PNG
// pngcheck accepts.
#include "CommandRegistry.h"
#include "PanelCommands.h"
#include "harness/DialogScript.h"
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "harness/Ui.h"
#include "lintel/CreateObject.h"
#include "lintel/ILayers.h"
#include "lintel/InterfacePtr.h"
#include "trellis/IControlView.h"
#include "trellis/IPanelControlData.h"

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
// After the verbs: Notes shown, a new layer at the top, Artwork made active
// and every other layer hidden by Hide Others, Background active and
// unlocked by its options.
constexpr const char* kSampleResult = "Layer 4\nNotes\nArtwork v\nBackground *\n";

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

// Performs the verbs in order; false, with the verb said, at the first that
// cannot be done.
bool perform(harness::Ui& ui, const std::vector<std::string>& words, std::ostream& out) {
    for (std::size_t at = 0; at < words.size(); ++at) {
        const std::string& verb = words[at];
        const auto row = [&]() -> std::int32_t {
            return at + 1 < words.size() ? std::atoi(words[++at].c_str()) : -1;
        };
        bool done = false;
        if (verb == "new-layer") {
            done = ui.Click(kLayersPanel, kNewLayerButton);
        } else if (verb == "eye" || verb == "pencil") {
            done = clickCell(ui, row(), verb == "eye" ? kEye : kPencil);
        } else if (verb == "select") {
            done = ui.ClickRow(kLayersPanel, kList, row());
        } else if (verb == "hide-others") {
            done = harness::Ui::InvokeAction(kHideOthers);
        } else if (verb == "options") {
            const std::int32_t target = row();
            const std::string which = at + 1 < words.size() ? words[++at] : "";
            if (ui.ClickRow(kLayersPanel, kList, target) && (which == "show" || which == "lock")) {
                harness::DialogScript().Click(which == "show" ? kShowSwitch : kLockSwitch).OK().QueueFor(
                    kStratafold, kLayerOptionsView);
                done = harness::Ui::InvokeAction(kLayerOptions) && harness::PendingDialogScripts() == 0;
            }
        }
        if (!done) {
            out << "cannot do \"" << verb << "\"\n";
            return false;
        }
    }
    return true;
}

bool show(const std::string& description, const std::vector<std::string>& verbs, const std::filesystem::path& png,
          std::string& printed, std::ostream& out) {
    harness::HostSession session({harness::HostSession::plugin(L"Stratafold.dll")});
    harness::Ui ui;
    harness::BuiltDocument built;
    std::string error;
    bool good = ui.ShowPanel(kLayersPanel) != nullptr;
    if (!good) out << "the Layers panel does not show\n";
    if (good && !(harness::DocumentBuilder::Build(description, "layers.json", built, error) &&
                  harness::DocumentBuilder::Select(built, {}))) {
        out << error << "\n";
        good = false;
    }
    good = good && perform(ui, verbs, out);
    if (good) {
        printed = layerState(built.database);
        out << printed;
    }
    if (good && !png.empty()) good = renderPanel(ui, kLayersPanel, png, out);
    return closeAndStop(built, session, out) && good;
}

int runLayers(CommandContext& context) {
    std::string printed;
    if (context.arguments.empty()) {
        const std::filesystem::path png = context.outputFolder / "layers.png";
        const bool shown = show(kSample, {std::begin(kSampleVerbs), std::end(kSampleVerbs)}, png, printed, context.out);
        if (shown && printed != kSampleResult) context.out << "expected:\n" << kSampleResult;
        const bool accepted = pngcheckAccepts(png, context.out);
        return shown && printed == kSampleResult && accepted ? 0 : 1;
    }
    std::vector<std::string> verbs;
    std::filesystem::path png;
    bool good = true;
    for (std::size_t i = 1; i < context.arguments.size(); ++i) {
        if (context.arguments[i] == "--png" && i + 1 < context.arguments.size())
            png = pathArgument(context.arguments[++i]);
        else if (context.arguments[i] == "--do" && i + 1 < context.arguments.size())
            verbs.push_back(context.arguments[++i]);
        else if (!verbs.empty() && context.arguments[i].rfind("--", 0) != 0)
            verbs.push_back(context.arguments[i]);
        else
            good = false;
    }
    if (!good) {
        context.out << "usage: brivane layers <doc.json> [--do <verb> [arguments]] ... [--png <file>]\n";
        return 2;
    }
    const auto description = readDescription(context.arguments[0], context.out);
    return description && show(*description, verbs, png, printed, context.out) ? 0 : 1;
}

const RegisterCommand registration({"layers",
                                    "<doc.json> [--do new-layer|eye <row>|pencil <row>|select <row>|hide-others|"
                                    "options <row> show|lock] ... [--png <file>] (the demo: a three-layer sample)",
                                    true, runLayers});

}  // namespace
}  // namespace brivane
