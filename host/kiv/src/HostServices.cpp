// The services of KIVHost.dll join the registry after the core's own
// interfaces: first the catalogue of every row the system binds, each answering
// "not implemented", then each service over it with the rows it implements.
#include "catalogue/HostCatalogue.h"
#include "core/Registry.h"
#include "fz/FontServices.h"
#include "fz/Fonts.h"
#include "fz/TextLists.h"
#include "fz/Texts.h"
#include "plugin/PlugInServices.h"
#include "rov/RovServices.h"
#include "rov/ports/FlatteningPort.h"
#include "rov/ports/HostPort.h"
#include "rov/ports/RasterPort.h"
#include "rov/ports/StatePort.h"
#include "rov/ports/TracingPort.h"
#include "streams/Streams.h"
#include "zud/ZudObjects.h"

namespace {

void registerServices() {
    kivhost::registerCatalogue();
    kivhost::registerStreamInterfaces();
    kivhost::registerZudInterfaces();
    kivhost::registerColorSpaceInterfaces();
    kivhost::registerFunctionInterface();
    kivhost::registerImageInterfaces();
    kivhost::registerPaintInterfaces();
    kivhost::registerPathInterfaces();
    kivhost::registerSharedBezierPathInterface();
    kivhost::registerDictionaryInterfaces();
    kivhost::registerTextListInterfaces();
    kivhost::registerFontInterfaces();
    kivhost::registerFontInstanceInterfaces();
    kivhost::registerEncodingInterfaces();
    kivhost::registerTextInterfaces();
    kivhost::registerProgressInterface();
    kivhost::registerEPSClientInterfaces();
    kivhost::registerPipelineSegmentInterfaces();
    kivhost::registerColorProfileInterfaces();
    kivhost::registerPortInterfaces();
    kivhost::registerRasterPortInterfaces();
    kivhost::registerFlatteningPortInterface();
    kivhost::registerStatePortInterface();
    kivhost::registerTracingPortInterface();
}

// Set when the DLL loads, before any caller can reach the registry.
[[maybe_unused]] const bool servicesHooked = (kivhost::setServiceRegistration(&registerServices), true);

}  // namespace
