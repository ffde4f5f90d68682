/*
 * Fills a drop-down from a table of text and number pairs, selects the row for a stored number and
 * reads the number of the selected row back. The widget itself holds all the state: its rows carry
 * the numbers, and its controller the selection.
 */
#include "NumberedChoices.h"

#include "EventListData.h"
#include "FormFieldUIUtils.h"
#include "trellis/IListControllers.h"

namespace knobwell {
namespace {

InterfacePtr<IListControlDataOf<EventListRow>> rows(ITSUnknown* from, WidgetID list) {
    return QueryOwnOrRelatedWidget<IListControlDataOf<EventListRow>>(from, list);
}

}  // namespace

void FillNumberedChoices(ITSUnknown* from, WidgetID list, std::span<const NumberedChoice> table) {
    const auto entries = rows(from, list);
    // Only the lengths are compared, so one widget must be given the same table each time; another
    // table of equal length would leave the old rows in place.
    if (!entries || entries->Length() == static_cast<std::int32_t>(table.size())) return;
    entries->Clear(kTrue);
    for (const NumberedChoice& choice : table)
        entries->Add(EventListRow(TSString(choice.key), choice.number), IListControlData::kEnd, kTrue);
}

void SelectNumberedChoice(ITSUnknown* from, WidgetID list, std::int32_t number) {
    const auto entries = rows(from, list);
    const auto chooser = QueryOwnOrRelatedWidget<IDropDownListController>(from, list);
    if (!entries || !chooser) return;
    std::int32_t found = -1;
    // The search goes by number, not by row, so a table need not be numbered in row order.
    for (std::int32_t n = 0; found < 0 && n < entries->Length(); ++n)
        if (entries->Get(n).second == number) found = n;
    if (chooser->GetSelected() != found) chooser->Select(found, kTrue, kFalse);
}

bool SelectedNumberedChoice(ITSUnknown* from, WidgetID list, std::int32_t& number) {
    const auto entries = rows(from, list);
    const auto chooser = QueryOwnOrRelatedWidget<IDropDownListController>(from, list);
    if (!entries || !chooser) return false;
    const std::int32_t selected = chooser->GetSelected();
    // On failure `number` is left as the caller set it.
    if (selected < 0 || selected >= entries->Length()) return false;
    number = static_cast<std::int32_t>(entries->Get(selected).second);
    return true;
}

}  // namespace knobwell
