#pragma once

// The colours the host gives layers, in the order new layers take them.
#include <cstdint>
#include <iterator>

namespace model {

struct LayerColor {
    std::uint32_t rgb;  // 0xRRGGBB
    const wchar_t* name;
};

inline constexpr LayerColor kLayerColors[] = {
    {0x4F99FF, L"Light Blue"}, {0xFF4F4F, L"Red"},     {0x4FFF4F, L"Green"}, {0x4F4FFF, L"Blue"},
    {0xFFFF4F, L"Yellow"},     {0xFF4FFF, L"Magenta"}, {0x4FFFFF, L"Cyan"},  {0x808080, L"Gray"},
    {0x000000, L"Black"},      {0xFF9900, L"Orange"},
};
inline constexpr std::int32_t kLayerColorCount = static_cast<std::int32_t>(std::size(kLayerColors));

// The colour a new layer takes when it is given none, by the layers there are.
inline std::int32_t nextLayerColorIndex(std::size_t layers) {
    return static_cast<std::int32_t>(layers % std::size(kLayerColors));
}

}  // namespace model
