// The ports that change how text reaches the port a page is drawn through:
// shows made into outline paths, or text frames and loose shows drawn into
// rasters. Each stacks on the port's container, above the interfaces there,
// and hands on what it does not change.
#pragma once

#include "lintel/ITSUnknown.h"
// after the base it leaves out
#include "lintel/IDocument.h"
#include "lintel/ids.h"
#include "vividoc/HostHandles.h"

namespace vividoc {

inline constexpr const char* kTextVectorizingPortName = "BV_Vividoc_TextVectorizing_ROVPort";
inline constexpr const char* kTextRasterizingPortName = "BV_Vividoc_TextRasterizing_ROVPort";
inline constexpr const char* kVectorTextGroup = "BV_Vividoc_VectorText";

// The export's text policies.
inline constexpr KIVInt32 kTextPolicyLive = 0;
inline constexpr KIVInt32 kTextPolicyRasterize = 1;
inline constexpr KIVInt32 kTextPolicyVectorize = 2;

// The host codes the text ports report.
inline constexpr ErrorCode kVividoc_ExportFailureError{0x20501};
inline constexpr ErrorCode kVividoc_RasterizeError{0x20508};

// Installs the port the policy asks for on the container the handle holds,
// once per container, and rebinds the handle so the new interface answers
// first. A later call for rasterizing takes its document and scale; one for
// vectorizing changes nothing. False for an empty handle; errors the host
// answers are raised.
bool InstallTextConversionPort(CROVPort& port, KIVInt32 policy, IDocument* document, double scale);

// Each port's own install, on a container that is known to be a port.
bool InstallTextVectorizingPort(KIVContainer container, bool vectorizeAll);
bool InstallTextRasterizingPort(KIVContainer container, IDocument* document, double scale);

}  // namespace vividoc
