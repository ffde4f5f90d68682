// The services only the export plug-in binds: progress objects, EPS clients
// and segments of the colour pipeline.
#pragma once

#include "core/Containers.h"
#include "kiv/kiv_types.h"

#include <string>

namespace kivhost {

void registerProgressInterface();
void registerEPSClientInterfaces();
void registerPipelineSegmentInterfaces();

// For the host's own drawing: a progress's answer (1 go on, 0 stop), whether
// a container is an EPS client, and playing one into a port.
KIVInt32 updateProgress(KIVContainer progress, float fraction);
bool isProgress(KIVContainer container);
inline constexpr const char* kEPSClientSignature = "ROVHostEPSClient";
inline bool isEPSClient(KIVContainer container) { return liveSignature(container) == kEPSClientSignature; }
KIVErr playEPSClient(KIVContainer client, KIVContainer port);
// "StripOverprint" or "EPSDecoder" with its three flags as 0 and 1; "" for
// anything else.
std::string segmentKind(KIVContainer container);

}  // namespace kivhost
