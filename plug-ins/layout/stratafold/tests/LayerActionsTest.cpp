// The flyout's entries that change the front document's layers, through the
// host's menu manager with the Layers panel shown.
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "harness/Ui.h"
#include "lintel/CreateObject.h"
#include "lintel/ILayers.h"
#include "lintel/InterfacePtr.h"
#include "panel/LayersPanelIDs.h"
#include "trellis/IActionComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace stratafold;

constexpr std::uint32_t kShowAll = 0x4805, kUnlockAll = 0x4806, kDeleteUnused = 0x4809;

// Bottom first: Back (hidden, unused), Art (locked, an item), Text (active, unused).
constexpr const char* kDocument = R"({"hostdoc": 1, "activeLayer": 3,
  "layers": [{"uid": 1, "name": "Back", "visible": false}, {"uid": 2, "name": "Art", "locked": true},
             {"uid": 3, "name": "Text"}],
  "pages": [{"uid": 10, "items": [{"uid": 100, "rect": [0, 0, 10, 10], "layer": 2}]}]})";

struct LayerActions : ::testing::Test {
    void SetUp() override {
        session = std::make_unique<harness::HostSession>(
            std::vector<std::filesystem::path>{harness::HostSession::plugin(L"Stratafold.dll")});
        ASSERT_NE(ui.ShowPanel(kLayersPanel), nullptr);
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(kDocument, "actions.json", built, error)) << error;
        ASSERT_TRUE(harness::DocumentBuilder::Select(built, {}));
    }
    void TearDown() override {
        harness::DocumentBuilder::Close(built);
        if (session && session->running()) {
            EXPECT_EQ(session->Stop(), "");
        }
    }
    InterfacePtr<IDocumentLayer> layer(std::uint32_t described) const {
        return InterfacePtr<IDocumentLayer>(
            static_cast<IDocumentLayer*>(built.database->Instantiate(built.uid(described), kDocumentLayerIID)));
    }

    std::unique_ptr<harness::HostSession> session;
    harness::Ui ui;
    harness::BuiltDocument built;
};

TEST_F(LayerActions, ShowAllAndUnlockAllNameWhatTheyWillDoAndDoIt) {
    EXPECT_EQ(harness::Ui::ActionState(kShowAll), kActionEnabled);
    EXPECT_EQ(harness::Ui::ActionText(kShowAll), L"Show All Layers");
    ASSERT_TRUE(harness::Ui::InvokeAction(kShowAll));
    EXPECT_TRUE(layer(1)->IsVisible());
    // Nothing hidden now, one target of three: the entry offers to hide the others.
    EXPECT_EQ(harness::Ui::ActionText(kShowAll), L"Hide Others");
    ASSERT_TRUE(harness::Ui::InvokeAction(kShowAll));
    EXPECT_FALSE(layer(1)->IsVisible() || layer(2)->IsVisible());
    EXPECT_TRUE(layer(3)->IsVisible());

    ASSERT_TRUE(harness::Ui::InvokeAction(kUnlockAll));
    EXPECT_FALSE(layer(2)->IsLocked());
    EXPECT_EQ(harness::Ui::ActionText(kUnlockAll), L"Lock Others");
    ASSERT_TRUE(session->Undo());
    EXPECT_TRUE(layer(2)->IsLocked());
}

TEST_F(LayerActions, DeleteUnusedLayersKeepsTheLayersInUse) {
    EXPECT_EQ(harness::Ui::ActionState(kDeleteUnused), kActionEnabled);
    ASSERT_TRUE(harness::Ui::InvokeAction(kDeleteUnused));
    InterfacePtr<ILayerList> list(static_cast<ILayerList*>(built.database->Instantiate(kRootUID, kLayerListIID)));
    // Back and Text, the active layer, go; Art, which holds the item, becomes active.
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetLayer(0), built.uid(2));
    InterfacePtr<ILayerUtils> utils(static_cast<ILayerUtils*>(UtilsBoss::QueryUtils(kLayerUtilsIID)));
    EXPECT_EQ(utils->GetActiveLayer(built.database), built.uid(2));
    // One user layer left: nothing more to delete.
    EXPECT_EQ(harness::Ui::ActionState(kDeleteUnused), kActionDisabled);
}

}  // namespace
