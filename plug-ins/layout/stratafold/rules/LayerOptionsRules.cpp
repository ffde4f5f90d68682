/*
 * Decides what the Layer Options dialog may accept and which settings it has to change. A typed
 * name is trimmed first and then checked, and the trimmed form is returned with the verdict so
 * that the caller need not trim again. For switches, combinedSetting folds several layers into one
 * state, and settingValue later turns the final state back into a value or into nothing.
 */
#include "LayerOptionsRules.h"

#include <algorithm>
#include <cmath>

namespace stratafold {

namespace {

// Compares with six ASCII characters, so the result depends on no locale and the bytes of
// multi-byte UTF-8 characters are kept.
bool isWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

const char* problemKey(NameProblem problem) {
    switch (problem) {
    case NameProblem::None:
        return "";
    case NameProblem::Empty:
        return "EmptyLayerName";
    case NameProblem::Duplicate:
        return "DuplicateLayer";
    }
    return "";
}

std::string trimmedName(std::string_view text) {
    const auto first = std::ranges::find_if_not(text, isWhiteSpace);
    // base() points one past the last character kept. Text of white space alone gives first at the
    // end and last at the beginning, hence the comparison below.
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isWhiteSpace).base();
    return first < last ? std::string(first, last) : std::string();
}

NameCheck checkLayerName(std::string_view text, const std::vector<std::string>& names,
                         std::optional<std::size_t> edited, bool severalTargets) {
    NameCheck check{NameProblem::None, trimmedName(text)};
    if (severalTargets) return check;
    if (check.name.empty()) {
        check.problem = NameProblem::Empty;
        return check;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        // An empty edited equals no index, so a new layer is compared with every name.
        if (i == edited) continue;
        if (names[i] == check.name) {
            check.problem = NameProblem::Duplicate;
            break;
        }
    }
    return check;
}

std::optional<bool> settingValue(TriState state, std::optional<bool> current, bool newLayerValue) {
    if (state == TriState::Mixed) return std::nullopt;
    const bool on = state == TriState::On;
    if (on == current.value_or(newLayerValue)) return std::nullopt;
    return on;
}

TriState combinedSetting(const std::vector<bool>& settings) {
    // all_of is true for an empty list, so without this line no layers would read as On.
    if (settings.empty()) return TriState::Off;
    if (std::ranges::all_of(settings, [](bool s) { return s; })) return TriState::On;
    if (std::ranges::none_of(settings, [](bool s) { return s; })) return TriState::Off;
    return TriState::Mixed;
}

bool sameLayerColor(const std::vector<double>& first, const std::vector<double>& other) {
    constexpr double kTolerance = 1e-8;
    if (first.size() != other.size()) return false;
    for (std::size_t i = 0; i < first.size(); ++i)
        if (std::abs(first[i] - other[i]) > kTolerance) return false;
    return true;
}

bool printSwitchEnabled(TriState show) { return show != TriState::Off; }

}  // namespace stratafold
