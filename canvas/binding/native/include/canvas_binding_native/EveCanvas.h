#pragma once

#include "canvas_binding/CanvasEntry.h"
#include "canvas_binding/DataModelT.h"
#include "canvas_values/AnyRegularT.h"
#include "canvas_values/DictionaryT.h"
#include "canvas_values/NameT.h"

#include <windows.h>

namespace tolvo::tamsel_canvas {
// What a canvas calls with each action of its views.
using canvas_action_proc_t = void (*)(name_t action, const any_regular_t& value, void* data);

namespace version_0 {

// Shows the eve layout text[0, length), bound to the model's sheet, as a
// native canvas window inside the parent (none: a hidden pop-up). out_window
// is the canvas window, 0 when the layout could not be built; the root view's
// kind and parameters go where the pointers point, when they are not null.
// Code 3 without a live session, without the model's record or for a null
// layout with a length; bad_cast for a "widget-set-priv" that is not a name.
void eve_canvas_create(HWND parent, const char* layout, unsigned long length, data_model_t& model,
                       const dictionary_t& options, canvas_action_proc_t action, void* action_data,
                       HWND& out_window, name_t* out_root_kind, dictionary_t* out_root_parameters);

}  // namespace version_0

using version_0::eve_canvas_create;

// The resource provider an options dictionary names, with its data; wrong
// types are ignored, a "widget-set-priv" that is not a name throws bad_cast.
struct canvas_provider_t {
    resource_provider_t routine = nullptr;
    void* data = nullptr;
};
canvas_provider_t read_canvas_options(const dictionary_t& options);

// Keeps the window in the session's list of canvas windows until it is destroyed.
void subclass_canvas_window(HWND window);

// The window property of the session's subclass of a canvas window.
extern const char eve_canvas_handler_property[];

}  // namespace tolvo::tamsel_canvas
