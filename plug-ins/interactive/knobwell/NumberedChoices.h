#pragma once

// The drop-downs of (text, number) pairs of the action panels: each shows a
// fixed table and selects the entry of the number an action stores.
#include "lintel/InterfacePtr.h"
#include "trellis/IControlView.h"

#include <cstdint>
#include <span>

namespace knobwell {

struct NumberedChoice {
    const wchar_t* key;
    std::int32_t number;
};

// A page step's zoom.
inline constexpr NumberedChoice kZoomChoices[] = {
    {L"$$$/Dialog/Behaviors/GoToView/Inherit Zoom", 0},  {L"$$$/Dialog/Behaviors/GoToView/Actual Size", 1},
    {L"$$$/Dialog/Behaviors/GoToView/Fit In Window", 2}, {L"$$$/Dialog/Behaviors/GoToView/Fit Width", 3},
    {L"$$$/Dialog/Behaviors/GoToView/Fit Visible", 4}};

// A View Zoom action's view setting.
inline constexpr NumberedChoice kViewZoomChoices[] = {
    {L"$$$/Dialog/Behaviors/ViewZoom/Full Screen", 0}, {L"$$$/Dialog/Behaviors/ViewZoom/Zoom View In", 1},
    {L"$$$/Dialog/Behaviors/ViewZoom/Zoom View Out", 2}, {L"$$$/Dialog/Behaviors/ViewZoom/Fit Page", 3},
    {L"$$$/Dialog/Behaviors/ViewZoom/Actual Size", 4}, {L"$$$/Dialog/Behaviors/ViewZoom/Fit Width", 5},
    {L"$$$/Dialog/Behaviors/ViewZoom/Fit Visible", 6}, {L"$$$/Dialog/Behaviors/ViewZoom/Reflow", 7},
    {L"$$$/Dialog/Behaviors/ViewZoom/SinglePage", 8}, {L"$$$/Dialog/Behaviors/ViewZoom/OneColumn", 9},
    {L"$$$/Dialog/Behaviors/ViewZoom/TwoColumns", 10}, {L"$$$/Dialog/Behaviors/ViewZoom/RotateCW", 11},
    {L"$$$/Dialog/Behaviors/ViewZoom/RotateCCW", 12}};

// The drop-down `list` of the panel of `from`. A list that holds as many
// entries as the table is kept; any other is made again from the table.
void FillNumberedChoices(ITSUnknown* from, WidgetID list, std::span<const NumberedChoice> table);
// Selects the first entry holding `number` (redraw, no notify), or none when
// no entry does, so a stored value out of range shows no choice.
void SelectNumberedChoice(ITSUnknown* from, WidgetID list, std::int32_t number);
// The number of the selected entry; false when none is selected.
bool SelectedNumberedChoice(ITSUnknown* from, WidgetID list, std::int32_t& number);

}  // namespace knobwell
