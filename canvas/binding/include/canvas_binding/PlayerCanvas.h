#pragma once

#include "canvas_binding/DataModelT.h"
#include "canvas_values/AnyRegularT.h"
#include "canvas_values/DictionaryT.h"
#include "canvas_values/NameT.h"

#include <windows.h>

namespace tolvo::tamsel_canvas {
namespace version_0 {

// What the host is called with when the movie triggers an action: the action's
// name, a dictionary of the controller's "value" and "contributing", and the
// host's data.
using player_action_t = void (*)(name_t action, const any_regular_t& parameters, void* data);

// Binds the model to the movie in the player window until the window ends: the
// movie registers views and controllers of the model's cells through its calls
// to its container. The options are not read. Fails with PreconditionFailed for a null
// window or a missing player library, with std::runtime_error for a window
// bound already, and with the player's code when it refuses the window (which
// then stays bound).
void sparvel_canvas_bind(HWND window, data_model_t& model, const dictionary_t& options, player_action_t action,
                         void* action_data);

}  // namespace version_0

using version_0::player_action_t;
using version_0::sparvel_canvas_bind;

}  // namespace tolvo::tamsel_canvas
