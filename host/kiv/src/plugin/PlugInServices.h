// The services only the export plug-in binds: progress objects, EPS clients,
// segments of the colour pipeline and colour profiles.
#pragma once

#include "core/Containers.h"
#include "kiv/kiv_types.h"

#include <string>
#include <vector>

namespace kivhost {

void registerProgressInterface();
void registerEPSClientInterfaces();
void registerPipelineSegmentInterfaces();
void registerColorProfileInterfaces();

// A colour profile: its family, components and, when made from them, its ICC bytes.
inline constexpr const char* kColorProfileSignature = "ROVHostColorProfile";
inline constexpr const char* kSRGBDescription = "sRGB IEC61966-2.1";
struct ColorProfile {
    KIVInt32 family = 0;
    KIVInt32 components = 0;
    std::string description;
    std::vector<KIVUInt8> icc;
};
// The profile behind a live container, else null (logged).
const ColorProfile* colorProfileOf(KIVContainer container, const char* procedure);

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
