#pragma once

#include "tolvotamsel/TolvoTamsel.h"

namespace tolvo::tamsel_canvas::sparvel_external_interface {

// The player library's procedures, each looked up once per process and null
// when the library or the procedure is missing. The library is loaded on the
// first need, only from this module's folder or the application's, never from
// the current folder, and never freed; a failed load is not retried.
tolvotamsel::ChangeAttributesProc player_change_attributes();
tolvotamsel::CallMovieFunctionProc player_call_movie_function();

}  // namespace tolvo::tamsel_canvas::sparvel_external_interface
