/*
 * Entry points through which a host installs its localization routine, provokes test exceptions
 * and reads the version details.
 */
#include "canvas_binding/CanvasEntry.h"

#include "canvas_binding/CanvasErrors.h"
#include "canvas_binding/SessionT.h"
#include "canvas_values/Localization.h"

#include <exception>
#include <stdexcept>
#include <string>

namespace tolvo::tamsel_canvas {

// Needs a live session. A null routine puts an empty function in place of the registered one.
void localization_change_callback(localization_proc_t routine, void* data) {
    canvas_require(session_t::get_session() != nullptr);
    if (!routine) {
        localization_register({});
        return;
    }
    // The data pointer is kept as given, so it must stay valid while the routine is registered.
    localization_register([routine, data](const std::string& key) {
        const localized_text_t text = routine(key.data(), static_cast<unsigned long>(key.size()), data);
        return std::string(text.begin(), text.end());
    });
}

// Kinds above 2 return without throwing.
void test_exception(unsigned short kind) {
    switch (kind) {
    case 0:
        throw std::exception();
    case 1:
        throw std::runtime_error("testing std::runtime_error");
    case 2:
        throw_canvas_error(CanvasError::TestException);
    default:
        return;
    }
}

unsigned long get_version() { return 0x00020045; }

const char* get_build_date() { return "2008/08/12-18:12:12"; }

const char* get_build_branch() { return "53"; }

const char* get_build_version() { return "53.353913"; }

}  // namespace tolvo::tamsel_canvas
