#pragma once

#include <string>

namespace zelui::ui {

class UI_Node;

// The file-type list of the open dialog for one extension: "PNG Files (*.png)",
// "*.png", "All Files (*.*)", "*.*", each ended by a zero and the list by another.
std::u16string OpenFileFilter(const std::string& extension);

// Runs the system's file-open dialog modally for the node's window; the chosen path,
// or an empty text when the user cancelled or the dialog failed.
std::u16string ShowOpenFileDialog(const std::string& extension, UI_Node* node);

}  // namespace zelui::ui
