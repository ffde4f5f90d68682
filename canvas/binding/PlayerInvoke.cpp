/*
 * Carries one request to the movie in a player window and brings its answer back as a value. The
 * request is written as UTF-8, converted to UTF-16 and handed to the player's procedure; the
 * answer takes the reverse path. Each stage that fails throws, so the player is called only with a
 * complete, well-formed text.
 */
#include "canvas_binding/PlayerInvoke.h"

#include "PlayerLibrary.h"
#include "PlayerTextConversion.h"
#include "canvas_binding/CanvasErrors.h"

namespace tolvo::tamsel_canvas::sparvel_external_interface {
inline namespace version_0 {

any_regular_t sparvel_player_invoke_request(HWND window, const request_t& request) {
    canvas_require(window != nullptr);
    const auto callMovie = player_call_movie_function();
    canvas_require(callMovie != nullptr);
    const string_t written = write_request(request);
    const std::u16string text = utf16_from_utf8(std::string_view(written.c_str(), written.size()));
    const wchar_t* answer = nullptr;
    // On Windows wchar_t has 16 bits like char16_t, so the cast changes only the type.
    const int result = callMovie(window, reinterpret_cast<const wchar_t*>(text.c_str()), &answer);
    if (result != 0) throw_canvas_error(result);
    // The answer belongs to the player; a success without one reads as empty.
    if (!answer) return any_regular_t();
    const std::string utf8 = utf8_from_utf16(reinterpret_cast<const char16_t*>(answer));
    return read_response(utf8.data(), utf8.size());
}

}  // namespace version_0
}  // namespace tolvo::tamsel_canvas::sparvel_external_interface
