// The two flags a text span's record carries to the capture port.
#pragma once

#include "lintel/IVividocContext.h"

class ITextModel;

namespace vividoc {

struct TextSpanFlags {
    // The span stands apart from its story's running text: marked so by the
    // host, an anchored item at its position, or an object of another story
    // than the document's primary one.
    bool first = false;
    // The span's text is set in a parcel that never wraps.
    bool second = false;
};

// model is the span's text model (0x202), may be null.
TextSpanFlags ComputeTextSpanFlags(const VividocTextSpan& span, ITextModel* model);

}  // namespace vividoc
