#pragma once

#include <windows.h>

namespace tolvo {
inline namespace version_1 {

// What Windows calls at each expiry of a windowless timer. An identifier that
// belongs to no live timer, as after KillTimer, is ignored, and no exception
// leaves it.
void CALLBACK windowless_timer_procedure(HWND window, UINT message, UINT_PTR identifier, DWORD time);

}  // namespace version_1
}  // namespace tolvo
