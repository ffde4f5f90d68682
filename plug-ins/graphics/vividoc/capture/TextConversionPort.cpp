#include "vividoc_capture/TextConversionPort.h"

namespace vividoc {

bool InstallTextConversionPort(CROVPort& port, KIVInt32 policy, IDocument* document, double scale) {
    if (port.empty()) return false;
    KIVContainer container = port.get();
    const bool installed = policy == kTextPolicyRasterize
                               ? InstallTextRasterizingPort(container, document, scale)
                               : InstallTextVectorizingPort(container, policy == kTextPolicyVectorize);
    if (!installed) return false;
    // The container's interfaces changed, and with them the table that serves it.
    port = CROVPort(container);
    return !port.empty();
}

}  // namespace vividoc
