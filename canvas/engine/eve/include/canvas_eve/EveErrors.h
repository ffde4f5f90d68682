#pragma once

// Every fixed text the eve layout engine reports.

namespace tolvo::error_text {

inline constexpr char kRightAlignBeforeOther[] = "Right align item before other item.";

}  // namespace tolvo::error_text
