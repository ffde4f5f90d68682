#include "ButtonStates.h"

#include "CommandLine.h"
#include "StagedOutput.h"

#include "CommandRegistry.h"
#include "harness/Selection.h"
#include "harness/Ui.h"
#include "lintel/IFormFields.h"
#include "lintel/InterfacePtr.h"
#include "trellis/IListControlData.h"
#include "trellis/IPanelControlData.h"
#include "trellis/WIconSuiteButtonView.h"
#include "trellis/inspect/PanelWindows.h"
#include "trellis/inspect/Widgets.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>

namespace brivane {
namespace {

constexpr std::uint32_t kButtonsPanel = 0x14614;
// One state list per detail level; the panel shows one of them.
constexpr WidgetID kStateLists[] = {0x14666, 0x14667, 0x14668, 0x14669};
constexpr WidgetID kStateEye = 0x1466B;
constexpr std::int32_t kStates = 3;

InterfacePtr<ITSUnknown> panelWidget(WidgetID id) {
    return InterfacePtr<ITSUnknown>(TrellisFindPanelWidget(kButtonsPanel, id));
}

WidgetID shownList() {
    for (const WidgetID list : kStateLists)
        if (harness::Ui::IsVisible(panelWidget(list).get())) return list;
    return kInvalidWidgetID;
}

InterfacePtr<ITSUnknown> shownListWidget() {
    const WidgetID list = shownList();
    return list == kInvalidWidgetID ? InterfacePtr<ITSUnknown>() : panelWidget(list);
}

// The eye cell of the shown list's row; null outside the rows.
InterfacePtr<ITSUnknown> eyeOf(std::int32_t row) {
    const InterfacePtr<IPanelControlData> rows(shownListWidget(), IPanelControlData::kDefaultIID);
    if (!rows || row < 0 || row >= rows->Length()) return {};
    const InterfacePtr<IPanelControlData> cells(rows->GetWidget(row), IPanelControlData::kDefaultIID);
    return InterfacePtr<ITSUnknown>(cells ? cells->FindWidget(kStateEye) : nullptr, kBossIID);
}

bool eyeMiddle(std::int32_t row, TSPoint& middle) {
    TSRect frame;
    if (!TrellisWidgetWindowFrame(eyeOf(row).get(), &frame)) return false;
    middle = TSPoint{(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2};
    return true;
}

std::uint32_t eyeIcon(std::int32_t row) {
    const InterfacePtr<IControlView> view(eyeOf(row), IControlView::kDefaultIID);
    const auto* icon = dynamic_cast<WIconSuiteButtonView*>(view.get());
    return icon ? icon->GetIconResourceID() : 0;
}

}  // namespace

bool isStateVerb(const std::string& verb) {
    return verb == "state-click" || verb == "eye" || verb == "eye-drag";
}

bool performStateVerb(harness::Ui& ui, const std::string& verb, const std::function<std::int32_t()>& row) {
    if (verb == "state-click") {
        const WidgetID list = shownList();
        const std::int32_t clicked = row();
        return list != kInvalidWidgetID && eyeOf(clicked) && ui.ClickRow(kButtonsPanel, list, clicked);
    }
    TSPoint from, to;
    if (verb == "eye") {
        if (!eyeMiddle(row(), from)) return false;
        ui.ClickAt(kButtonsPanel, from.x, from.y);
        return true;
    }
    const std::int32_t start = row(), end = row();
    if (verb != "eye-drag" || !eyeMiddle(start, from) || !eyeMiddle(end, to)) return false;
    ui.Drag(kButtonsPanel, from, to);
    return true;
}

std::string stateListState() {
    std::ostringstream printed;
    const auto fields = harness::QuerySelectionSuite<IFormFieldSuite>();
    const auto states = harness::QuerySelectionSuite<IButtonStateSuite>();
    if (!states) return "no state suite\n";
    if (fields && fields->IsFieldSelected())
        printed << "button \"" << ToUTF8(states->GetButtonName()) << "\"\n";
    else
        printed << "no button\n";
    for (std::int32_t state = 0; state < kStates; ++state) {
        bool16 enabled = kFalse;
        printed << "state " << state << " ";
        if (!states->GetStateEnabled(state, &enabled))
            printed << "missing\n";
        else
            printed << "exists " << (enabled ? "on " : "off ")
                    << (states->StateHasContent(state) ? "content" : "empty") << "\n";
    }
    printed << "active " << states->GetActiveState() << "\n";
    const auto list = shownListWidget();
    const InterfacePtr<IListControlData> names(list, IListControlData::kDefaultIID);
    const auto selected = harness::Ui::SelectedRows(list.get());
    for (std::int32_t row = 0; names && row < names->Length(); ++row) {
        const bool chosen = std::find(selected.begin(), selected.end(), row) != selected.end();
        printed << "row " << ToUTF8(names->GetRowText(row)) << " eye " << eyeIcon(row) << (chosen ? " *" : "")
                << "\n";
    }
    return printed.str();
}

bool renderStateList(const std::filesystem::path& png, std::ostream& out) {
    TSRect frame;
    if (!TrellisWidgetWindowFrame(shownListWidget().get(), &frame)) {
        out << "the Buttons panel shows no state list\n";
        return false;
    }
    const RECT area{static_cast<LONG>(std::floor(frame.left)), static_cast<LONG>(std::floor(frame.top)),
                    static_cast<LONG>(std::ceil(frame.right)), static_cast<LONG>(std::ceil(frame.bottom))};
    StagedOutput picture(png);
    std::string error;
    if (TrellisRenderWindowAreaPNG(TrellisPanelWindow(kButtonsPanel), &area, picture.temporary().c_str()) == 1 &&
        picture.commit(error))
        return true;
    out << (error.empty() ? cannotWrite(png, "the state list could not be pictured") : error) << "\n";
    return false;
}

}  // namespace brivane
