// Stratafold's identifiers, and the two decisions its code rests on: what the
// host's seven layer-counting criteria and the out-flag mean, and which keys
// the modified clicks read.
#pragma once

#include <cstdint>

namespace stratafold {

inline constexpr std::uint32_t kStratafoldPrefix = 0x48;
inline constexpr std::uint32_t kStratafoldPluginID = kStratafoldPrefix << 8 | 0x01;

// Actions of the panel's menus.
enum class LayerAction : std::uint32_t {
    NewLayer = 0x4802,
    DeleteLayer = 0x4803,
    LayerOptions = 0x4804,
    ShowAllLayers = 0x4805,
    UnlockAllLayers = 0x4806,
    PasteRemembersLayers = 0x4807,
    MergeLayers = 0x4808,
    DeleteUnusedLayers = 0x4809,
    SmallPaletteRows = 0x480A,
    DuplicateLayer = 0x4816,
    SelectItemsOnLayer = 0x4817,
    RowNewLayer = 0x4818,
    RowDeleteLayer = 0x4819,
    RowLayerOptions = 0x481A,
    RowMergeLayers = 0x481B,
    RowDuplicateLayer = 0x481C,
};

// What the show, hide and lock builder does.
enum class ShowHideLockKind : std::uint32_t {
    ShowAll = 0x4810,
    HideOthers = 0x4811,
    UnlockAll = 0x4812,
    LockOthers = 0x4813,
    HideAll = 0x4814,
    LockAll = 0x4815,
};

// The host's layer commands.
inline constexpr std::uint32_t kNewLayerCmdBoss = 0x304;
inline constexpr std::uint32_t kMoveLayerCmdBoss = 0x305;
inline constexpr std::uint32_t kLockLayerCmdBoss = 0x307;
inline constexpr std::uint32_t kShowLayerCmdBoss = 0x308;
inline constexpr std::uint32_t kDeleteLayerCmdBoss = 0x30B;
inline constexpr std::uint32_t kMergeLayersCmdBoss = 0x313;
inline constexpr std::uint32_t kSetActiveLayerCmdBoss = 0x322;

// The seven tri-state criteria of the host's layer count (0x30C). Each asks one
// yes/no of a layer; a criterion given as kAnyValue is not asked.
enum class LayerCriterion : int {
    Locked = 1,
    Visible = 2,
    GuidesShown = 3,
    GuidesLocked = 4,
    UserLayer = 5,
    Deletable = 6,
    Printable = 7,
};
inline constexpr std::int32_t kAnyValue = static_cast<std::int32_t>(0xFFFF8001u);

// The any-layer-hidden and any-layer-locked queries look at user layers; their
// out-flag is set when a layer the panel does not list (not a user layer) is
// hidden, or locked, so "all" would not really be all.

// Usage of a layer (0x30C): any other bit means it holds page items.
inline constexpr std::uint32_t kUsageRulerGuides = 2;
inline constexpr std::uint32_t kUsagePlaceCursor = 4;
inline constexpr std::uint32_t kUsageItemsAndGuides = 3;

// The modifier states of clicks and drops: A is Alt, B is Ctrl, C is Shift.
struct Modifiers {
    bool alt = false;
    bool ctrl = false;
    bool shift = false;
};

}  // namespace stratafold
