#pragma once

#include <windows.h>

#include <string>

namespace tolvo::tamsel_canvas {

// The module whose resources the canvas reads: the one DllMain stored, or, where
// nothing stored one (a program linking the canvas statically), the module this
// code is part of.
HINSTANCE module_instance();
void set_module_instance(HINSTANCE instance);

// The bytes of this module's resource of the type and name (UTF-8); empty when
// it is missing or cannot be read.
std::string load_module_resource(const char* type, const char* name);
// The canvas data sheet: resource "CanvasData" of type "adm".
std::string load_canvas_data_resource();

}  // namespace tolvo::tamsel_canvas
