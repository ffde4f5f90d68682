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
#include <utility>

namespace vividoc {
namespace {

using Errors = kivclient::ErrorProcs<kivclient::SingleThreadedPlugIn>;
using PortRows = kivclient::ROVPortRows;

struct TextRasterizingPort {
    KIVContainer port = nullptr;  // not counted: the instance lives as long as it
    ParentProcs parents{kTextRasterizingPortName};
    IDocument* document = nullptr;
    double scale = 1;
    KIV_NT_NMT::KIVStringAtom frameGroup{kTextFrameGroup};
    CROVRasterPort raster;
    KIVMatrix placement{1, 0, 0, 1, 0, 0};
    KIVInt32 frameDepth = 0;
    // The outermost frame's raster rounded to no pixels.
    bool frameEmpty = false;

    bool IsFrameGroup(KIVAtom name) const { return name != nullptr && name == frameGroup.atom(); }
    // The code handed to the port below, and the error it then holds.
    KIVErr Report(ErrorCode code) const { return ForwardingPort(port).ReportError(code).release(); }
};

template <bool Pending, typename Body>
KIVErr Guarded(KIVContainer port, Body body) noexcept {
    return RunPortProcedure<TextRasterizingPort>(port, kTextRasterizingPortName, Pending, body);
}

template <typename... Args>
KIVErr CallParent(TextRasterizingPort& self, PortRows::Slot slot, Args... args) {
    using Procedure = KIVErr(KIV_CALL*)(KIVContainer, Args...);
    const auto& row = PortRows::kRows[slot];
    auto parent = self.parents.Get<Procedure>(self.port, row.shortName, row.fullName);
    return parent ? parent(self.port, args...) : nullptr;
}

// The raster port's failure is answered as the error the raster port then
// holds, or as itself when it holds none.
KIVErr RasterFailure(const TextRasterizingPort& self, KIVErr failure) {
    const CKIVError taken(failure);
    CKIVError held = GetPortError(self.raster.port());
    return held.handle() ? held.release() : CKIVError(taken).release();
}

// While a frame is rasterized the call goes into its raster, else below.
template <typename... Args>
KIVErr Redirect(TextRasterizingPort& self, PortRows::Slot slot, Args... args) {
    if (self.raster.empty()) return CallParent(self, slot, args...);
    using Procedure = KIVErr(KIV_CALL*)(KIVContainer, Args...);
    const CROVPort& raster = self.raster.port();
    const KIVErr error = raster.proc<Procedure>(slot)(raster.get(), args...);
    return error ? RasterFailure(self, error) : nullptr;
}

// A row that checks the pending error and answers the redirected call's error.
template <PortRows::Slot Slot, typename... Args>
KIVErr KIV_CALL Answering(KIVContainer port, Args... args) {
    return Guarded<true>(port, [&](TextRasterizingPort& self) { return Redirect(self, Slot, args...); });
}

// Rows the protocol gives no answer. The raster port answers them all the
// same, and that answer is given back; a port below may return nothing at
// all (the movie's port returns nothing), so it is called as a row that answers
// nothing and no stray register is taken for an error of the host.
template <PortRows::Slot Slot, typename... Args>
KIVErr KIV_CALL Passing(KIVContainer port, Args... args) {
    Errors::release(Guarded<false>(port, [&](TextRasterizingPort& self) {
        if (!self.raster.empty()) {
            using Procedure = KIVErr(KIV_CALL*)(KIVContainer, Args...);
            const CROVPort& raster = self.raster.port();
            Errors::release(raster.proc<Procedure>(Slot)(raster.get(), args...));
        } else {
            using Procedure = void(KIV_CALL*)(KIVContainer, Args...);
            const auto& row = PortRows::kRows[Slot];
            if (auto parent = self.parents.Get<Procedure>(self.port, row.shortName, row.fullName))
                parent(self.port, args...);
        }
        return KIVErr(nullptr);
    }));
    return nullptr;
}

KIVInt32 Bit(KIVInt32 value) { return value != 0 ? 1 : 0; }

KIVErr KIV_CALL StartTransparencyGroupProc(KIVContainer port, const float* bounds, KIVContainer colorSpace,
                                           KIVInt32 isolated, KIVInt32 knockout) {
    return Answering<PortRows::StartTransparencyGroup>(port, bounds, colorSpace, Bit(isolated),
                                                       Bit(knockout));
}
KIVErr KIV_CALL SetOverPrintModeProc(KIVContainer port, KIVInt32 mode) {
    return Answering<PortRows::SetOverPrintMode>(port, Bit(mode));
}
KIVErr KIV_CALL SetAlphaProc(KIVContainer port, float alpha, KIVInt32 flag) {
    return Passing<PortRows::SetAlpha>(port, alpha, Bit(flag));
}
KIVErr KIV_CALL SetAlphaServerProc(KIVContainer port, KIVContainer server, const KIVMatrix* matrix,
                                   KIVInt32 flags) {
    return Passing<PortRows::SetAlphaServer>(port, server, matrix, KIVInt32(flags & 1));
}
KIVErr KIV_CALL SetOverPrintProc(KIVContainer port, KIVInt32 overPrint) {
    return Passing<PortRows::SetOverPrint>(port, Bit(overPrint));
}

// Text outside a frame: rasterized over its bounds and drawn below as an image.
KIVErr RasterizeShow(TextRasterizingPort& self, KIVContainer list, KIVInt32 flags, const KIVMatrix* matrix) {
    const CFZTextList texts(list);
    const IntegerBounds b = GetFZTextListBounds(texts, nullptr);
    if (b.left >= b.right || b.top >= b.bottom) return nullptr;
    const CROVRasterPort raster =
        MakeTextRaster(b, self.document, self.scale, ForwardingPort(self.port).GetNextGStatePort());
    if (raster.empty()) return self.Report(kVividoc_RasterizeError);
    using ShowProcType = KIVErr(KIV_CALL*)(KIVContainer, KIVContainer, KIVInt32, const KIVMatrix*);
    if (KIVErr error = raster.port().proc<ShowProcType>(PortRows::Show)(raster.get(), list, flags, nullptr))
        KIV_NT_NMT::RaiseKIVError(error);
    const CROVImage image = raster.GetImage(nullptr);
    if (image.empty()) return self.Report(kVividoc_RasterizeError);
    KIVMatrix placed;
    MatrixPreTranslate(placed, matrix ? *matrix : KIVMatrix{1, 0, 0, 1, 0, 0}, float(b.left), float(b.top));
    const float scale = float(self.scale);
    placed = {placed.a / scale, placed.b / scale, placed.c / scale, placed.d / scale, placed.tx, placed.ty};
    return CallParent(self, PortRows::Image, image.get(), static_cast<const KIVMatrix*>(&placed),
                      KIVInt32(0));
}

KIVErr ShowList(TextRasterizingPort& self, KIVContainer list, KIVInt32 flags, const KIVMatrix* matrix) {
    if (!self.raster.empty()) return Redirect(self, PortRows::Show, list, flags, matrix);
    return RasterizeShow(self, list, flags, matrix);
}

KIVErr KIV_CALL ShowProc(KIVContainer port, KIVContainer list, KIVInt32 flags, const KIVMatrix* matrix) {
    return Guarded<true>(port,
                         [&](TextRasterizingPort& self) { return ShowList(self, list, flags, matrix); });
}

KIVErr KIV_CALL ShowNoListProc(KIVContainer port, KIVContainer text, KIVInt32 flags,
                               const KIVMatrix* matrix) {
    return Guarded<true>(port, [&](TextRasterizingPort& self) {
        const CFZTextList list = NewFZTextList(CFZText(text));
        return ShowList(self, list.get(), flags, matrix);
    });
}

KIVErr KIV_CALL TextClipNoListProc(KIVContainer port, KIVContainer text, KIVInt32 flags,
                                   const KIVMatrix* matrix) {
    return Guarded<true>(port, [&](TextRasterizingPort& self) {
        const CFZTextList list = NewFZTextList(CFZText(text));
        return Redirect(self, PortRows::TextClip, list.get(), flags, matrix);
    });
}

// Below, the shading fill answers under the names of its earlier row.
KIVErr KIV_CALL ShadingFillProc(KIVContainer port, KIVContainer shading) {
    return Guarded<true>(port, [&](TextRasterizingPort& self) -> KIVErr {
        if (!self.raster.empty()) return Redirect(self, PortRows::ShadingFill, shading);
        using Procedure = KIVErr(KIV_CALL*)(KIVContainer, KIVContainer);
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
    const auto* frame = dynamic_cast<const TextFrameInfo*>(entry.get());
    FrameRaster made;
    if (frame) made = MakeFrameRaster(*frame, self.document, self.scale);
    self.raster = made.port;
    self.placement = made.placement;
    self.frameEmpty = made.empty;
    if (self.raster.empty() && !made.empty) return self.Report(kVividoc_RasterizeError);
    return nullptr;
}

KIVErr KIV_CALL BeginGroupProc(KIVContainer port, KIVAtom name, KIVContainer dictionary) {
    return Guarded<true>(port, [&](TextRasterizingPort& self) -> KIVErr {
        if (!self.IsFrameGroup(name) || self.frameDepth++ != 0)
            return CallParent(self, PortRows::BeginGroup, name, dictionary);
        return BeginFrame(self, dictionary);
    });
}

// The outermost frame's raster goes below as one image. A frame that was
// found empty has no raster and draws nothing, without failing the export.
KIVErr EndFrame(TextRasterizingPort& self, bool wasEmpty) {
    const CROVRasterPort raster = std::exchange(self.raster, CROVRasterPort());
    if (raster.empty()) return wasEmpty ? nullptr : self.Report(kVividoc_RasterizeError);
    const CROVImage image = raster.GetImage(nullptr);
    if (image.empty()) return self.Report(kVividoc_RasterizeError);
    return CallParent(self, PortRows::Image, image.get(), static_cast<const KIVMatrix*>(&self.placement),
                      KIVInt32(0));
}

KIVErr KIV_CALL EndGroupProc(KIVContainer port, KIVAtom name) {
    return Guarded<true>(port, [&](TextRasterizingPort& self) -> KIVErr {
        if (!self.IsFrameGroup(name)) return CallParent(self, PortRows::EndGroup, name);
        if (self.frameDepth == 0) return self.Report(kVividoc_RasterizeError);
        if (--self.frameDepth > 0) return CallParent(self, PortRows::EndGroup, name);
        return EndFrame(self, std::exchange(self.frameEmpty, false));
    });
}

using R = PortRows;
using Matrix = const KIVMatrix*;

const KIV_NT_NMT::KIVProcRegistration kRasterizingRows[] = {
    {"BeginGroup", "ROVPortBeginGroupProc", &BeginGroupProc},
    {"EndGroup", "ROVPortEndGroupProc", &EndGroupProc},
    {"Clip", "ROVPortClipProcV2", &Answering<R::Clip>},
    {"EOClip", "ROVPortEOClipProcV2", &Answering<R::EOClip>},
    {"ClipPath", "ROVPortClipPathProc", &Answering<R::ClipPath, KIVContainer>},
    {"StartTransparencyGroup", "ROVPortStartTransparencyGroupProcV2", &StartTransparencyGroupProc},
    {"EndTransparencyGroup", "ROVPortEndTransparencyGroupProcV2", &Answering<R::EndTransparencyGroup>},
    {"Fill", "ROVPortFillProcV2", &Answering<R::Fill>},
    {"EOFill", "ROVPortEOFillProcV2", &Answering<R::EOFill>},
    {"Stroke", "ROVPortStrokeProcV2", &Answering<R::Stroke>},
    {"FillPath", "ROVPortFillPathProc", &Answering<R::FillPath, KIVContainer>},
    {"StrokePath", "ROVPortStrokePathProc", &Answering<R::StrokePath, KIVContainer>},
    {"Image", "ROVPortImageProcV2", &Answering<R::Image, KIVContainer, Matrix, KIVInt32>},
    {"Show", "ROVPortShowProcV5", &ShowProc},
    {"TextClip", "ROVPortTextListClipProc", &Answering<R::TextClip, KIVContainer, KIVInt32, Matrix>},
    {"ShowNoList", "ROVPortShowNoListProcV5", &ShowNoListProc},
    {"TextClipNoList", "ROVPortTextNoListClipProc", &TextClipNoListProc},
    {"ShadingFill", "ROVPortShadingFillProcV2", &ShadingFillProc},
    {"GSave", "ROVPortGSaveProc", &Passing<R::GSave>},
    {"GRestore", "ROVPortGRestoreProc", &Passing<R::GRestore>},
    {"SetRenderIntent", "ROVPortSetRenderIntentProc", &Answering<R::SetRenderIntent, KIVInt32>},
    {"SetOverPrintMode", "ROVPortSetOverPrintModeProc", &SetOverPrintModeProc},
    {"NewPath", "ROVPortNewPathProc", &Passing<R::NewPath>},
    {"MoveTo", "ROVPortMoveToProc", &Passing<R::MoveTo, float, float>},
    {"RMoveTo", "ROVPortRMoveToProc", &Passing<R::RMoveTo, float, float>},
    {"LineTo", "ROVPortLineToProc", &Passing<R::LineTo, float, float>},
    {"CurveTo", "ROVPortCurveToProc", &Passing<R::CurveTo, float, float, float, float, float, float>},
    {"CurveToV", "ROVPortCurveToVProc", &Passing<R::CurveToV, float, float, float, float>},
    {"ClosePath", "ROVPortClosePathProc", &Passing<R::ClosePath>},
    {"Rect", "ROVPortRectProc", &Passing<R::Rect, float, float, float, float>},
    {"SetAlpha", "ROVPortSetAlphaProc", &SetAlphaProc},
    {"SetAlphaServer", "ROVPortSetAlphaServerProcV4", &SetAlphaServerProc},
    {"RemoveAlphaServer", "ROVPortRemoveAlphaServerProc", &Passing<R::RemoveAlphaServer>},
    {"SetOverPrint", "ROVPortSetOverPrintProc", &SetOverPrintProc},
    {"SetBlendingMode", "ROVPortSetBlendingModeProc", &Passing<R::SetBlendingMode, KIVInt32>},
    {"SetFlat", "ROVPortSetFlatProc", &Passing<R::SetFlat, float>},
    {"SetSmoothness", "ROVPortSetSmoothnessProc", &Passing<R::SetSmoothness, float>},
    {"Translate", "ROVPortTranslateProc", &Passing<R::Translate, float, float>},
    {"Scale", "ROVPortScaleProc", &Passing<R::Scale, float, float>},
    {"Concat", "ROVPortConcatProc", &Passing<R::Concat, Matrix>},
    {"Rotate", "ROVPortRotateProc", &Passing<R::Rotate, float>},
    {"SetLineWidth", "ROVPortSetLineWidthProc", &Passing<R::SetLineWidth, float>},
    {"SetLineDash", "ROVPortSetLineDashProc", &Passing<R::SetLineDash, float, KIVInt32, const float*>},
    {"SetLineCap", "ROVPortSetLineCapProc", &Passing<R::SetLineCap, KIVInt32>},
    {"SetLineJoin", "ROVPortSetLineJoinProc", &Passing<R::SetLineJoin, KIVInt32>},
    {"SetMiterLimit", "ROVPortSetMiterLimitProc", &Passing<R::SetMiterLimit, float>},
    {"SetStrokeAdjust", "ROVPortSetStrokeAdjustProc", &Passing<R::SetStrokeAdjust, KIVInt32>},
    {"SetColorServer", "ROVPortSetColorServerProcV4",
     &Passing<R::SetColorServer, KIVContainer, Matrix, KIVInt32>},
};
static_assert(std::size(kRasterizingRows) == 48);

OfferedInterface rasterizingInterface(kTextRasterizingPortName, kRasterizingRows);

}  // namespace

bool InstallTextRasterizingPort(KIVContainer container, IDocument* document, double scale) {
    if (!rasterizingInterface.EnsureRegistered()) return false;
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
    AdoptPortInstance(container, kTextRasterizingPortName, std::move(instance));
    return true;
}

}  // namespace vividoc
