// The Layers panel's size limits.
#pragma once

namespace stratafold {

inline constexpr double kPanelMinWidth = 207;
inline constexpr double kPanelMinHeight = 55;
inline constexpr double kPanelMaxSide = 10000;

struct PanelSize {
    double width;
    double height;
    bool operator==(const PanelSize&) const = default;
};

// Sizes within 1e-8 of a limit count as on it.
PanelSize constrainPanelSize(PanelSize wanted);

}  // namespace stratafold
