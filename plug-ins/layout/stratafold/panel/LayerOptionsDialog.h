// Opens the Layer Options dialog modally, in one of its modes, and runs it
// until OK or Cancel closes it.
#pragma once

#include <cstdint>

namespace stratafold {

enum class LayerDialogMode : std::int32_t { New = 0, Options = 1, Duplicate = 2 };

// The dialog's boss holds its mode and New's position (0 top, 1 above and
// 2 below the active layer) for its controller.
inline constexpr std::uint32_t kDialogModeIID = 0x4801;
inline constexpr std::uint32_t kDialogPositionIID = 0x1002;

void openLayerOptionsDialog(LayerDialogMode mode, std::int32_t position);

}  // namespace stratafold
