#pragma once

// The panels of the Knobwell test plug-in: settings panels that declare the
// plug-in's option observers with the widgets they name.
#include <cstdint>

namespace knobwell_sample {

// The choice-list editor of list and combo fields. The list box (rows 18
// high from (10, 10), single selection) drags its rows while sorting is off.
inline constexpr std::uint32_t kChoicePanel = 0xFE1D30;
inline constexpr std::int32_t kChoices = 0x14651, kNameEdit = 0x1464E, kValueEdit = 0x14650, kAdd = 0x14652,
                              kDelete = 0x14653, kChange = 0x14654, kSort = 0x14655;
inline constexpr double kChoicesLeft = 10, kChoicesTop = 10, kChoiceRowHeight = 18;

// The actions list: the Event list, the plug-in's actions tree (rows 20 high
// from (10, 40), each with its enable check box at its left; the tests' button
// has three actions on a click), the delete-action button and below them the
// action data holder. The panel's root keeps the selected action (0x1004)
// and its kind (0x1002).
inline constexpr std::uint32_t kActionsPanel = 0xFE1D31;
inline constexpr std::int32_t kEventList = 0x1465F, kActionsTree = 0x15905, kActionRow = 0x15908,
                              kEnableBox = 0x1590B, kDeleteAction = 0x15904, kDataHolder = 0x1591B;
inline constexpr int kActionRows = 3;

// The settings all form fields share: the name and description fields and
// the visibility drop-down, whose list the tests fill.
inline constexpr std::uint32_t kFieldSettingsPanel = 0xFE1D32;
inline constexpr std::int32_t kFieldName = 0x14602, kFieldDescription = 0x1460E, kFieldVisibility = 0x14609;

// Knobwell's state widgets no panel of its own places: the state list's
// show/hide toggle with the section it shows and hides and the separator
// shown in its stead (hidden at first), under the Buttons panel's detail
// controller; and a button that duplicates the chosen states on a state drop.
inline constexpr std::uint32_t kStateToolsPanel = 0xFE1D33;
inline constexpr std::int32_t kStatesToggle = 0x14612, kStateSeparator = 0x14614, kStateSection = 0x14662,
                              kDuplicateState = 0xFE1D40;

}  // namespace knobwell_sample
