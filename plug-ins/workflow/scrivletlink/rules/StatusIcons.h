#pragma once

// The lock adornment's status icons: which one a story's workflow state
// selects, their sizes and how far a drawn icon sits from its anchor.
#include <cstdint>

namespace scrivletlink {

enum StatusIcon : std::uint32_t {
    kNoIcon = 0,
    kIconAvailable = 1000,
    kIconAvailableOutOfDate = 1001,
    kIconEditing = 1002,
    kIconEditingOutOfDate = 1003,
    kIconMonitorPencil = 1004,
    kIconFrameOutOfDate = 1005,
    kIconInUse = 1006,
    kIconInUseOutOfDate = 1007,
    kIconMissing = 1008,
};

struct IconSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const IconSize& a, const IconSize& b) { return a.width == b.width && a.height == b.height; }
};

// The icon for a lock state L, a link-resource state R and the out-of-date
// answer O; kNoIcon when the state shows none.
std::uint32_t iconForState(std::int32_t lockState, std::int32_t resourceState, bool outOfDate);

// The size of an icon in pixels; 0 x 0 for an ID that is not one of the nine.
IconSize iconSize(std::uint32_t icon);

// The device offset of a drawn icon from its anchor, on both axes: half the
// icon's height, rounded down after adding one (the height serves both axes,
// also for the wider icons).
int offsetForHeight(double iconHeight);
int iconOffset(std::uint32_t icon);

// What the adornment does with its loaded icon when the story's icon is asked
// again. An answer of no icon clears a loaded one, so a story whose link went
// away does not go on showing its last lock state.
enum class IconChange { Keep, Load, Clear };
IconChange iconChange(std::uint32_t loaded, std::uint32_t answered);

// The order in which the adornment measures the nine icons for its painted bounds.
constexpr std::uint32_t kIconMeasureOrder[] = {kIconAvailable, kIconEditing,       kIconInUse,
                                               kIconMonitorPencil, kIconMissing,  kIconAvailableOutOfDate,
                                               kIconEditingOutOfDate, kIconInUseOutOfDate, kIconFrameOutOfDate};

// The largest height and width seen; a value replaces the maximum only when it
// is larger by more than a hair, so equal sizes read from art do not flicker.
struct LargestIcon {
    double width = 0;
    double height = 0;
    void include(double iconWidth, double iconHeight);
    bool measured() const;
};

}  // namespace scrivletlink
