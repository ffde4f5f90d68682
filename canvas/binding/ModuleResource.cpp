/*
 * Copies resources out of the canvas module into strings. They come from the instance given to
 * set_module_instance, or from the toolkit's module while that is null, so a different instance
 * has to be set before the first load.
 */
#include "canvas_binding/ModuleResource.h"

#include "canvas_core/TextConversion.h"
#include "canvas_windows/WindowClass.h"

namespace tolvo::tamsel_canvas {

namespace {

HINSTANCE stored_instance = nullptr;

}  // namespace

HINSTANCE module_instance() { return stored_instance ? stored_instance : zelui::ui::ToolkitModule(); }

void set_module_instance(HINSTANCE instance) { stored_instance = instance; }

std::string load_module_resource(const char* type, const char* name) {
    const std::wstring wideType = zelcore::utf8_cstring_to_utf16(type);
    const std::wstring wideName = zelcore::utf8_cstring_to_utf16(name);
    HINSTANCE module = module_instance();
    HRSRC found = FindResourceW(module, wideName.c_str(), wideType.c_str());
    if (!found) return {};
    HGLOBAL loaded = LoadResource(module, found);
    const DWORD size = SizeofResource(module, found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes || size == 0) return {};
    // The size is passed because resource bytes may contain zeros and need not end in one.
    return std::string(static_cast<const char*>(bytes), size);
}

std::string load_canvas_data_resource() { return load_module_resource("adm", "CanvasData"); }

}  // namespace tolvo::tamsel_canvas
