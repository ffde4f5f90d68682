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

using Listed = kivclient::ListedRegistrations<Rows>;

const KIVProcRegistration kRows[] = {
    Listed::row<Rows::GetPortType>(getPortType),
    Listed::row<Rows::GetKIVError>(getKIVError),
    Listed::row<Rows::SetKIVError>(setKIVError),
    Listed::row<Rows::PortOptions>(Row<Rows::PortOptions, &Base::PortOptions>::call),
    Listed::row<Rows::SetLinearizationFunction>(
        Row<Rows::SetLinearizationFunction, &Base::SetLinearizationFunction>::call),
    Listed::row<Rows::IsSpotColorPlate>(Row<Rows::IsSpotColorPlate, &Base::IsSpotColorPlate>::call),
    Listed::row<Rows::IsSpotColorCs>(Row<Rows::IsSpotColorCs, &Base::IsSpotColorCs>::call),
    Listed::row<Rows::SetTextGridSize>(Row<Rows::SetTextGridSize, &Base::SetTextGridSize>::call),
    Listed::row<Rows::SetTransfer>(Row<Rows::SetTransfer, &Base::SetTransfer>::call),
    Listed::row<Rows::SetFlat>(Row<Rows::SetFlat, &Base::SetFlat>::call),
    Listed::row<Rows::SetSmoothness>(Row<Rows::SetSmoothness, &Base::SetSmoothness>::call),
    Listed::row<Rows::SetHalftone>(Row<Rows::SetHalftone, &Base::SetHalftone>::call),
    Listed::row<Rows::SetColorConvertOptions>(
        Row<Rows::SetColorConvertOptions, &Base::SetColorConvertOptions>::call),
    Listed::row<Rows::GetColorConvertOptions>(getColorConvertOptions),
    Listed::row<Rows::SetRenderIntent>(Row<Rows::SetRenderIntent, &Base::SetRenderIntent>::currentError),
    Listed::row<Rows::SetOverPrintMode>(Row<Rows::SetOverPrintMode, &Base::SetOverPrintMode>::currentError),
    Listed::row<Rows::SetUnderColorRemoval>(
        Row<Rows::SetUnderColorRemoval, &Base::SetUnderColorRemoval>::currentError),
    Listed::row<Rows::SetBlackGeneration>(
        Row<Rows::SetBlackGeneration, &Base::SetBlackGeneration>::currentError),
    Listed::row<Rows::NewPath>(Row<Rows::NewPath, &Base::NewPath>::call),
    Listed::row<Rows::MoveTo>(Row<Rows::MoveTo, &Base::MoveTo>::call),
    Listed::row<Rows::RMoveTo>(Row<Rows::RMoveTo, &Base::RMoveTo>::call),
    Listed::row<Rows::LineTo>(Row<Rows::LineTo, &Base::LineTo>::call),
    Listed::row<Rows::CurveTo>(Row<Rows::CurveTo, &Base::CurveTo>::call),
    Listed::row<Rows::CurveToV>(Row<Rows::CurveToV, &Base::CurveToV>::call),
    Listed::row<Rows::ClosePath>(Row<Rows::ClosePath, &Base::ClosePath>::call),
    Listed::row<Rows::Rect>(Row<Rows::Rect, &Base::Rect>::call),
    Listed::row<Rows::Clip>(Row<Rows::Clip, &Base::Clip>::call),
    Listed::row<Rows::EOClip>(Row<Rows::EOClip, &Base::EOClip>::call),
    Listed::row<Rows::ClipPath>(Row<Rows::ClipPath, &Base::ClipPath>::call),
    Listed::row<Rows::SetAlpha>(Row<Rows::SetAlpha, &Base::SetAlpha>::call),
    Listed::row<Rows::SetAlphaServer>(Row<Rows::SetAlphaServer, &Base::SetAlphaServer>::call),
    Listed::row<Rows::RemoveAlphaServer>(Row<Rows::RemoveAlphaServer, &Base::RemoveAlphaServer>::call),
    Listed::row<Rows::StartTransparencyGroup>(
        Row<Rows::StartTransparencyGroup, &Base::StartTransparencyGroup>::call),
    Listed::row<Rows::EndTransparencyGroup>(
        Row<Rows::EndTransparencyGroup, &Base::EndTransparencyGroup>::call),
    Listed::row<Rows::SetOverPrint>(Row<Rows::SetOverPrint, &Base::SetOverPrint>::call),
    Listed::row<Rows::SetBlendingMode>(Row<Rows::SetBlendingMode, &Base::SetBlendingMode>::call),
    Listed::row<Rows::GSave>(Row<Rows::GSave, &Base::GSave>::call),
    Listed::row<Rows::GRestore>(Row<Rows::GRestore, &Base::GRestore>::call),
    Listed::row<Rows::Translate>(Row<Rows::Translate, &Base::Translate>::call),
    Listed::row<Rows::Scale>(Row<Rows::Scale, &Base::Scale>::call),
    Listed::row<Rows::Concat>(Row<Rows::Concat, &Base::Concat>::call),
    Listed::row<Rows::Rotate>(Row<Rows::Rotate, &Base::Rotate>::call),
    Listed::row<Rows::SetLineWidth>(Row<Rows::SetLineWidth, &Base::SetLineWidth>::call),
    Listed::row<Rows::SetLineDash>(Row<Rows::SetLineDash, &Base::SetLineDash>::call),
    Listed::row<Rows::SetLineCap>(Row<Rows::SetLineCap, &Base::SetLineCap>::call),
    Listed::row<Rows::SetLineJoin>(Row<Rows::SetLineJoin, &Base::SetLineJoin>::call),
    Listed::row<Rows::SetMiterLimit>(Row<Rows::SetMiterLimit, &Base::SetMiterLimit>::call),
    Listed::row<Rows::SetStrokeAdjust>(Row<Rows::SetStrokeAdjust, &Base::SetStrokeAdjust>::call),
    Listed::row<Rows::SetColorServer>(Row<Rows::SetColorServer, &Base::SetColorServer>::call),
    Listed::row<Rows::Fill>(Row<Rows::Fill, &Base::Fill>::call),
    Listed::row<Rows::EOFill>(Row<Rows::EOFill, &Base::EOFill>::call),
    Listed::row<Rows::FillPath>(Row<Rows::FillPath, &Base::FillPath>::call),
    Listed::row<Rows::Stroke>(Row<Rows::Stroke, &Base::Stroke>::call),
    Listed::row<Rows::StrokePath>(Row<Rows::StrokePath, &Base::StrokePath>::call),
    Listed::row<Rows::Image>(Row<Rows::Image, &Base::Image>::call),
    Listed::row<Rows::Show>(showList<&Base::Show>),
    Listed::row<Rows::ShowNoList>(showNoList),
    Listed::row<Rows::TextClip>(showList<&Base::TextClip>),
    Listed::row<Rows::TextClipNoList>(textClipNoList),
    Listed::row<Rows::ShadingFill>(Row<Rows::ShadingFill, &Base::ShadingFill>::call),
    Listed::row<Rows::Clone>(clone),
    Listed::row<Rows::CopyEntries>(copyEntries),
    Listed::row<Rows::Get>(get),
    Listed::row<Rows::Set>(Row<Rows::Set, &Base::Set>::call),
    Listed::row<Rows::BeginGroup>(Row<Rows::BeginGroup, &Base::BeginGroup>::call),
    Listed::row<Rows::EndGroup>(Row<Rows::EndGroup, &Base::EndGroup>::call),
};
static_assert(std::size(kRows) == 66);

}  // namespace

OfferedInterface PortProtocolInterface() { return {"ROVVantryInterface", kRows}; }

}  // namespace vantry
