/*
 * Turns every error report into a thrown int 1, ignoring the arguments, so Report does not return
 * to its caller.
 */
#include "canvas_binding/ZELErrorManager.h"

namespace tolvo::tamsel_canvas {

void ZELErrorManager::Report(int, const char*, int, int, bool, const zelcore::config::ErrorParam&,
                             const zelcore::config::ErrorParam&, const zelcore::config::ErrorParam&,
                             const zelcore::config::ErrorParam&) {
    throw 1;
}

}  // namespace tolvo::tamsel_canvas
