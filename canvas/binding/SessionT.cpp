#include "canvas_binding/SessionT.h"

#include "DataModelImplementation.h"
#include "SessionImplementation.h"
#include "canvas_automation/ActionPlayer.h"
#include "canvas_automation/ActionRecorder.h"
#include "canvas_binding/CanvasErrors.h"
#include "canvas_binding/ModuleResource.h"
#include "canvas_binding/NativeToolkit.h"
#include "canvas_values/Localization.h"

#include <algorithm>

namespace tolvo::tamsel_canvas {
namespace version_0 {

namespace {

// The process's one live session; nothing here runs off the host's UI thread.
session_t* live_session = nullptr;

}  // namespace

const aggregate_name_t session_t::malloc_option_key_k = {"malloc_option_key"};
const aggregate_name_t session_t::free_option_key_k = {"free_option_key"};
const aggregate_name_t session_t::background_color_dictionary_key_k = {"canvas_background_color"};
const aggregate_name_t session_t::red_option_key_k = {"red"};
const aggregate_name_t session_t::green_option_key_k = {"green"};
const aggregate_name_t session_t::blue_option_key_k = {"blue"};
const aggregate_name_t session_t::alpha_option_key_k = {"alpha"};
const aggregate_name_t session_t::brightness_value_key_k = {"canvas_brightness_value"};
const aggregate_name_t session_t::theme_values_key_k = {"canvas_theme_values"};
const aggregate_name_t session_t::theme_font_key_k = {"canvas_theme_font"};
const aggregate_name_t session_t::theme_font_size_key_k = {"canvas_theme_font_size"};

session_t::session_t(const dictionary_t&) {
    canvas_require(live_session == nullptr);
    object_m = std::make_unique<implementation_t>();
    live_session = this;
}

session_t::~session_t() {
    // Playback and recording aim at the session's windows; they stop before those
    // go, the player first, since with the debug option stopping it writes a
    // recording. A recording still running is dropped unwritten.
    zelui::automateui::ActionPlayer::DeleteGlobal();
    zelui::automateui::ActionRecorder::DeleteInstance();
    object_m->canvas_data.reset();
    // Each window's WM_NCDESTROY takes it off the live list meanwhile.
    const std::vector<HWND> windows = object_m->windows;
    for (HWND window : windows) DestroyWindow(window);
    // Each record leaves the live list as it goes, and leaves its model harmless.
    const std::vector<data_model_t::implementation_t*> records = object_m->records;
    for (data_model_t::implementation_t* record : records) delete record;
    object_m.reset();
    if (live_session == this) live_session = nullptr;
    // The host's routine belongs to this session; a later session installs its own.
    localization_register({});
    shutdown_native_toolkit();
}

session_t* session_t::get_session() { return live_session; }

data_model_t* session_t::get_canvas_data() {
    if (!object_m->canvas_data) {
        const std::string sheet = load_canvas_data_resource();
        if (sheet.empty()) return nullptr;
        auto model = std::make_unique<data_model_t>(sheet.data(), static_cast<unsigned long>(sheet.size()),
                                                    dictionary_t());
        model->update();
        watch_canvas_suites(*model);
        object_m->canvas_data = std::move(model);
    }
    return object_m->canvas_data.get();
}

unsigned long session_t::get_log_level() const { return 0; }

void session_t::set_log_level(unsigned long) {}

}  // namespace version_0

void session_add_window(HWND window) {
    session_t* session = session_t::get_session();
    canvas_require(session != nullptr);
    session->implementation().windows.push_back(window);
}

void session_remove_window(HWND window) {
    session_t* session = session_t::get_session();
    if (!session) return;
    std::erase(session->implementation().windows, window);
}

}  // namespace tolvo::tamsel_canvas
