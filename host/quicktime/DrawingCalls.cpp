// QuickDraw as the movie calls need it: offscreen worlds, the current port,
// pixel maps, clip regions, erasing and pictures.
#include "CallFailures.h"
#include "Export.h"
#include "GrafPorts.h"
#include "HandleStore.h"
#include "Movies.h"
#include "Pictures.h"

using namespace quicktime;

namespace {

// A region is told by its block alone: a live handle whose size is exactly that of a Region, as
// NewRgn makes it. Null fails in isHandle.
bool isRegion(RgnHandle region) {
    const Handle handle = reinterpret_cast<Handle>(region);
    return isHandle(handle) && handleSize(handle) == long(sizeof(Region));
}

// Null when no port is set; the drawing calls below then return without touching anything.
GrafPort* drawingPort() { return isPort(currentPort().port) ? currentPort().port : nullptr; }

}  // namespace

QT_EXPORT QDErr NewGWorld(GWorldPtr* world, std::int16_t pixelDepth, const Rect* bounds, CTabHandle /*table*/,
                          GDHandle /*device*/, GWorldFlags /*flags*/) {
    // An error here ends the call before *world is written, so the caller's old value stays.
    if (const OSErr error = failureOf("NewGWorld")) return error;
    if (toolbox().starts == 0) return kNotInitializedErr;
    if (!world || !bounds) return kParamErr;
    QDErr error = kNoErr;
    *world = newOffscreen(*bounds, pixelDepth, error);
    // On a refusal newOffscreen returns null along with the error, so by now *world has been
    // overwritten with null.
    return error;
}

QT_EXPORT void DisposeGWorld(GWorldPtr world) {
    moviesResult(failureOf("DisposeGWorld"));
    // The disposal goes ahead whatever failureOf answered. Window ports, null and worlds already
    // disposed are ignored, because isOffscreen looks the pointer up before reading through it.
    if (isOffscreen(world)) disposePort(world);
}

QT_EXPORT void GetGWorld(CGrafPtr* port, GDHandle* device) {
    if (!behaves("GetGWorld")) return;
    if (port) *port = currentPort().port;
    if (device) *device = currentPort().device;
}

QT_EXPORT void SetGWorld(CGrafPtr port, GDHandle device) {
    if (!behaves("SetGWorld")) return;
    // Null restores no port at all; a port the stand-in never made is refused.
    if (port && !isPort(port)) {
        moviesResult(kParamErr);
        return;
    }
    // The device is stored unchecked so that GetGWorld can hand it back; only the port is
    // validated.
    currentPort() = CurrentPort{port, device};
}

QT_EXPORT PixMapHandle GetGWorldPixMap(GWorldPtr world) {
    if (!behaves("GetGWorldPixMap") || !isPort(world)) return nullptr;
    // The handle points into the port itself. It is valid only as long as the world and must not
    // be disposed on its own.
    return world->pixMapHandle();
}

QT_EXPORT Boolean LockPixels(PixMapHandle pixels) {
    if (!behaves("LockPixels")) return false;
    GrafPort* port = portOfPixMap(pixels);
    if (!port) return false;
    // The lock is a flag, not a count: two locks are undone by one UnlockPixels. GetPixBaseAddr
    // answers without looking at it.
    port->locked = true;
    return true;
}

QT_EXPORT void UnlockPixels(PixMapHandle pixels) {
    moviesResult(failureOf("UnlockPixels"));
    if (GrafPort* port = portOfPixMap(pixels)) port->locked = false;
}

QT_EXPORT GWorldFlags GetPixelsState(PixMapHandle pixels) {
    if (!behaves("GetPixelsState")) return 0;
    const GrafPort* port = portOfPixMap(pixels);
    return port && port->locked ? kPixelsLocked : 0;
}

QT_EXPORT Ptr GetPixBaseAddr(PixMapHandle pixels) {
    if (!behaves("GetPixBaseAddr")) return nullptr;
    const GrafPort* port = portOfPixMap(pixels);
    return port ? port->pixMap.baseAddr : nullptr;
}

QT_EXPORT RgnHandle NewRgn() {
    if (!behaves("NewRgn")) return nullptr;
    RgnHandle region = newRecordHandle<Region>();
    if (region) (**region).rgnSize = sizeof(Region);
    return region;
}

QT_EXPORT void DisposeRgn(RgnHandle region) {
    moviesResult(failureOf("DisposeRgn"));
    if (isRegion(region)) disposeHandle(reinterpret_cast<Handle>(region));
}

QT_EXPORT void GetClip(RgnHandle region) {
    if (!behaves("GetClip") || !isRegion(region)) return;
    // A port's clip is a single rectangle, so the region's bounding box holds all of it and
    // SetClip can restore it exactly.
    if (GrafPort* port = drawingPort()) (**region).rgnBBox = port->clip;
}

QT_EXPORT void SetClip(RgnHandle region) {
    if (!behaves("SetClip") || !isRegion(region)) return;
    // The box is copied, so the caller may dispose the region straight afterwards.
    if (GrafPort* port = drawingPort()) port->clip = (**region).rgnBBox;
}

QT_EXPORT void ClipRect(const Rect* rect) {
    if (!behaves("ClipRect") || !rect) return;
    if (GrafPort* port = drawingPort()) port->clip = *rect;
}

QT_EXPORT void EraseRect(const Rect* rect) {
    // Opaque white, the same value a new port's pixels start with.
    constexpr std::uint32_t kWhite = 0xFFFFFFFF;
    if (!behaves("EraseRect") || !rect) return;
    if (GrafPort* port = drawingPort()) fillRect(*port, *rect, kWhite);
}

QT_EXPORT void DrawPicture(PicHandle picture, const Rect* destination) {
    if (!behaves("DrawPicture") || !destination) return;
    if (GrafPort* port = drawingPort()) drawPicture(*port, picture, *destination);
}

QT_EXPORT void KillPicture(PicHandle picture) {
    moviesResult(failureOf("KillPicture"));
    if (isPicture(picture)) disposeHandle(reinterpret_cast<Handle>(picture));
}
