// The procedures behind VantryAnimationInterface: making a movie, its header
// settings, its parts, and its export.
#include "swf/SwfPushButton.h"
#include "kivclient/rows/VantryRows.h"
#include "vantryport/ModelProcedures.h"
#include "vantryport/MovieExport.h"
#include "vantryport/ProcedureFamilies.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace vantry {
namespace {

using Movie = swf::SwfAnimation;
using kivclient::KIVProcRegistration;

// Version codes older clients pass instead of a player version.
constexpr KIVInt32 kVersionCodeSwf4Shapes = 100;
constexpr KIVInt32 kVersionCodeSwf7 = 102;
constexpr KIVInt32 kVersionCodeSwf7Too = 103;
constexpr KIVInt32 kTwipsPerPixel = 20;
constexpr KIVInt32 kBestJpegQuality = 100;

// Shared route for the procedures that change the movie and return nothing. Whatever happens
// inside the body, the client gets no result back, so a setter that declines a value, as
// setFrameDimensions does, looks the same to its caller as one that stored it.
template <typename Body>
void setting(KIVContainer movie, Body body) {
    WithModel<VantryAnimationKIVImpl>(movie, body);
}

// A new part of the movie in a new container of its kind; 0 when the model makes none.
template <typename Impl, typename Make>
KIVContainer newPart(KIVContainer movie, Make make) {
    // The null container is the fallback result given to WithModel. Wrap also receives a null part
    // when make finds none, which getFrame relies on for an index out of range.
    return WithModel<VantryAnimationKIVImpl>(movie, KIVContainer(nullptr),
                                            [&](Movie& model) { return Impl::Wrap(make(model)); });
}

KIVContainer KIV_CALL newSWFAnimation() {
    // There is no container to open yet, so this goes through ReportingCall instead of WithModel.
    // release() gives up the unique_ptr's ownership before Wrap is called, and nothing here
    // deletes the movie afterwards.
    return ReportingCall([] { return VantryAnimationKIVImpl::Wrap(std::make_unique<Movie>().release()); });
}

void KIV_CALL setBackgroundColor(KIVContainer movie, float red, float green, float blue) {
    setting(movie, [&](Movie& model) { model.SetBackgroundColor(red, green, blue); });
}

void KIV_CALL setCubicCurveTolerance(KIVContainer movie, double tolerance) {
    setting(movie, [&](Movie& model) { model.cubicTolerance = tolerance; });
}

// Replaces the whole set of flags instead of adding to it, so a caller passes every flag it wants
// kept. A later setSwfVersion with code 100 replaces the set again.
void KIV_CALL setExportFlags(KIVContainer movie, KIVInt32 flags) {
    setting(movie, [&](Movie& model) { model.exportFlags = flags; });
}

void KIV_CALL setFrameRate(KIVContainer movie, float rate) {
    setting(movie, [&](Movie& model) { model.frameRate = rate; });
}

// Pixels become twips; a size whose twips 32 bits cannot hold leaves both as they were
// instead of wrapping into a small or negative frame.
void KIV_CALL setFrameDimensions(KIVContainer movie, KIVInt32 width, KIVInt32 height) {
    setting(movie, [&](Movie& model) {
        // Widened before multiplying, so the product itself cannot overflow. A width of 107374182
        // gives 2147483640 twips and fits; 107374183 gives 2147483660 and is refused.
        const int64_t twipsWide = int64_t(width) * kTwipsPerPixel;
        const int64_t twipsHigh = int64_t(height) * kTwipsPerPixel;
        constexpr int64_t low = std::numeric_limits<int32_t>::min(), high = std::numeric_limits<int32_t>::max();
        // Both sizes are tested before either is stored, so a bad height cannot leave a new width
        // beside the old height.
        if (twipsWide < low || twipsWide > high || twipsHigh < low || twipsHigh > high) return;
        model.frameWidth = int32_t(twipsWide);
        model.frameHeight = int32_t(twipsHigh);
    });
}

void KIV_CALL setNetworkAccess(KIVContainer movie, KIVInt32 access) {
    // Only the low byte decides: 0x101 turns access on, while 0x100 turns it off.
    setting(movie, [&](Movie& model) { model.networkAccess = (access & 0xFF) != 0; });
}

KIVInt32 KIV_CALL getSwfVersion(KIVContainer movie) {
    return WithModel<VantryAnimationKIVImpl>(movie, KIVInt32(-1), [](Movie& model) { return model.swfVersion; });
}

// Codes are translated before they are stored, so getSwfVersion answers 4 after code 100 and 7
// after 102 or 103. Any other number, 101 included, is kept as it is.
void KIV_CALL setSwfVersion(KIVContainer movie, KIVInt32 version) {
    setting(movie, [&](Movie& model) {
        if (version == kVersionCodeSwf4Shapes) {
            model.swfVersion = 4;
            // Overwrites flags set earlier through setExportFlags, so the order of the two calls
            // matters. The other branches leave the flags alone, and a later change of version
            // does not clear this one.
            model.exportFlags = Movie::kExportSwf4Shapes;
        } else if (version == kVersionCodeSwf7 || version == kVersionCodeSwf7Too) {
            model.swfVersion = 7;
        } else {
            model.swfVersion = version;
        }
    });
}

void KIV_CALL setRasterCompression(KIVContainer movie, KIVInt32 mode) {
    // Stored unchecked. imageBitmap tests only for the automatic and lossless-only modes, so any
    // other value acts as JPEG-only. Even then, images under 4096 pixels or with a chroma key can
    // stay lossless.
    setting(movie, [&](Movie& model) { model.rasterCompression = mode; });
}

// Only the low byte is a quality.
void KIV_CALL setJPEGQuality(KIVContainer movie, KIVInt32 quality) {
    // The mask comes before the cap: 300 becomes 44, 256 becomes 0, and -1 becomes 255 and then
    // 100. jpegBitmap reads the value at the time it compresses an image.
    setting(movie, [&](Movie& model) { model.jpegQuality = std::min(quality & 0xFF, kBestJpegQuality); });
}

void KIV_CALL enableAS3Support(KIVContainer movie) {
    setting(movie, [](Movie& model) { model.as3Enabled = true; });
}

void KIV_CALL import(KIVContainer) {}

KIVContainer KIV_CALL newFrame(KIVContainer movie) {
    return newPart<VantryFrameKIVImpl>(movie, [](Movie& model) { return model.NewFrame(true); });
}

KIVContainer KIV_CALL newMovieClip(KIVContainer movie) {
    return newPart<VantryMovieClipKIVImpl>(movie, [](Movie& model) { return model.NewMovieClip(); });
}

KIVContainer KIV_CALL newVideoStream(KIVContainer movie) {
    return newPart<VantryVideoStreamKIVImpl>(movie, [](Movie& model) { return model.NewVideoStream(); });
}

KIVInt32 KIV_CALL getFrameCount(KIVContainer movie) {
    // The fallback of -1 stays distinct from the 0 of a movie without frames.
    return WithModel<VantryAnimationKIVImpl>(movie, KIVInt32(-1),
                                            [](Movie& model) { return KIVInt32(model.FrameCount()); });
}

// An index past the last frame has no frame.
KIVContainer KIV_CALL getFrame(KIVContainer movie, KIVUInt32 index) {
    // The return type is spelled out because the lambda may return nullptr, which has a type of
    // its own.
    return newPart<VantryFrameKIVImpl>(movie, [&](Movie& model) -> swf::SwfFrame* {
        const std::vector<swf::SwfFrame*> frames = model.GetFrames();
        // Indices start at 0: with three frames, 2 is the last valid one. The index is unsigned,
        // so a client's -1 arrives as 4294967295 and finds no frame.
        return index < frames.size() ? frames[index] : nullptr;
    });
}

KIVContainer KIV_CALL newEventSound(KIVContainer movie) {
    return newPart<VantryEventSoundKIVImpl>(movie, [](Movie& model) { return model.NewEventSound(); });
}

KIVContainer KIV_CALL newButton(KIVContainer movie) {
    return newPart<VantryButtonKIVImpl>(movie, [](Movie& model) { return model.NewPushButton(); });
}

using Rows = kivclient::VantryAnimationRows;
using Listed = kivclient::ListedRegistrations<Rows>;

// Ties each listed row to the procedure that serves it. Export and Export2 share ExportMovie, so a
// change there reaches clients of both.
const KIVProcRegistration kRows[] = {
    Listed::row<Rows::NewSWFAnimation>(newSWFAnimation),
    Listed::row<Rows::SetBackgroundColor>(setBackgroundColor),
    Listed::row<Rows::SetCubicCurveTolerance>(setCubicCurveTolerance),
    Listed::row<Rows::SetExportFlags>(setExportFlags),
    Listed::row<Rows::SetFrameRate>(setFrameRate),
    Listed::row<Rows::SetFrameDimensions>(setFrameDimensions),
    Listed::row<Rows::SetNetworkAccess>(setNetworkAccess),
    Listed::row<Rows::GetSwfVersion>(getSwfVersion),
    Listed::row<Rows::SetSwfVersion>(setSwfVersion),
    Listed::row<Rows::SetRasterCompression>(setRasterCompression),
    Listed::row<Rows::SetJPEGQuality>(setJPEGQuality),
    Listed::row<Rows::EnableAS3Support>(enableAS3Support),
    Listed::row<Rows::Export>(ExportMovie),
    Listed::row<Rows::Export2>(ExportMovie),
    Listed::row<Rows::ExportToYRF>(ExportMovieToYRF),
    Listed::row<Rows::Import>(import),
    Listed::row<Rows::NewFrame>(newFrame),
    Listed::row<Rows::NewMovieClip>(newMovieClip),
    Listed::row<Rows::NewVideoStream>(newVideoStream),
    Listed::row<Rows::GetFrameCount>(getFrameCount),
    Listed::row<Rows::GetFrame>(getFrame),
    Listed::row<Rows::NewEventSound>(newEventSound),
    Listed::row<Rows::NewButton>(newButton),
};

}  // namespace

// The only name here visible to other sources; the procedures above have internal linkage and are
// reached through the table. kRows has static storage, so it outlives any call.
OfferedInterface AnimationInterface() { return {"VantryAnimationInterface", kRows}; }

}  // namespace vantry
