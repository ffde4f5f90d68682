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

// The companion editorial product (feature set 2, or any): it opens no Layer
// Options, and the dialog's view there is its variant.
bool companionProduct();

void openLayerOptionsDialog(LayerDialogMode mode, std::int32_t position);

}  // namespace stratafold
