#pragma once

#include "canvas_binding/ExceptionT.h"
#include "canvas_values/AggregateNameT.h"
#include "canvas_values/DictionaryT.h"

#include <windows.h>

#include <memory>

namespace tolvo::tamsel_canvas {
namespace version_0 {

class data_model_t;

// The one canvas session of the process. Everything the host makes through the
// canvas (data models, canvas windows) belongs to it, and goes when it goes.
class session_t {
public:
    static const aggregate_name_t malloc_option_key_k;
    static const aggregate_name_t free_option_key_k;
    static const aggregate_name_t background_color_dictionary_key_k;
    static const aggregate_name_t red_option_key_k;
    static const aggregate_name_t green_option_key_k;
    static const aggregate_name_t blue_option_key_k;
    static const aggregate_name_t alpha_option_key_k;
    static const aggregate_name_t brightness_value_key_k;
    static const aggregate_name_t theme_values_key_k;
    static const aggregate_name_t theme_font_key_k;
    static const aggregate_name_t theme_font_size_key_k;

    // The options are not read. Throws PreconditionFailed while another session lives.
    explicit session_t(const dictionary_t& options);
    // Deletes the canvas data, destroys the canvas windows, deletes the records of
    // every data model and tears the native toolkit down.
    ~session_t();
    session_t(const session_t&) = delete;
    session_t& operator=(const session_t&) = delete;

    // The live session, or null.
    static session_t* get_session();

    // The canvas data model, made from this module's "CanvasData" resource on
    // first use; null while the resource is missing or empty. The session owns it.
    data_model_t* get_canvas_data();

    unsigned long get_log_level() const;
    void set_log_level(unsigned long level);

    struct implementation_t;
    implementation_t& implementation() { return *object_m; }

private:
    std::unique_ptr<implementation_t> object_m;
};

}  // namespace version_0

using version_0::session_t;

// The live session's list of canvas windows, in the order they were made.
void session_add_window(HWND window);
// Removes every occurrence; nothing happens without a live session.
void session_remove_window(HWND window);

}  // namespace tolvo::tamsel_canvas
