/*
 * Draws a document page into a port through the host's painter and turns the error it returns into
 * a message and an exit-style result. Containers are released through a procedure looked up by
 * name.
 */
#include "ReplayDraw.h"

#include "hostdoc/PagePainter.h"
#include "kiv/kiv_base.h"

#include <cstdio>

namespace replay {

void release(KIVContainer container) {
    if (container)
        hostRow<KIVReleaseContainerProc>("KIVContainerInterface", "KIVReleaseContainerProc")(container);
}

int draw(KIVContainer port, const hostdoc::Document& document, int page, const KIVMatrix& initial) {
    hostdoc::PainterOptions options;
    options.initial = {initial.a, initial.b, initial.c, initial.d, initial.tx, initial.ty};
    KIVErr error = hostdoc::DrawPage(KIVHost_GetAcquireProc(), port, document, page, options);
    if (error == nullptr) return 0;
    char text[256];
    KIVHost_ErrorText(error, text, sizeof text);
    std::fprintf(stderr, "kivhost-replay: the page left an error: %s\n", text);
    // Released only after its text has been copied out and printed.
    KIVHost_ErrorRelease(error);
    return 1;
}

}  // namespace replay
