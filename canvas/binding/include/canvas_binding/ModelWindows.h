#pragma once

#include "canvas_binding/DataModelT.h"
#include "canvas_sheet/SheetT.h"

#include <windows.h>

#include <functional>

namespace tolvo::tamsel_canvas {

// Windows that show a model's sheet keep a plain reference to it, so the
// model's record destroys them before the sheet goes.

// The model's sheet; PreconditionFailed when its record is gone.
sheet_t& model_sheet(data_model_t& model);
// Code 3 when the model's record is gone.
void model_add_window(data_model_t& model, HWND window);
// Forgets the window in every live record; a window of none is ignored.
void model_remove_window(HWND window);

// Player windows are the host's: the record does not destroy them but calls
// each one's release while its sheet still exists, which leaves the window
// bound to nothing. Code 3 when the model's record is gone.
void model_add_player(data_model_t& model, HWND window, std::function<void()> release);
// Forgets the player window in every live record; a window of none is ignored.
void model_remove_player(HWND window);

}  // namespace tolvo::tamsel_canvas
