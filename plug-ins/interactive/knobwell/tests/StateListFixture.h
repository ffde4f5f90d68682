#pragma once

// The Buttons panel's state list beside the buttons document: the list the
// panel shows, its rows' eyes and what they show.
#include "ButtonsDocumentFixture.h"
#include "trellis/IPanelControlData.h"
#include "trellis/WIconSuiteButtonView.h"

#include <vector>

namespace knobwell_testing {

inline constexpr WidgetID kEye = 0x1466B, kDeleteState = 0x14664;

struct StateList : ButtonsDocument {
    // The list of the panel's detail level.
    WidgetID shownList() const {
        const auto shown = shownStateLists();
        return shown.empty() ? kStateLists[1] : shown.front();
    }
    InterfacePtr<IPanelControlData> rows() const { return widget<IPanelControlData>(shownList()); }
    std::int32_t rowCount() const { return rows() ? rows()->Length() : -1; }
    InterfacePtr<ITSUnknown> eye(std::int32_t row) const {
        const InterfacePtr<IPanelControlData> cells(rows()->GetWidget(row), IPanelControlData::kDefaultIID);
        return InterfacePtr<ITSUnknown>(cells ? cells->FindWidget(kEye) : nullptr, kBossIID);
    }
    std::uint32_t eyeIcon(std::int32_t row) const {
        const InterfacePtr<IControlView> view(eye(row), IControlView::kDefaultIID);
        const auto* icon = dynamic_cast<WIconSuiteButtonView*>(view.get());
        return icon ? icon->GetIconResourceID() : 0;
    }
    std::vector<std::int32_t> selectedRows() const {
        return harness::Ui::SelectedRows(ui.FindWidget(kButtonsPanel, shownList()).get());
    }
    InterfacePtr<IButtonStateSuite> states() const { return harness::QuerySelectionSuite<IButtonStateSuite>(); }
};

}  // namespace knobwell_testing
