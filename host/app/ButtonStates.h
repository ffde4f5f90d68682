#pragma once

// The Buttons panel's state list as `brivane buttons --states` drives, prints
// and pictures it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

namespace harness {
class Ui;
}

namespace brivane {

// Whether the verb is one of the state list's: state-click <row>, eye <row>,
// eye-drag <from> <to>.
bool isStateVerb(const std::string& verb);
// Performs the verb as the user's mouse would, taking its rows from `row`
// (-1: none given); false when the list shows no such row.
bool performStateVerb(harness::Ui& ui, const std::string& verb, const std::function<std::int32_t()>& row);
// The selected item's states as the form-field model holds them (each one's
// existence, enabled flag and content, then the active state), followed by the
// shown list's rows: name, eye icon, and * on a selected row.
std::string stateListState();
// The shown state list's picture, cut from the panel's window.
bool renderStateList(const std::filesystem::path& png, std::ostream& out);

}  // namespace brivane
