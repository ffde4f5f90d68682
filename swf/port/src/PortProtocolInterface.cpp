// The procedures behind the drawing protocol: each finds the port behind its
// first argument, calls the port operation of its name and shapes the result.
#include "vantryport/PortInterfaces.h"
#include "vantryport/ProcedureFamilies.h"

#include <type_traits>

namespace vantry {
namespace {

using KIV_T_MT::CFZText;
using KIV_T_MT::CFZTextList;
using kivclient::KIVProcRegistration;
using Errors = kivclient::ErrorProcs<KIV_T_MT::Policy>;

using Rows = kivclient::ROVPortRows;

// Rows that pass their arguments on unchanged and answer what the list says:
// a number is the operation's own (0 after a failure); an error is none,
// since a failure is stored on the port for its GetKIVError.
template <Rows::Slot Slot, auto Operation>
struct Row;

template <Rows::Slot Slot, typename Result, typename... Arguments,
          Result (ROVBasePortKIVImpl::*Operation)(Arguments...)>
struct Row<Slot, Operation> {
    using Answer = typename kiv::ProcAnswer<kiv::ProcAt<Rows, Slot>>::type;
    static Answer KIV_CALL call(KIVContainer handle, Arguments... arguments) {
        if constexpr (std::is_same_v<Answer, KIVInt32>) {
            return PortCall(handle, Result{},
                            [&](ROVVantryKIVImpl& port) { return (port.*Operation)(arguments...); });
        } else {
            PortCall(handle, [&](ROVVantryKIVImpl& port) { (port.*Operation)(arguments...); });
            if constexpr (!std::is_void_v<Answer>) return Answer{};
        }
    }
    // The port's error, with a new reference for the caller, once the
    // operation has run or failed; none when there is no port.
    static KIVErr KIV_CALL currentError(KIVContainer handle, Arguments... arguments) {
        KIVErr error = nullptr;
        PortCall(handle, [&](ROVVantryKIVImpl& port) {
            try {
                (port.*Operation)(arguments...);
            } catch (...) {
                StoreCurrentException(port);
            }
            error = Errors::addRef(port.CurrentKIVError().handle());
        });
        return error;
    }
};

using Base = ROVBasePortKIVImpl;

KIVInt32 KIV_CALL getPortType(KIVContainer handle) {
    return PortCall(handle, Base::kUnknownPortType,
                    [](ROVVantryKIVImpl& port) { return port.GetPortType(); });
}

KIVErr KIV_CALL getKIVError(KIVContainer handle) {
    return PortCall(handle, KIVErr{},
                    [](ROVVantryKIVImpl& port) { return Errors::addRef(port.GetKIVError().handle()); });
}

// Takes over the caller's reference to the error. The port keeps its own; with
// no port to keep it the reference is dropped.
void KIV_CALL setKIVError(KIVContainer handle, KIVErr error) {
    if (error == nullptr) return;
    KIV_T_MT::CKIVError taken(error);
    PortCall(handle, [&](ROVVantryKIVImpl& port) { port.SetKIVError(taken); });
}

// The options stay valid while the port keeps them; the caller gets no reference.
KIVErr KIV_CALL getColorConvertOptions(KIVContainer handle, KIVContainer* options) {
    PortCall(handle, [&](ROVVantryKIVImpl& port) {
        KIV_T_MT::KIVContainerRef held = port.GetColorConvertOptions();
        if (options) *options = held.get();
    });
    return nullptr;
}

// The port makes texts and text lists of its own while it shows them, through
// the font engine's makers: bound again here when the host withdrew anything
// since they were bound. A maker the host no longer offers clears its table
// and raises, which fails the row.
template <typename Rows>
void refreshTextMakers() {
    KIV_T_MT::hostTable<Rows>.get();
}

template <void (Base::*Operation)(CFZTextList*, KIVInt32, const KIVMatrix*)>
KIVErr KIV_CALL showList(KIVContainer handle, KIVContainer list, KIVInt32 first, const KIVMatrix* second) {
    PortCall(handle, [&](ROVVantryKIVImpl& port) {
        refreshTextMakers<kivclient::FZNewTextListRows>();
        CFZTextList text(list);
        (port.*Operation)(&text, first, second);
    });
    return nullptr;
}

KIVErr KIV_CALL showNoList(KIVContainer handle, KIVContainer text, KIVInt32 first, const KIVMatrix* second) {
    PortCall(handle, [&](ROVVantryKIVImpl& port) {
        refreshTextMakers<kivclient::FZNewTextRows>();
        port.ShowNoList(CFZText(text), first, second);
    });
    return nullptr;
}

KIVErr KIV_CALL textClipNoList(KIVContainer handle, KIVContainer text, KIVInt32 first,
                               const KIVMatrix* second) {
    PortCall(handle, [&](ROVVantryKIVImpl& port) {
        refreshTextMakers<kivclient::FZNewTextRows>();
        CFZText held(text);
        port.TextClipNoList(&held, first, second);
    });
    return nullptr;
}

// The out value comes first; the port second.
KIVErr KIV_CALL get(void** value, KIVContainer handle, KIVAtom key) {
    if (value) *value = nullptr;
    PortCall(handle, [&](ROVVantryKIVImpl& port) {
        void* answer = port.Get(key);
        if (value) *value = answer;
    });
    return nullptr;
}

// A port keeps drawing state, not entries to hand on: asking it for a copy
// answers an error rather than success with nothing made.
KIVErr KIV_CALL clone(KIVContainer, KIVContainer* copy) {
    if (copy) *copy = nullptr;
    return ReportingCall([] { return Errors::newError("a port cannot be cloned", "Vantry"); });
}
KIVErr KIV_CALL copyEntries(KIVContainer, KIVContainer) {
    return ReportingCall([] { return Errors::newError("a port has no entries to copy", "Vantry"); });
}

// A row named by the interface's list, its procedure of the list's type.
template <Rows::Slot Slot>
KIVProcRegistration listed(kiv::ProcAt<Rows, Slot> procedure) {
    return {Rows::kRows[Slot].shortName, Rows::kRows[Slot].fullName, procedure};
}

const KIVProcRegistration kRows[] = {
    listed<Rows::GetPortType>(getPortType),
    listed<Rows::GetKIVError>(getKIVError),
    listed<Rows::SetKIVError>(setKIVError),
    listed<Rows::PortOptions>(Row<Rows::PortOptions, &Base::PortOptions>::call),
    listed<Rows::SetLinearizationFunction>(
        Row<Rows::SetLinearizationFunction, &Base::SetLinearizationFunction>::call),
    listed<Rows::IsSpotColorPlate>(Row<Rows::IsSpotColorPlate, &Base::IsSpotColorPlate>::call),
    listed<Rows::IsSpotColorCs>(Row<Rows::IsSpotColorCs, &Base::IsSpotColorCs>::call),
    listed<Rows::SetTextGridSize>(Row<Rows::SetTextGridSize, &Base::SetTextGridSize>::call),
    listed<Rows::SetTransfer>(Row<Rows::SetTransfer, &Base::SetTransfer>::call),
    listed<Rows::SetFlat>(Row<Rows::SetFlat, &Base::SetFlat>::call),
    listed<Rows::SetSmoothness>(Row<Rows::SetSmoothness, &Base::SetSmoothness>::call),
    listed<Rows::SetHalftone>(Row<Rows::SetHalftone, &Base::SetHalftone>::call),
    listed<Rows::SetColorConvertOptions>(
        Row<Rows::SetColorConvertOptions, &Base::SetColorConvertOptions>::call),
    listed<Rows::GetColorConvertOptions>(getColorConvertOptions),
    listed<Rows::SetRenderIntent>(Row<Rows::SetRenderIntent, &Base::SetRenderIntent>::currentError),
    listed<Rows::SetOverPrintMode>(Row<Rows::SetOverPrintMode, &Base::SetOverPrintMode>::currentError),
    listed<Rows::SetUnderColorRemoval>(
        Row<Rows::SetUnderColorRemoval, &Base::SetUnderColorRemoval>::currentError),
    listed<Rows::SetBlackGeneration>(Row<Rows::SetBlackGeneration, &Base::SetBlackGeneration>::currentError),
    listed<Rows::NewPath>(Row<Rows::NewPath, &Base::NewPath>::call),
    listed<Rows::MoveTo>(Row<Rows::MoveTo, &Base::MoveTo>::call),
    listed<Rows::RMoveTo>(Row<Rows::RMoveTo, &Base::RMoveTo>::call),
    listed<Rows::LineTo>(Row<Rows::LineTo, &Base::LineTo>::call),
    listed<Rows::CurveTo>(Row<Rows::CurveTo, &Base::CurveTo>::call),
    listed<Rows::CurveToV>(Row<Rows::CurveToV, &Base::CurveToV>::call),
    listed<Rows::ClosePath>(Row<Rows::ClosePath, &Base::ClosePath>::call),
    listed<Rows::Rect>(Row<Rows::Rect, &Base::Rect>::call),
    listed<Rows::Clip>(Row<Rows::Clip, &Base::Clip>::call),
    listed<Rows::EOClip>(Row<Rows::EOClip, &Base::EOClip>::call),
    listed<Rows::ClipPath>(Row<Rows::ClipPath, &Base::ClipPath>::call),
    listed<Rows::SetAlpha>(Row<Rows::SetAlpha, &Base::SetAlpha>::call),
    listed<Rows::SetAlphaServer>(Row<Rows::SetAlphaServer, &Base::SetAlphaServer>::call),
    listed<Rows::RemoveAlphaServer>(Row<Rows::RemoveAlphaServer, &Base::RemoveAlphaServer>::call),
    listed<Rows::StartTransparencyGroup>(
        Row<Rows::StartTransparencyGroup, &Base::StartTransparencyGroup>::call),
    listed<Rows::EndTransparencyGroup>(Row<Rows::EndTransparencyGroup, &Base::EndTransparencyGroup>::call),
    listed<Rows::SetOverPrint>(Row<Rows::SetOverPrint, &Base::SetOverPrint>::call),
    listed<Rows::SetBlendingMode>(Row<Rows::SetBlendingMode, &Base::SetBlendingMode>::call),
    listed<Rows::GSave>(Row<Rows::GSave, &Base::GSave>::call),
    listed<Rows::GRestore>(Row<Rows::GRestore, &Base::GRestore>::call),
    listed<Rows::Translate>(Row<Rows::Translate, &Base::Translate>::call),
    listed<Rows::Scale>(Row<Rows::Scale, &Base::Scale>::call),
    listed<Rows::Concat>(Row<Rows::Concat, &Base::Concat>::call),
    listed<Rows::Rotate>(Row<Rows::Rotate, &Base::Rotate>::call),
    listed<Rows::SetLineWidth>(Row<Rows::SetLineWidth, &Base::SetLineWidth>::call),
    listed<Rows::SetLineDash>(Row<Rows::SetLineDash, &Base::SetLineDash>::call),
    listed<Rows::SetLineCap>(Row<Rows::SetLineCap, &Base::SetLineCap>::call),
    listed<Rows::SetLineJoin>(Row<Rows::SetLineJoin, &Base::SetLineJoin>::call),
    listed<Rows::SetMiterLimit>(Row<Rows::SetMiterLimit, &Base::SetMiterLimit>::call),
    listed<Rows::SetStrokeAdjust>(Row<Rows::SetStrokeAdjust, &Base::SetStrokeAdjust>::call),
    listed<Rows::SetColorServer>(Row<Rows::SetColorServer, &Base::SetColorServer>::call),
    listed<Rows::Fill>(Row<Rows::Fill, &Base::Fill>::call),
    listed<Rows::EOFill>(Row<Rows::EOFill, &Base::EOFill>::call),
    listed<Rows::FillPath>(Row<Rows::FillPath, &Base::FillPath>::call),
    listed<Rows::Stroke>(Row<Rows::Stroke, &Base::Stroke>::call),
    listed<Rows::StrokePath>(Row<Rows::StrokePath, &Base::StrokePath>::call),
    listed<Rows::Image>(Row<Rows::Image, &Base::Image>::call),
    listed<Rows::Show>(showList<&Base::Show>),
    listed<Rows::ShowNoList>(showNoList),
    listed<Rows::TextClip>(showList<&Base::TextClip>),
    listed<Rows::TextClipNoList>(textClipNoList),
    listed<Rows::ShadingFill>(Row<Rows::ShadingFill, &Base::ShadingFill>::call),
    listed<Rows::Clone>(clone),
    listed<Rows::CopyEntries>(copyEntries),
    listed<Rows::Get>(get),
    listed<Rows::Set>(Row<Rows::Set, &Base::Set>::call),
    listed<Rows::BeginGroup>(Row<Rows::BeginGroup, &Base::BeginGroup>::call),
    listed<Rows::EndGroup>(Row<Rows::EndGroup, &Base::EndGroup>::call),
};
static_assert(std::size(kRows) == 66);

}  // namespace

OfferedInterface PortProtocolInterface() { return {"ROVVantryInterface", kRows}; }

}  // namespace vantry
