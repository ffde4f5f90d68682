// Text drawn as pixels: everything inside an outermost text frame goes into
// the frame's raster and reaches the port below as one image at the frame's
// end; a show outside any frame is rasterized on its own.
#include "lintel/VividocGroupNames.h"
#include "vividoc/HostObjects.h"
#include "vividoc/InfoDictionary.h"
#include "vividoc/NamedInstance.h"
#include "vividoc/OfferedInterfaces.h"
#include "vividoc/PortErrors.h"
#include "vividoc/PortSinks.h"
#include "vividoc_capture/ItemInfo.h"
#include "vividoc_capture/PortInstances.h"
#include "vividoc_capture/PortProcedure.h"
#include "vividoc_capture/TextConversionPort.h"
#include "vividoc_capture/TextRasters.h"
#include "vividoc_capture/VividocROVPort.h"
#include "vividoc_helpers/Matrices.h"

#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>

namespace vividoc {
namespace {

using Errors = kivclient::ErrorProcs<kivclient::SingleThreadedPlugIn>;
using PortRows = kivclient::ROVPortRows;

// The state of one port with this conversion installed. While raster holds a port, the drawing
// rows go into it instead of below. The raster is made when frameDepth leaves 0 and delivered when
// it returns to 0, so both group procedures have to keep the count in step.
struct TextRasterizingPort {
    KIVContainer port = nullptr;  // not counted: the instance lives as long as it
    ParentProcs parents{kTextRasterizingPortName};
    IDocument* document = nullptr;
    double scale = 1;
    // Kept as an atom so that a group name is matched by comparing handles, without reading its
    // text.
    KIV_NT_NMT::KIVStringAtom frameGroup{kTextFrameGroup};
    CROVRasterPort raster;
    // Maps the frame raster's pixels to the coordinates of the port below; set when the outermost
    // frame begins and used when it ends.
    KIVMatrix placement{1, 0, 0, 1, 0, 0};
    KIVInt32 frameDepth = 0;
    // The outermost frame's raster rounded to no pixels.
    bool frameEmpty = false;

    bool IsFrameGroup(KIVAtom name) const { return name != nullptr && name == frameGroup.atom(); }
    // The code handed to the port below, and the error it then holds.
    KIVErr Report(ErrorCode code) const { return ForwardingPort(port).ReportError(code).release(); }
};

// Runs a body with the instance attached to the port. Rows that answer an error pass true for
// Pending and rows that answer nothing pass false. As the function is noexcept, an exception that
// got past RunPortProcedure would end the program.
template <bool Pending, typename Body>
KIVErr Guarded(KIVContainer port, Body body) noexcept {
    return RunPortProcedure<TextRasterizingPort>(port, kTextRasterizingPortName, Pending, body);
}

// The parent procedure of a row, called with the row's arguments; a row that
// answers an error answers the parent's, none when there is no parent.
template <PortRows::Slot Slot, typename... Args>
auto CallParent(TextRasterizingPort& self, Args... args) {
    auto parent = self.parents.Get<Slot>(self.port);
    if constexpr (kiv::kAnswersError<kiv::ProcAt<PortRows, Slot>>)
        return parent ? parent(self.port, args...) : KIVErr(nullptr);
    else if (parent)
        parent(self.port, args...);
}

// The raster port's failure is answered as the error the raster port then
// holds, or as itself when it holds none.
KIVErr RasterFailure(const TextRasterizingPort& self, KIVErr failure) {
    // The failure is held while the raster port is asked for its own error, because it is still
    // the answer when that port holds none.
    const CKIVError taken(failure);
    CKIVError held = GetPortError(self.raster.port());
    return held.handle() ? held.release() : CKIVError(taken).release();
}

// While a frame is rasterized the call goes into its raster, else below.
template <PortRows::Slot Slot, typename... Args>
KIVErr Redirect(TextRasterizingPort& self, Args... args) {
    // The test is made at each call, so the same row can go below before a frame, into the raster
    // during it and below again afterwards.
    if (self.raster.empty()) return CallParent<Slot>(self, args...);
    const CROVPort& raster = self.raster.port();
    // The raster's own container takes the place of the port argument; the remaining arguments go
    // through unchanged.
    const KIVErr error = raster.proc<Slot>()(raster.get(), args...);
    return error ? RasterFailure(self, error) : nullptr;
}

// A protocol row with its listed arguments. A row that answers an error
// checks the pending error and answers the redirected call's; a row that
// answers nothing goes into the raster or below, and nothing is read back
// from either (the movie's port returns nothing from such rows).
template <PortRows::Slot Slot, typename Procedure = kiv::ProcAt<PortRows, Slot>>
struct Forwarded;

// Takes the answer and argument types apart from the row's procedure type, so one template yields
// a procedure with the exact signature of each row. The first argument has to be the port,
// otherwise the specialization does not match and the row does not compile.
template <PortRows::Slot Slot, typename Answer, typename... Args>
struct Forwarded<Slot, Answer(KIV_CALL*)(KIVContainer, Args...)> {
    static Answer KIV_CALL call(KIVContainer port, Args... args) {
        if constexpr (std::is_void_v<Answer>) {
            // A row without an answer has no way to pass an error on, so whatever the guard
            // returns is released here.
            Errors::release(Guarded<false>(port, [&](TextRasterizingPort& self) {
                if (self.raster.empty()) {
                    CallParent<Slot>(self, args...);
                } else {
                    const CROVPort& raster = self.raster.port();
                    raster.proc<Slot>()(raster.get(), args...);
                }
                return KIVErr(nullptr);
            }));
        } else {
            return Guarded<true>(port,
                                 [&](TextRasterizingPort& self) { return Redirect<Slot>(self, args...); });
        }
    }
};

// Brings any nonzero value to exactly 1. A value of 4 becomes 1, where masking the lowest bit
// would have made it 0.
KIVInt32 Bit(KIVInt32 value) { return value != 0 ? 1 : 0; }

using R = PortRows;

KIVErr KIV_CALL StartTransparencyGroupProc(KIVContainer port, const float* bounds, KIVContainer colorSpace,
                                           KIVInt32 isolated, KIVInt32 knockout) {
    return Forwarded<R::StartTransparencyGroup>::call(port, bounds, colorSpace, Bit(isolated), Bit(knockout));
}
KIVErr KIV_CALL SetOverPrintModeProc(KIVContainer port, KIVInt32 mode) {
    return Forwarded<R::SetOverPrintMode>::call(port, Bit(mode));
}
void KIV_CALL SetAlphaProc(KIVContainer port, float alpha, KIVInt32 flag) {
    Forwarded<R::SetAlpha>::call(port, alpha, Bit(flag));
}
void KIV_CALL SetAlphaServerProc(KIVContainer port, KIVContainer server, const KIVMatrix* matrix,
                                 KIVInt32 flags) {
    // Only the lowest bit goes on, unlike in Bit: flags of 6 are passed as 0 and flags of 7 as 1.
    Forwarded<R::SetAlphaServer>::call(port, server, matrix, KIVInt32(flags & 1));
}
void KIV_CALL SetOverPrintProc(KIVContainer port, KIVInt32 overPrint) {
    Forwarded<R::SetOverPrint>::call(port, Bit(overPrint));
}

// Text outside a frame: rasterized over its bounds and drawn below as an image.
KIVErr RasterizeShow(TextRasterizingPort& self, KIVContainer list, KIVInt32 flags, const KIVMatrix* matrix) {
    const CFZTextList texts(list);
    const IntegerBounds b = GetFZTextListBounds(texts, nullptr);
    // A list that covers no area, such as one of blanks, has nothing to draw and counts as
    // success. Testing it here also keeps a zero size from reaching the raster maker, whose empty
    // answer is reported as an error.
    if (b.left >= b.right || b.top >= b.bottom) return nullptr;
    // The raster is given the graphics state of the port below, so the text is painted with the
    // settings it would have had there.
    const CROVRasterPort raster =
        MakeTextRaster(b, self.document, self.scale, ForwardingPort(self.port).GetNextGStatePort());
    if (raster.empty()) return self.Report(kVividoc_RasterizeError);
    // The matrix is left out on purpose of this call: the bounds were measured without it, and it
    // is applied once, when the finished image is placed. Passing it here as well would transform
    // the text twice.
    if (KIVErr error = raster.port().proc<PortRows::Show>()(raster.get(), list, flags, nullptr))
        KIV_NT_NMT::RaiseKIVError(error);
    const CROVImage image = raster.GetImage(nullptr);
    if (image.empty()) return self.Report(kVividoc_RasterizeError);
    KIVMatrix placed;
    // The image's origin is the corner of the bounds, so the placement first moves there within
    // the caller's matrix.
    MatrixPreTranslate(placed, matrix ? *matrix : KIVMatrix{1, 0, 0, 1, 0, 0}, float(b.left), float(b.top));
    const float scale = float(self.scale);
    // Pixels are scaled back to units, while the translation already is in units and stays as it
    // is. With no matrix, a scale of 2 and bounds starting at 10, 20 the result is 0.5, 0, 0, 0.5,
    // 10, 20, so an image 40 pixels wide covers 20 units.
    placed = {placed.a / scale, placed.b / scale, placed.c / scale, placed.d / scale, placed.tx, placed.ty};
    // Calls the parent's row directly, because the image is meant for the port below and not for a
    // raster.
    return CallParent<PortRows::Image>(self, image.get(), static_cast<const KIVMatrix*>(&placed),
                                       KIVInt32(0));
}

KIVErr ShowList(TextRasterizingPort& self, KIVContainer list, KIVInt32 flags, const KIVMatrix* matrix) {
    // Inside a frame the text is shown as ordinary text on the raster, since the whole raster
    // becomes an image later. Making an image of each show there would sample the text twice.
    if (!self.raster.empty()) return Redirect<PortRows::Show>(self, list, flags, matrix);
    return RasterizeShow(self, list, flags, matrix);
}

KIVErr KIV_CALL ShowProc(KIVContainer port, KIVContainer list, KIVInt32 flags, const KIVMatrix* matrix) {
    return Guarded<true>(port,
                         [&](TextRasterizingPort& self) { return ShowList(self, list, flags, matrix); });
}

KIVErr KIV_CALL ShowNoListProc(KIVContainer port, KIVContainer text, KIVInt32 flags,
                               const KIVMatrix* matrix) {
    return Guarded<true>(port, [&](TextRasterizingPort& self) {
        // The single text is wrapped in a list so that it takes the same path as ShowProc. The
        // local list holds it until the call has returned.
        const CFZTextList list = NewFZTextList(CFZText(text));
        return ShowList(self, list.get(), flags, matrix);
    });
}

KIVErr KIV_CALL TextClipNoListProc(KIVContainer port, KIVContainer text, KIVInt32 flags,
                                   const KIVMatrix* matrix) {
    return Guarded<true>(port, [&](TextRasterizingPort& self) {
        const CFZTextList list = NewFZTextList(CFZText(text));
        // Goes to the list form of the row, in the raster as well as below, so the port below sees
        // no clip by single text from here.
        return Redirect<PortRows::TextClip>(self, list.get(), flags, matrix);
    });
}

// Below, the shading fill answers under the names of its earlier row.
KIVErr KIV_CALL ShadingFillProc(KIVContainer port, KIVContainer shading) {
    return Guarded<true>(port, [&](TextRasterizingPort& self) -> KIVErr {
        // In a raster the current row is called by its slot; only the parent lookup needs other
        // names.
        if (!self.raster.empty()) return Redirect<PortRows::ShadingFill>(self, shading);
        using Procedure = kiv::ProcAt<PortRows, PortRows::ShadingFill>;
        auto parent = self.parents.Get<Procedure>(port, "ShadingFillV2", "ROVPortShadingFillProc");
        return parent ? parent(port, shading) : nullptr;
    });
}

// The frame's raster replaces the frame group below.
KIVErr BeginFrame(TextRasterizingPort& self, KIVContainer dictionary) {
    const InfoDictionary info =
        dictionary ? InfoDictionary::adopt(KIVContainerRef(dictionary).release()) : InfoDictionary();
    const GraphicsSmartPtr<GraphicsRefCountedObject> entry =
        info.empty() ? GraphicsSmartPtr<GraphicsRefCountedObject>() : GetInfoEntry(info, kInfoEntryName);
    // The cast gives null for a missing entry as well as for one of another kind. No raster is
    // made then, and the group is answered with the rasterize error.
    const auto* frame = dynamic_cast<const TextFrameInfo*>(entry.get());
    FrameRaster made;
    if (frame) made = MakeFrameRaster(*frame, self.document, self.scale);
    // All three fields are replaced before a failure is answered. The matching end group then
    // finds no raster and frameEmpty false, and answers with an error too instead of using values
    // from an earlier frame.
    self.raster = made.port;
    self.placement = made.placement;
    self.frameEmpty = made.empty;
    if (self.raster.empty() && !made.empty) return self.Report(kVividoc_RasterizeError);
    return nullptr;
}

KIVErr KIV_CALL BeginGroupProc(KIVContainer port, KIVAtom name, KIVContainer dictionary) {
    return Guarded<true>(port, [&](TextRasterizingPort& self) -> KIVErr {
        // The count goes up only for frame groups, because the name is tested first. The outermost
        // frame sees 0 and is not passed below, since its image takes the group's place. A frame
        // inside it sees 1 or more and goes to the parent like any other group, even while the
        // raster is open.
        if (!self.IsFrameGroup(name) || self.frameDepth++ != 0)
            return CallParent<PortRows::BeginGroup>(self, name, dictionary);
        return BeginFrame(self, dictionary);
    });
}

// The outermost frame's raster goes below as one image. A frame that was
// found empty has no raster and draws nothing, without failing the export.
KIVErr EndFrame(TextRasterizingPort& self, bool wasEmpty) {
    // The raster is taken out of the state before anything can fail, so later drawing goes below
    // again whatever happens here. The local copy keeps it alive until its image has been drawn.
    const CROVRasterPort raster = std::exchange(self.raster, CROVRasterPort());
    if (raster.empty()) return wasEmpty ? nullptr : self.Report(kVividoc_RasterizeError);
    const CROVImage image = raster.GetImage(nullptr);
    // A raster that existed but yields no image is a failure, unlike the empty frame above.
    if (image.empty()) return self.Report(kVividoc_RasterizeError);
    return CallParent<PortRows::Image>(self, image.get(), static_cast<const KIVMatrix*>(&self.placement),
                                       KIVInt32(0));
}

KIVErr KIV_CALL EndGroupProc(KIVContainer port, KIVAtom name) {
    return Guarded<true>(port, [&](TextRasterizingPort& self) -> KIVErr {
        if (!self.IsFrameGroup(name)) return CallParent<PortRows::EndGroup>(self, name);
        // An end without a begin is answered with an error before the count is touched; a count of
        // -1 would make the next frame look like a nested one.
        if (self.frameDepth == 0) return self.Report(kVividoc_RasterizeError);
        // Mirrors BeginGroupProc: going from 2 to 1 ends a nested frame whose begin went below, so
        // its end has to follow. Going from 1 to 0 ends the outermost frame, whose begin was held
        // back, and its image is drawn instead.
        if (--self.frameDepth > 0) return CallParent<PortRows::EndGroup>(self, name);
        // The flag is cleared as it is read, so it cannot excuse a missing raster in a later
        // frame.
        return EndFrame(self, std::exchange(self.frameEmpty, false));
    });
}

using Listed = kivclient::ListedRegistrations<PortRows>;

// Taking the address of call makes the compiler build the forwarding procedure for this slot, with
// the signature the row asks for.
template <R::Slot Slot>
KIV_NT_NMT::KIVProcRegistration forwarded() {
    return Listed::row<Slot>(&Forwarded<Slot>::call);
}

// Rows with a procedure of their own steer frames, convert text, need other parent names or bring
// flags to 0 or 1. The others need no more than the choice between raster and parent.
const KIV_NT_NMT::KIVProcRegistration kRasterizingRows[] = {
    Listed::row<R::BeginGroup>(&BeginGroupProc),
    Listed::row<R::EndGroup>(&EndGroupProc),
    forwarded<R::Clip>(),
    forwarded<R::EOClip>(),
    forwarded<R::ClipPath>(),
    Listed::row<R::StartTransparencyGroup>(&StartTransparencyGroupProc),
    forwarded<R::EndTransparencyGroup>(),
    forwarded<R::Fill>(),
    forwarded<R::EOFill>(),
    forwarded<R::Stroke>(),
    forwarded<R::FillPath>(),
    forwarded<R::StrokePath>(),
    forwarded<R::Image>(),
    Listed::row<R::Show>(&ShowProc),
    forwarded<R::TextClip>(),
    Listed::row<R::ShowNoList>(&ShowNoListProc),
    Listed::row<R::TextClipNoList>(&TextClipNoListProc),
    Listed::row<R::ShadingFill>(&ShadingFillProc),
    forwarded<R::GSave>(),
    forwarded<R::GRestore>(),
    forwarded<R::SetRenderIntent>(),
    Listed::row<R::SetOverPrintMode>(&SetOverPrintModeProc),
    forwarded<R::NewPath>(),
    forwarded<R::MoveTo>(),
    forwarded<R::RMoveTo>(),
    forwarded<R::LineTo>(),
    forwarded<R::CurveTo>(),
    forwarded<R::CurveToV>(),
    forwarded<R::ClosePath>(),
    forwarded<R::Rect>(),
    Listed::row<R::SetAlpha>(&SetAlphaProc),
    Listed::row<R::SetAlphaServer>(&SetAlphaServerProc),
    forwarded<R::RemoveAlphaServer>(),
    Listed::row<R::SetOverPrint>(&SetOverPrintProc),
    forwarded<R::SetBlendingMode>(),
    forwarded<R::SetFlat>(),
    forwarded<R::SetSmoothness>(),
    forwarded<R::Translate>(),
    forwarded<R::Scale>(),
    forwarded<R::Concat>(),
    forwarded<R::Rotate>(),
    forwarded<R::SetLineWidth>(),
    forwarded<R::SetLineDash>(),
    forwarded<R::SetLineCap>(),
    forwarded<R::SetLineJoin>(),
    forwarded<R::SetMiterLimit>(),
    forwarded<R::SetStrokeAdjust>(),
    forwarded<R::SetColorServer>(),
};
// Pins the number of rows, so one added or dropped by accident stops the build; a deliberate
// change has to update the count.
static_assert(std::size(kRasterizingRows) == 48);

// Defined after the rows it is built from, because objects in one source file are initialized in
// the order of their definitions.
OfferedInterface rasterizingInterface(kTextRasterizingPortName, kRasterizingRows);

}  // namespace

bool InstallTextRasterizingPort(KIVContainer container, IDocument* document, double scale) {
    if (!rasterizingInterface.EnsureRegistered()) return false;
    // A port that already has the conversion keeps its instance, and with it the frame count and
    // any open raster. The new document and scale count from the next raster on.
    if (auto* existing =
            static_cast<TextRasterizingPort*>(KIVGetNamedInstance(kTextRasterizingPortName, container))) {
        existing->document = document;
        existing->scale = scale;
        return true;
    }
    auto instance = std::make_unique<TextRasterizingPort>();
    instance->port = container;
    instance->document = document;
    instance->scale = scale;
    // The fields are filled in first, because the instance is given away here and the local
    // pointer is no longer usable.
    AdoptPortInstance(container, kTextRasterizingPortName, std::move(instance));
    return true;
}

}  // namespace vividoc
