// Seeded random clicks, buttons, menu entries, alert answers, the Layer
// Options dialog through modal scripts, undo and redo
// over documents of random layers and items. After every step the rows are
// the user layers, topmost first, with their switches, and the active layer's
// row is selected while any is; undoing everything gives back the layers the document
// started with. Names include none at all, 10,000 characters and control
// characters.
#include "dialog/LayerOptionsIDs.h"
#include "harness/DialogScript.h"
#include "harness/Recorder.h"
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

struct LayerStorm : LayersPanelFixture {
    // Every layer's name and switches, bottom first, and the active layer.
    std::string modelState() const {
        const InterfacePtr<ILayerList> list(
            static_cast<ILayerList*>(built.database->Instantiate(kRootUID, kLayerListIID)));
        std::string state;
        for (std::int32_t i = 0; i < list->GetCount(); ++i) {
            const auto one = layer(list->GetLayer(i));
            state += ToUTF8(one->GetName()) + (one->IsVisible() ? " v" : "") + (one->IsLocked() ? " l" : "") +
                     (list->GetLayer(i) == active() ? " *" : "") + "|";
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
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        std::mt19937 random(seed);
        const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        const std::string description = randomDocument(random);
        open(description.c_str());
        if (HasFatalFailure()) return;
        const std::string start = modelState();
        const std::size_t undoAtStart = harness::Recorder::UndoStack().size();
        for (int step = 0; step < 120; ++step) {
            const std::int32_t count = static_cast<std::int32_t>(rows().size());
            const int kind = pick(10);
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
                (pick(4) ? script.OK() : script.Cancel()).QueueFor(PluginID(0x4801), 1300);
                harness::Ui::InvokeAction(pick(2) ? kOptions : kNewLayer);
                ASSERT_EQ(harness::PendingDialogScripts(), 0);
                break;
            }
            default:
                session->Redo();
                break;
            }
            std::int32_t activeRow = -1;
            const auto expected = expectedRows(activeRow);
            ASSERT_EQ(rows(), expected) << "seed " << seed << " step " << step;
            ASSERT_GE(activeRow, 0) << "seed " << seed << " step " << step;
            // A Control-click may leave no row selected; otherwise the
            // active layer's row is among the selected ones.
            const auto chosen = selected();
            ASSERT_TRUE(chosen.empty() || std::find(chosen.begin(), chosen.end(), activeRow) != chosen.end())
                << "seed " << seed << " step " << step << " kind " << kind;
        }
        while (harness::Recorder::UndoStack().size() > undoAtStart) ASSERT_TRUE(session->Undo());
        EXPECT_EQ(modelState(), start) << "seed " << seed;
        harness::DocumentBuilder::Close(built);
        built = {};
    }
}

}  // namespace
