// The Layers panel shown over a built document, with what its tests read of
// it: each row's text and switches, the selected rows, the active layer.
#pragma once

#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "harness/Ui.h"
#include "lintel/CreateObject.h"
#include "lintel/ILayers.h"
#include "lintel/InterfacePtr.h"
#include "panel/LayersPanelIDs.h"
#include "trellis/IControlData.h"
#include "trellis/IListControlData.h"
#include "trellis/IPanelControlData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace stratafold {

// Runs a host session with the plug-in, shows the Layers panel before any document exists, and
// leaves it to the test to call open() with a description. The readers ask the live widgets or the
// document's model afresh on each call, so a test can act and then compare what the panel shows
// with what the model holds. Clicks go through the panel at points worked out from the widgets'
// frames.
struct LayersPanelFixture : ::testing::Test {
    void SetUp() override {
        session = std::make_unique<harness::HostSession>(
            std::vector<std::filesystem::path>{harness::HostSession::plugin(L"Stratafold.dll")}, locale);
        ASSERT_NE(ui.ShowPanel(kLayersPanel), nullptr);
    }
    // The document goes before its session. Both steps are conditional because a test may open no
    // document, stop the session itself or fail during SetUp.
    void TearDown() override {
        if (built.database) harness::DocumentBuilder::Close(built);
        if (session && session->running()) {
            EXPECT_EQ(session->Stop(), "");
        }
    }
    // A failed assertion here leaves only this function, so the calling code carries on. The
    // document starts with an empty selection.
    void open(const char* description) {
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(description, "rows.json", built, error)) << error;
        ASSERT_TRUE(harness::DocumentBuilder::Select(built, {}));
    }
    InterfacePtr<ITSUnknown> list() const { return ui.FindWidget(kLayersPanel, kListWidget); }
    // Each row as its text, then v (eye on) and l (padlock on).
    std::vector<std::string> rows() const {
        const InterfacePtr<IListControlData> texts(list().get(), IListControlData::kDefaultIID);
        const InterfacePtr<IPanelControlData> views(list().get(), IPanelControlData::kDefaultIID);
        std::vector<std::string> out;
        for (std::int32_t i = 0; texts && i < texts->Length(); ++i) {
            const InterfacePtr<IPanelControlData> row(views->GetWidget(i), IPanelControlData::kDefaultIID);
            std::string shown = ToUTF8(texts->GetRowText(i));
            if (harness::Ui::State(row->FindWidget(kEyeWidget)) == ITriStateControlData::kSelected) shown += " v";
            if (harness::Ui::State(row->FindWidget(kPencilWidget)) == ITriStateControlData::kSelected) shown += " l";
            out.push_back(shown);
        }
        // The list must hold one row widget for each text. A mismatch fails the test but still
        // returns the rows, such as "Back v l" for a shown, locked layer.
        EXPECT_EQ(views->Length(), texts ? texts->Length() : 0);
        return out;
    }
    std::vector<std::int32_t> selected() const { return harness::Ui::SelectedRows(list().get()); }
    UID active() const {
        const InterfacePtr<ILayerUtils> utils(static_cast<ILayerUtils*>(UtilsBoss::QueryUtils(kLayerUtilsIID)));
        return utils->GetActiveLayer(built.database);
    }
    InterfacePtr<IDocumentLayer> layer(UID uid) const {
        return InterfacePtr<IDocumentLayer>(
            static_cast<IDocumentLayer*>(built.database->Instantiate(uid, kDocumentLayerIID)));
    }
    // The middle of a cell of a row, in the panel's window.
    TSPoint cellPoint(std::int32_t row, WidgetID cell) const {
        const InterfacePtr<IPanelControlData> views(list().get(), IPanelControlData::kDefaultIID);
        const InterfacePtr<IControlView> rowView(views->GetWidget(row), IControlView::kDefaultIID);
        const InterfacePtr<IPanelControlData> children(rowView.get(), IPanelControlData::kDefaultIID);
        const InterfacePtr<IControlView> view(children ? children->FindWidget(cell) : nullptr, IControlView::kDefaultIID);
        const InterfacePtr<IControlView> listView(list().get(), IControlView::kDefaultIID);
        // A missing cell is reported as a failure and gives a default point, so the null view is
        // not read.
        EXPECT_TRUE(view) << "row " << row << " has no cell " << cell;
        if (!view) return {};
        // Frames are relative to their parent, so the offsets add up: a list at left -1, a row at
        // 0 and a cell from 3 to 21 give x = -1 + 0 + 12 = 11.
        const TSRect in = view->GetFrame(), at = rowView->GetFrame(), box = listView->GetFrame();
        return {box.left + at.left + (in.left + in.right) / 2, box.top + at.top + (in.top + in.bottom) / 2};
    }
    // A click in a cell of a row, at its middle.
    void clickCell(std::int32_t row, WidgetID cell, std::uint32_t modifiers = 0) {
        const TSPoint at = cellPoint(row, cell);
        // The modifiers are held only around this click; Hold(0) keeps them out of the next one.
        ui.Hold(modifiers);
        ui.ClickAt(kLayersPanel, at.x, at.y);
        ui.Hold(0);
    }
    // The session's user-interface locale; a fixture may set it before SetUp.
    harness::Locale locale = harness::kEnglish;
    // Declared before ui and built, so it is destroyed after them.
    std::unique_ptr<harness::HostSession> session;
    harness::Ui ui;
    harness::BuiltDocument built;
};

}  // namespace stratafold
