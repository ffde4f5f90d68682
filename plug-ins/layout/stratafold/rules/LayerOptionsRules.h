// The Layer Options dialog's rules: its name check, its six switches and the
// setting command each makes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stratafold {

enum class TriState : std::int32_t { Off = 0, Mixed = 1, On = 2 };

struct LayerSwitchControl {
    std::uint32_t widget;
    std::uint32_t command;
    bool newLayerValue;
};

// In the order OK applies them: show, print, lock, show guides, lock guides,
// keep when hidden.
inline constexpr LayerSwitchControl kLayerSwitches[] = {
    {0x4816, 0x308, true}, {0x482A, 0x323, true},  {0x4817, 0x307, false},
    {0x4818, 0x30D, true}, {0x4819, 0x30E, false}, {0x4824, 0x31F, false},
};

enum class NameProblem { None, Empty, Duplicate };

struct NameCheck {
    NameProblem problem = NameProblem::None;
    std::string name;  // the name without surrounding white space
};

// The key of the message shown for a problem, empty for none.
const char* problemKey(NameProblem problem);

std::string trimmedName(std::string_view text);

// names: every layer of the document in list order; edited: the layer whose
// name the dialog shows in Layer Options, which may keep its own name. With
// several targets names are not changed, so any text passes.
NameCheck checkLayerName(std::string_view text, const std::vector<std::string>& names,
                         std::optional<std::size_t> edited, bool severalTargets);

// The value a setting command carries, or none: a mixed switch changes
// nothing, and a switch equal to the layer's setting (or, for a new layer, to
// the new-layer value) makes no command.
std::optional<bool> settingValue(TriState state, std::optional<bool> current, bool newLayerValue);

// One switch over several layers: on or off when they agree, else mixed.
TriState combinedSetting(const std::vector<bool>& settings);

// Whether two layers' colours, as their components, are one colour for the
// dialog: as many components, none farther apart than rounding leaves them.
bool sameLayerColor(const std::vector<double>& first, const std::vector<double>& other);

// "&Print Layer" follows "&Show Layer": usable unless Show is off.
bool printSwitchEnabled(TriState show);

}  // namespace stratafold
