/*
 * Switches a panel between detail levels, where a level is the index of the set of widgets to
 * show. ShowDetailLevel hides the widgets found only in other sets, shows those of the chosen set
 * and then stores the level, while SetDetailLevel just stores it. ReadWrite carries the level and
 * the sets in both directions.
 */
#include "trellis/SetsPanelDetailController.h"

#include "lintel/ITSStream.h"
#include "lintel/InterfacePtr.h"
#include "trellis/IPanelControlData.h"

#include <algorithm>

namespace {

// A set or widget count beyond this is damage, not a panel.
constexpr std::int32_t kMostEntries = 1024;

}  // namespace

SetsPanelDetailController::SetsPanelDetailController(ITSUnknown* boss) : CTSUnknown(boss) {}

SetsPanelDetailController::~SetsPanelDetailController() = default;

std::vector<WidgetID> SetsPanelDetailController::GetSet(std::int32_t index) const {
    if (index < 0 || index >= CountSets()) return {};
    return sets_[static_cast<std::size_t>(index)];
}

void SetsPanelDetailController::ShowDetailLevel(std::int32_t level) {
    const InterfacePtr<IPanelControlData> children(Boss(), IPanelControlData::kDefaultIID);
    if (children && level >= 0 && level < CountSets()) {
        const std::vector<WidgetID>& shown = sets_[static_cast<std::size_t>(level)];
        const auto view = [&](WidgetID widget) {
            return InterfacePtr<IControlView>(children->FindWidget(widget), IControlView::kDefaultIID);
        };
        // A widget shared with the chosen set is never hidden on the way: with sets {1, 2} and {2,
        // 3}, showing level 1 hides 1, then shows 2 and 3.
        for (const auto& set : sets_)
            for (const WidgetID widget : set)
                if (std::find(shown.begin(), shown.end(), widget) == shown.end())
                    if (const auto hidden = view(widget)) hidden->Hide();
        for (const WidgetID widget : shown)
            if (const auto next = view(widget)) next->Show();
    }
    // Stored even when the level has no set or the boss has no children; the widgets then stay as
    // they are.
    SetDetailLevel(level);
}

void SetsPanelDetailController::SetDetailLevel(std::int32_t level) {
    if (level == level_) return;
    PreDirty();
    level_ = level;
}

// A damaged count ends the reading with the sets read so far: a panel with
// fewer sets shows fewer levels, never takes memory a count claims.
void SetsPanelDetailController::ReadWrite(ITSStream* stream, ImplementationID) {
    // The level is taken as it comes, without a check against the set count; ShowDetailLevel tests
    // the range before using it as an index.
    stream->XferInt32(level_);
    std::int32_t setCount = CountSets();
    stream->XferInt32(setCount);
    if (setCount < 0 || setCount > kMostEntries) {
        sets_.clear();
        return;
    }
    sets_.resize(static_cast<std::size_t>(setCount));
    for (std::size_t i = 0; i < sets_.size(); ++i) {
        std::vector<WidgetID>& set = sets_[i];
        std::int32_t widgetCount = static_cast<std::int32_t>(set.size());
        stream->XferInt32(widgetCount);
        if (widgetCount < 0 || widgetCount > kMostEntries) {
            // Drops the set being read and those after it: a bad count at i = 2 keeps sets 0 and
            // 1.
            sets_.resize(i);
            return;
        }
        set.resize(static_cast<std::size_t>(widgetCount));
        for (WidgetID& widget : set) stream->XferInt32(widget);
    }
}
