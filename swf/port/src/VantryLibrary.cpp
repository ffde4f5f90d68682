/*
 * Connects the library to its host and disconnects it. StartVantry first starts the client layer
 * with the host's acquire procedure, then registers the procedure rows of the port and model
 * interfaces, and after them those of the error interfaces. StopVantry leaves the undoing to the
 * client layer, which works from the two name lists held by the static register objects.
 */
#include "vantryport/VantryLibrary.h"

#include "kivclient/KIV_T_MT.h"
#include "vantryport/ModelProcedures.h"
#include "vantryport/PortInterfaces.h"

namespace vantry {
namespace {

constexpr const char* kErrorInterfaceNames[] = {
    "ROVVantryErrorStrategistInterface", "NewROVVantryErrorObserverInterface",
    "ROVVantryErrorObserverInterface",   "NewROVVantryErrorResolverInterface",
    "ROVVantryErrorResolverInterface",
};

constexpr const char* kPortAndModelInterfaceNames[] = {
    "ROVSWFNewPortInterface",     "ROVVantryInterface",         "ROVSWFGStatePortInterface",
    "VantryAnimationInterface",   "VantryFrameInterface",       "VantryMovieClipInterface",
    "VantryVideoStreamInterface", "VantryObjectInterface",      "VantryButtonInterface",
    "VantryEventSoundInterface",  "VantrySoundObjectInterface",
};

// Stop visits terminators from the last constructed to the first: the port
// and model interfaces are withdrawn before the error interfaces, which ports
// still being released may use.
KIV_T_MT::KIVRegister errorInterfacesRegister(kErrorInterfaceNames);
// Objects of one file are constructed in the order they are declared, so this one must stay below
// errorInterfacesRegister to be visited before it.
KIV_T_MT::KIVRegister portAndModelInterfacesRegister(kPortAndModelInterfaceNames);

// Stops at the first interface refused; those registered before it are not withdrawn here.
bool registerAll(std::span<const OfferedInterface> interfaces) {
    for (const OfferedInterface& offered : interfaces)
        if (!KIV_T_MT::RegisterKIVInterface(offered.name, offered.rows.data(),
                                            static_cast<int>(offered.rows.size())))
            return false;
    return true;
}

}  // namespace

KIVInt32 StartVantry(KIVAcquireProc acquire) {
    if (!KIV_T_MT::StartKIVClient(acquire)) return 0;
    const OfferedInterface portAndModelInterfaces[] = {
        NewPortInterface(),   PortProtocolInterface(), GStatePortInterface(),  AnimationInterface(),
        FrameInterface(),     MovieClipInterface(),    VideoStreamInterface(), ObjectInterface(),
        ButtonInterface(),    EventSoundInterface(),   SoundObjectInterface(),
    };
    // The error interfaces are offered only once the whole first group has gone in; a refusal in
    // either group answers 0.
    return registerAll(portAndModelInterfaces) && registerAll(ErrorInterfaces()) ? 1 : 0;
}

void StopVantry() { KIV_T_MT::StopKIVClient(); }

}  // namespace vantry
