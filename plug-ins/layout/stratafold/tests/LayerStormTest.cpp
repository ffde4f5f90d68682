// Seeded random clicks with random modifiers, drags of rows, eyes, pencils and
// selection squares, buttons, menu entries, alert answers, the Layer Options
// dialog through modal scripts (with colours chosen in it), selection changes,
// undo and redo over documents of random layers and items. After every step
// the rows are the user layers, topmost first, with their switches, the active
// layer's row is selected while any is, the count under the list tells the
// rows, each row's swatch is of its own layer and a row's square shows exactly
// when its layer holds a selected item; a colour chosen with OK is the colour
// of every layer the dialog set. The panel's picture shows each swatch in its
// layer's colour, and undoing everything gives back the layers, colours
// included, the document started with. Names include none at all, 10,000
// characters and control characters.
#include "dialog/LayerOptionsIDs.h"
#include "harness/DialogScript.h"
#include "harness/Recorder.h"
#include "lintel/CommandData.h"
#include "lintel/IHierarchy.h"
#include "lintel/IHyperlinks.h"
#include "lintel/ISelection.h"
#include "lintel/IUIColorUtils.h"
#include "panel/LayersPanelAccess.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/ShellQuote.h"
#include "support/TempDir.h"
#include "support/TestDepth.h"
#include "tests/LayersPanelFixture.h"
#include "trellis/IActionComponent.h"
#include "trellis/IEventHandler.h"

#include <random>
#include <sstream>

namespace {

using namespace stratafold;

std::string randomDocument(std::mt19937& random) {
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const char* const names[] = {"", "Art", "Art", "\\u0001\\t\\u001f", "Text", "Back"};
    std::ostringstream json;
    const int layers = 2 + pick(6);
    json << R"({"hostdoc": 1, "layers": [)";
    for (int i = 1; i <= layers; ++i) {
        json << (i > 1 ? ", " : "") << R"({"uid": )" << i << R"(, "name": ")";
        if (pick(8) == 0)
            json << std::string(10000, 'L');
        else
            json << names[pick(6)] << i % 3;
        json << R"(", "visible": )" << (pick(3) ? "true" : "false") << R"(, "locked": )"
             << (pick(3) ? "false" : "true") << R"(, "user": )" << (i == 1 || pick(5) ? "true" : "false") << "}";
    }
    json << R"(], "pages": [{"uid": 100, "items": [)";
    for (int item = 0; item < 4; ++item)
        json << (item ? ", " : "") << R"({"uid": )" << 200 + item << R"(, "rect": [0, 0, 10, 10], "layer": )"
             << 1 + pick(layers) << "}";
    json << "]}]}";
    return json.str();
}

// The proxy cell's yes/no data: whether the row's square shows.
constexpr TSIID kYesNoDataIID{0x1003};
constexpr std::uint32_t kModifiers[] = {0, kAltModifier, kControlModifier, kShiftModifier};
constexpr WidgetID kCells[] = {kEyeWidget, kPencilWidget, kNameWidget};

struct LayerStorm : LayersPanelFixture {
    InterfacePtr<ILayerUtils> layerUtils() const {
        return InterfacePtr<ILayerUtils>(static_cast<ILayerUtils*>(UtilsBoss::QueryUtils(kLayerUtilsIID)));
    }
    InterfacePtr<ISelectionUtils> selection() const {
        return InterfacePtr<ISelectionUtils>(static_cast<ISelectionUtils*>(UtilsBoss::QueryUtils(kSelectionUtilsIID)));
    }
    // The rows' layers, topmost first.
    std::vector<UID> rowLayers() const {
        const InterfacePtr<ILayerList> list(
            static_cast<ILayerList*>(built.database->Instantiate(kRootUID, kLayerListIID)));
        std::vector<UID> layers;
        for (std::int32_t i = list->GetCount() - 1; i >= 0; --i)
            if (layer(list->GetLayer(i))->IsUserLayer()) layers.push_back(list->GetLayer(i));
        return layers;
    }
    // The page's items as they are now: copies come and go with the steps.
    std::vector<UID> pageItems() const {
        const InterfacePtr<IHierarchy> page(
            static_cast<IHierarchy*>(built.database->Instantiate(built.uid(100), kHierarchyIID)));
        std::vector<UID> items;
        for (std::int32_t i = 0; page && i < page->GetChildCount(); ++i) items.push_back(page->GetChildUID(i));
        return items;
    }
    void selectSome(std::mt19937& random) {
        std::vector<UID> chosen;
        for (const UID item : pageItems())
            if (random() % 2) chosen.push_back(item);
        selection()->Select(built.database, chosen.data(), static_cast<std::int32_t>(chosen.size()));
    }
    // Whether each row's square shows, as the rows tell it and as the selection does.
    std::pair<std::vector<bool>, std::vector<bool>> squares() const {
        std::vector<UID> holding;
        for (std::int32_t i = 0; i < selection()->CountSelected(); ++i)
            holding.push_back(layerUtils()->GetItemLayer({built.database, selection()->GetSelected(i)}));
        const InterfacePtr<IPanelControlData> views(list().get(), IPanelControlData::kDefaultIID);
        std::vector<bool> shown, expected;
        for (const UID row : rowLayers()) {
            const auto index = static_cast<std::int32_t>(shown.size());
            const InterfacePtr<IPanelControlData> cells(views->GetWidget(index), IPanelControlData::kDefaultIID);
            const InterfacePtr<IBoolData> square(cells ? cells->FindWidget(kProxyWidget) : nullptr, kYesNoDataIID);
            shown.push_back(square && square->Get() != kFalse);
            expected.push_back(std::find(holding.begin(), holding.end(), row) != holding.end());
        }
        return {shown, expected};
    }
    // Each row's swatch: the layer it draws the colour of.
    std::vector<UID> swatchLayers() const {
        const InterfacePtr<IPanelControlData> views(list().get(), IPanelControlData::kDefaultIID);
        std::vector<UID> layers;
        for (std::int32_t i = 0; views && i < views->Length(); ++i) {
            const InterfacePtr<IUIDData> reference(views->GetWidget(i), kLayerReferenceIID);
            layers.push_back(reference ? reference->Get().uid : kInvalidUID);
        }
        return layers;
    }
    std::uint32_t rgbOf(UID uid) const {
        const InterfacePtr<IColorData> colour(
            static_cast<IColorData*>(built.database->Instantiate(layer(uid)->GetColorUID(), kColorDataIID)));
        return colour ? colour->GetRGB() : 0xFFFFFFFFu;
    }
    // The layers Layer Options sets: the selected rows', else the active one.
    std::vector<UID> optionsTargets() const {
        const std::vector<UID> layers = rowLayers();
        std::vector<UID> targets;
        for (const std::int32_t row : selected()) targets.push_back(layers.at(static_cast<std::size_t>(row)));
        if (targets.empty()) targets.push_back(active());
        return targets;
    }
    // The rendered panel, judged from outside: pngcheck accepts it, and PIL
    // finds the middle of each whole row's swatch in its layer's colour. The
    // picture is taken now and judged with every seed's by one run of each
    // tool at the end (judgeSwatches), not two host processes a seed.
    void renderSwatches(unsigned seed) {
        const std::int32_t shown = shownRows(static_cast<std::int32_t>(rows().size()));
        const std::vector<UID> layers = rowLayers();
        std::string cells = std::to_string(seed);
        for (std::int32_t row = 0; row < shown; ++row) {
            const TSPoint at = cellPoint(row, kSwatchWidget);
            cells += " " + std::to_string(static_cast<int>(at.x)) + " " + std::to_string(static_cast<int>(at.y)) +
                     " " + std::to_string(rgbOf(layers[static_cast<std::size_t>(row)]));
        }
        const auto file = pictureFolder / (L"storm" + std::to_wstring(seed) + L".png");
        ASSERT_TRUE(ui.Render(kLayersPanel, file)) << "seed " << seed;
        pictures.push_back(testing_support::hostPath(file));
        pictures.push_back(testing_support::shellQuoted(cells));
    }
    void judgeSwatches() {
        std::vector<std::string> files;
        for (std::size_t k = 0; k < pictures.size(); k += 2) files.push_back(pictures[k]);
        const auto checked = testing_support::pngcheckAll(files);
        EXPECT_EQ(checked.exitCode, 0) << checked.output;
        const auto read = testing_support::runPython(
            R"(import sys
from PIL import Image
for k in range(1, len(sys.argv), 2):
    image = Image.open(sys.argv[k]).convert("RGB")
    cells = [int(n) for n in sys.argv[k + 1].split()]
    for at in range(1, len(cells), 3):
        x, y, rgb = cells[at:at + 3]
        if image.getpixel((x, y)) != ((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255):
            print("seed %d row %d: %r, not %06X" % (cells[0], (at - 1) // 3, image.getpixel((x, y)), rgb))
print("done")
)",
            pictures);
        EXPECT_EQ(read.output, "done\n");
    }
    const testing_support::TempDir pictureFolder{L"layer-storm"};
    // Each picture's host path, then its seed and cells: x, y and colour a row.
    std::vector<std::string> pictures;
    std::string countText() const {
        const std::wstring text = harness::Ui::Text(ui.FindWidget(kLayersPanel, kLayerCountWidget).get());
        return {text.begin(), text.end()};  // digits and letters only
    }
    // How many rows from the first the list shows whole: only those take
    // clicks and drops where the tests point.
    std::int32_t shownRows(std::int32_t count) const {
        const InterfacePtr<IControlView> box(list().get(), IControlView::kDefaultIID);
        const TSRect frame = box->GetFrame();
        std::int32_t shown = 0;
        while (shown < count && cellPoint(shown, kNameWidget).y - kHalfRow >= frame.top &&
               cellPoint(shown, kNameWidget).y + kHalfRow <= frame.bottom)
            ++shown;
        return shown;
    }
    // The boundary above a row, or below the last: where dropped rows land.
    TSPoint boundary(std::int32_t row, std::int32_t count) const {
        const double x = cellPoint(0, kNameWidget).x;
        if (row < count) return {x, cellPoint(row, kNameWidget).y - kHalfRow};
        return {x, cellPoint(count - 1, kNameWidget).y + kHalfRow + 2};
    }
    static constexpr double kHalfRow = 9.5;
    TSPoint buttonPoint(WidgetID button) const {
        const InterfacePtr<IControlView> bar(ui.FindWidget(kLayersPanel, kBottomBarWidget).get(),
                                             IControlView::kDefaultIID);
        const InterfacePtr<IControlView> view(ui.FindWidget(kLayersPanel, button).get(), IControlView::kDefaultIID);
        const TSRect at = bar->GetFrame(), in = view->GetFrame();
        return {at.left + (in.left + in.right) / 2, at.top + (in.top + in.bottom) / 2};
    }

    // Every layer's name and switches, bottom first, and the active layer.
    std::string modelState() const {
        const InterfacePtr<ILayerList> list(
            static_cast<ILayerList*>(built.database->Instantiate(kRootUID, kLayerListIID)));
        std::string state;
        for (std::int32_t i = 0; i < list->GetCount(); ++i) {
            const auto one = layer(list->GetLayer(i));
            state += ToUTF8(one->GetName()) + (one->IsVisible() ? " v" : "") + (one->IsLocked() ? " l" : "") +
                     (list->GetLayer(i) == active() ? " *" : "") + " " + std::to_string(rgbOf(list->GetLayer(i))) +
                     "|";
        }
        return state;
    }
    // What the rows must show: the user layers, topmost first.
    std::vector<std::string> expectedRows(std::int32_t& activeRow) const {
        const InterfacePtr<ILayerList> list(
            static_cast<ILayerList*>(built.database->Instantiate(kRootUID, kLayerListIID)));
        std::vector<std::string> rows;
        activeRow = -1;
        for (std::int32_t i = list->GetCount() - 1; i >= 0; --i) {
            const auto one = layer(list->GetLayer(i));
            if (!one->IsUserLayer()) continue;
            if (list->GetLayer(i) == active()) activeRow = static_cast<std::int32_t>(rows.size());
            rows.push_back(ToUTF8(one->GetName()) + (one->IsVisible() ? " v" : "") + (one->IsLocked() ? " l" : ""));
        }
        return rows;
    }
};

TEST_F(LayerStorm, RowsFollowTheModelThroughRandomStepsAndUndoRestoresTheStart) {
    constexpr std::uint32_t kShowAll = 0x4805, kUnlockAll = 0x4806, kMerge = 0x4808, kDeleteUnused = 0x4809,
                            kNewLayer = 0x4802, kOptions = 0x4804;
    const int kSteps = testing_support::testDepth(24, 1200);
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        std::mt19937 random(seed);
        const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        // Colour choices draw from a generator of their own, so the other
        // steps stay the ones each seed always made.
        std::mt19937 colourRandom(seed);
        const InterfacePtr<IUIColorUtils> colours(
            static_cast<IUIColorUtils*>(UtilsBoss::QueryUtils(kUIColorUtilsIID)));
        ASSERT_TRUE(colours && colours->CountLayerColors() > 0);
        const auto pickColour = [&]() -> std::int32_t {
            if (colourRandom() % 2) return -1;
            return static_cast<std::int32_t>(colourRandom() % static_cast<unsigned>(colours->CountLayerColors()));
        };
        const std::string description = randomDocument(random);
        open(description.c_str());
        if (HasFatalFailure()) return;
        const std::string start = modelState();
        const std::size_t undoAtStart = harness::Recorder::UndoStack().size();
        for (int step = 0; step < kSteps; ++step) {
            const std::int32_t count = static_cast<std::int32_t>(rows().size());
            const std::int32_t shown = shownRows(count);
            const int kind = pick(15);
            switch (kind) {
            case 0:
                if (count) clickCell(pick(count), kEyeWidget);
                break;
            case 1:
                if (count) clickCell(pick(count), kPencilWidget);
                break;
            case 2:
                if (count) ui.ClickRow(kLayersPanel, kListWidget, pick(count), pick(2) ? kControlModifier : 0);
                break;
            case 3:
                ui.Click(kLayersPanel, kNewLayerButtonWidget);
                break;
            case 4:
                session->QueueAlertAnswer(static_cast<std::int16_t>(1 + pick(2)));
                harness::Ui::HoldAlt(pick(3) == 0);
                ui.Click(kLayersPanel, kDeleteLayerButtonWidget);
                harness::Ui::HoldAlt(false);
                break;
            case 5:
                harness::Ui::InvokeAction(std::vector<std::uint32_t>{kShowAll, kUnlockAll, kMerge,
                                                                     kDeleteUnused}[pick(4)]);
                break;
            case 6:
            case 7:
                if (harness::Recorder::UndoStack().size() > undoAtStart) session->Undo();
                break;
            case 8: {
                // A layer's own name may be empty or another layer's too, which
                // the dialog refuses: a fresh one always passes.
                harness::DialogScript script;
                script.SetText(kLayerNameWidget, L"Storm " + std::to_wstring(step));
                if (pick(2)) script.Click(kShowLayerWidget);
                if (pick(2)) script.Click(kLockLayerWidget);
                const std::int32_t chosen = pickColour();  // -1: none chosen
                if (chosen >= 0) script.Choose(kLayerColorWidget, chosen);
                const bool ok = pick(4) != 0;
                (ok ? script.OK() : script.Cancel()).QueueFor(PluginID(0x4801), 1300);
                const bool options = pick(2) != 0;
                const std::vector<UID> targets = options ? optionsTargets() : std::vector<UID>{};
                harness::Ui::InvokeAction(options ? kOptions : kNewLayer);
                ASSERT_EQ(harness::PendingDialogScripts(), 0);
                if (!ok || chosen < 0) break;
                // A new layer is the active one.
                for (const UID set : options ? targets : std::vector<UID>{active()})
                    ASSERT_EQ(rgbOf(set), colours->GetLayerColor(chosen)) << "seed " << seed << " step " << step;
                break;
            }
            case 9:
                if (shown) clickCell(pick(shown), kCells[pick(3)], kModifiers[pick(4)]);
                break;
            case 10:
                if (shown > 1) {  // an eye or pencil drag down across rows
                    const WidgetID cell = pick(2) ? kEyeWidget : kPencilWidget;
                    const std::int32_t first = pick(shown - 1), last = first + 1 + pick(shown - first - 1);
                    std::vector<TSPoint> path;
                    for (std::int32_t row = first; row <= last; ++row) path.push_back(cellPoint(row, cell));
                    ui.DragAlong(kLayersPanel, path);
                }
                break;
            case 11:
                if (shown) {  // rows dragged between rows or onto a button
                    const std::int32_t row = pick(shown);
                    ASSERT_TRUE(ui.SelectRows(kLayersPanel, kListWidget, {row}));
                    const TSPoint from{cellPoint(row, kProxyWidget).x + 12, cellPoint(row, kNameWidget).y};
                    const int where = pick(4);
                    const TSPoint to = where == 0   ? buttonPoint(kNewLayerButtonWidget)
                                       : where == 1 ? buttonPoint(kDeleteLayerButtonWidget)
                                                    : boundary(pick(shown + (shown == count)), count);
                    session->QueueAlertAnswer(static_cast<std::int16_t>(1 + pick(2)));
                    harness::Ui::HoldAlt(pick(3) == 0);
                    ui.Drag(kLayersPanel, from, to);
                    harness::Ui::HoldAlt(false);
                }
                break;
            case 12: {  // a square dragged onto another row: the selection moves, or is copied with Alt
                const auto squaresShown = squares().first;
                const auto source = std::find(squaresShown.begin(), squaresShown.begin() + shown, true);
                if (source == squaresShown.begin() + shown || shown < 2) break;
                const auto from = static_cast<std::int32_t>(source - squaresShown.begin());
                const std::int32_t to = (from + 1 + pick(shown - 1)) % shown;
                const std::uint32_t held = pick(3) == 0 ? kControlModifier : 0;
                harness::Ui::HoldAlt(pick(2) == 0);
                ui.Drag(kLayersPanel, cellPoint(from, kProxyWidget), cellPoint(to, kProxyWidget), held);
                harness::Ui::HoldAlt(false);
                break;
            }
            case 13:
                selectSome(random);
                break;
            default:
                session->Redo();
                break;
            }
            std::int32_t activeRow = -1;
            const auto expected = expectedRows(activeRow);
            ASSERT_EQ(rows(), expected) << "seed " << seed << " step " << step;
            ASSERT_EQ(swatchLayers(), rowLayers()) << "seed " << seed << " step " << step;
            ASSERT_GE(activeRow, 0) << "seed " << seed << " step " << step;
            // A Control-click may leave no row selected; otherwise the
            // active layer's row is among the selected ones.
            const auto chosen = selected();
            ASSERT_TRUE(chosen.empty() || std::find(chosen.begin(), chosen.end(), activeRow) != chosen.end())
                << "seed " << seed << " step " << step << " kind " << kind;
            ASSERT_EQ(countText(), std::to_string(expected.size()) + (expected.size() == 1 ? " Layer" : " Layers"))
                << "seed " << seed << " step " << step;
            const auto [squaresShown, holding] = squares();
            ASSERT_EQ(squaresShown, holding) << "seed " << seed << " step " << step << " kind " << kind;
        }
        renderSwatches(seed);
        while (harness::Recorder::UndoStack().size() > undoAtStart) ASSERT_TRUE(session->Undo());
        EXPECT_EQ(modelState(), start) << "seed " << seed;
        harness::DocumentBuilder::Close(built);
        built = {};
    }
    judgeSwatches();
}

}  // namespace
