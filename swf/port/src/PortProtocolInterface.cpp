// The procedures behind the drawing protocol: each finds the port behind its
// first argument, calls the port operation of its name and shapes the result.
#include "vantryport/PortInterfaces.h"
#include "vantryport/ProcedureFamilies.h"

namespace vantry {
namespace {

using KIV_T_MT::CFZText;
using KIV_T_MT::CFZTextList;
using kivclient::KIVProcRegistration;

// Rows that pass their arguments on unchanged, by what they answer.
template <auto Operation>
struct Row;

template <typename Result, typename... Arguments, Result (ROVBasePortKIVImpl::*Operation)(Arguments...)>
struct Row<Operation> {
    // The operation's own answer; 0 after a failure.
    static Result KIV_CALL answer(KIVContainer handle, Arguments... arguments) {
        return PortCall(handle, Result{},
                        [&](ROVVantryKIVImpl& port) { return (port.*Operation)(arguments...); });
    }
    static void KIV_CALL none(KIVContainer handle, Arguments... arguments) {
        PortCall(handle, [&](ROVVantryKIVImpl& port) { (port.*Operation)(arguments...); });
    }
    // 0 whatever the operation answered.
    static KIVInt32 KIV_CALL zero(KIVContainer handle, Arguments... arguments) {
        none(handle, arguments...);
        return 0;
    }
    // The port's error, with a new reference for the caller, once the
    // operation has run or failed; 0 when there is no port.
    static KIVErr KIV_CALL currentError(KIVContainer handle, Arguments... arguments) {
        KIVErr error = nullptr;
        PortCall(handle, [&](ROVVantryKIVImpl& port) {
            try {
                (port.*Operation)(arguments...);
            } catch (...) {
                StoreCurrentException(port);
            }
            error = kivclient::ErrorProcs<KIV_T_MT::Policy>::addRef(port.CurrentKIVError().handle());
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
    return PortCall(handle, KIVErr{}, [](ROVVantryKIVImpl& port) {
        return kivclient::ErrorProcs<KIV_T_MT::Policy>::addRef(port.GetKIVError().handle());
    });
}

// Takes over the caller's reference to the error. The port keeps its own; with
// no port to keep it the reference is dropped.
void KIV_CALL setKIVError(KIVContainer handle, KIVErr error) {
    if (error == nullptr) return;
    KIV_T_MT::CKIVError taken(error);
    PortCall(handle, [&](ROVVantryKIVImpl& port) { port.SetKIVError(taken); });
}

// The options stay valid while the port keeps them; the caller gets no reference.
KIVInt32 KIV_CALL getColorConvertOptions(KIVContainer handle, KIVContainer* options) {
    PortCall(handle, [&](ROVVantryKIVImpl& port) {
        KIV_T_MT::KIVContainerRef held = port.GetColorConvertOptions();
        if (options) *options = held.get();
    });
    return 0;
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
KIVInt32 KIV_CALL showList(KIVContainer handle, KIVContainer list, KIVInt32 first, const KIVMatrix* second) {
    PortCall(handle, [&](ROVVantryKIVImpl& port) {
        refreshTextMakers<kivclient::FZNewTextListRows>();
        CFZTextList text(list);
        (port.*Operation)(&text, first, second);
    });
    return 0;
}

KIVInt32 KIV_CALL showNoList(KIVContainer handle, KIVContainer text, KIVInt32 first, const KIVMatrix* second) {
    PortCall(handle, [&](ROVVantryKIVImpl& port) {
        refreshTextMakers<kivclient::FZNewTextRows>();
        port.ShowNoList(CFZText(text), first, second);
    });
    return 0;
}

KIVInt32 KIV_CALL textClipNoList(KIVContainer handle, KIVContainer text, KIVInt32 first,
                                 const KIVMatrix* second) {
    PortCall(handle, [&](ROVVantryKIVImpl& port) {
        refreshTextMakers<kivclient::FZNewTextRows>();
        CFZText held(text);
        port.TextClipNoList(&held, first, second);
    });
    return 0;
}

// The out value comes first; the port second.
KIVInt32 KIV_CALL get(void** value, KIVContainer handle, KIVAtom key) {
    if (value) *value = nullptr;
    PortCall(handle, [&](ROVVantryKIVImpl& port) {
        void* answer = port.Get(key);
        if (value) *value = answer;
    });
    return 0;
}

KIVInt32 KIV_CALL fixedZero() { return 0; }

const KIVProcRegistration kRows[] = {
    {"GetPortType", "ROVPortGetPortTypeProc", getPortType},
    {"GetKIVError", "ROVPortGetKIVErrorProc", getKIVError},
    {"SetKIVError", "ROVPortSetKIVErrorProc", setKIVError},
    {"PortOptions", "ROVPortOptionsProcV3", Row<&Base::PortOptions>::answer},
    {"SetLinearizationFunction", "ROVPortSetLinearizationFunctionProc",
     Row<&Base::SetLinearizationFunction>::none},
    {"IsSpotColorPlate", "ROVPortIsSpotColorPlateProc", Row<&Base::IsSpotColorPlate>::answer},
    {"IsSpotColorCs", "ROVPortIsSpotColorCsProc", Row<&Base::IsSpotColorCs>::answer},
    {"SetTextGridSize", "ROVPortSetTextGridSizeProc", Row<&Base::SetTextGridSize>::none},
    {"SetTransfer", "ROVPortSetTransferProc", Row<&Base::SetTransfer>::none},
    {"SetFlat", "ROVPortSetFlatProc", Row<&Base::SetFlat>::none},
    {"SetSmoothness", "ROVPortSetSmoothnessProc", Row<&Base::SetSmoothness>::none},
    {"SetHalftone", "ROVPortSetHalftoneProc", Row<&Base::SetHalftone>::none},
    {"SetColorConvertOptions", "ROVPortSetColorConvertOptionsProc", Row<&Base::SetColorConvertOptions>::zero},
    {"GetColorConvertOptions", "ROVPortGetColorConvertOptionsProc", getColorConvertOptions},
    {"SetRenderIntent", "ROVPortSetRenderIntentProc", Row<&Base::SetRenderIntent>::currentError},
    {"SetOverPrintMode", "ROVPortSetOverPrintModeProc", Row<&Base::SetOverPrintMode>::currentError},
    {"SetUnderColorRemoval", "ROVPortSetUnderColorRemovalProc",
     Row<&Base::SetUnderColorRemoval>::currentError},
    {"SetBlackGeneration", "ROVPortSetBlackGenerationProc", Row<&Base::SetBlackGeneration>::currentError},
    {"NewPath", "ROVPortNewPathProc", Row<&Base::NewPath>::none},
    {"MoveTo", "ROVPortMoveToProc", Row<&Base::MoveTo>::none},
    {"RMoveTo", "ROVPortRMoveToProc", Row<&Base::RMoveTo>::none},
    {"LineTo", "ROVPortLineToProc", Row<&Base::LineTo>::none},
    {"CurveTo", "ROVPortCurveToProc", Row<&Base::CurveTo>::none},
    {"CurveToV", "ROVPortCurveToVProc", Row<&Base::CurveToV>::none},
    {"ClosePath", "ROVPortClosePathProc", Row<&Base::ClosePath>::none},
    {"Rect", "ROVPortRectProc", Row<&Base::Rect>::none},
    {"Clip", "ROVPortClipProcV2", Row<&Base::Clip>::zero},
    {"EOClip", "ROVPortEOClipProcV2", Row<&Base::EOClip>::zero},
    {"ClipPath", "ROVPortClipPathProc", Row<&Base::ClipPath>::zero},
    {"SetAlpha", "ROVPortSetAlphaProc", Row<&Base::SetAlpha>::none},
    {"SetAlphaServer", "ROVPortSetAlphaServerProcV4", Row<&Base::SetAlphaServer>::none},
    {"RemoveAlphaServer", "ROVPortRemoveAlphaServerProc", Row<&Base::RemoveAlphaServer>::none},
    {"StartTransparencyGroup", "ROVPortStartTransparencyGroupProcV2",
     Row<&Base::StartTransparencyGroup>::zero},
    {"EndTransparencyGroup", "ROVPortEndTransparencyGroupProcV2", Row<&Base::EndTransparencyGroup>::zero},
    {"SetOverPrint", "ROVPortSetOverPrintProc", Row<&Base::SetOverPrint>::none},
    {"SetBlendingMode", "ROVPortSetBlendingModeProc", Row<&Base::SetBlendingMode>::none},
    {"GSave", "ROVPortGSaveProc", Row<&Base::GSave>::none},
    {"GRestore", "ROVPortGRestoreProc", Row<&Base::GRestore>::none},
    {"Translate", "ROVPortTranslateProc", Row<&Base::Translate>::none},
    {"Scale", "ROVPortScaleProc", Row<&Base::Scale>::none},
    {"Concat", "ROVPortConcatProc", Row<&Base::Concat>::none},
    {"Rotate", "ROVPortRotateProc", Row<&Base::Rotate>::none},
    {"SetLineWidth", "ROVPortSetLineWidthProc", Row<&Base::SetLineWidth>::none},
    {"SetLineDash", "ROVPortSetLineDashProc", Row<&Base::SetLineDash>::none},
    {"SetLineCap", "ROVPortSetLineCapProc", Row<&Base::SetLineCap>::none},
    {"SetLineJoin", "ROVPortSetLineJoinProc", Row<&Base::SetLineJoin>::none},
    {"SetMiterLimit", "ROVPortSetMiterLimitProc", Row<&Base::SetMiterLimit>::none},
    {"SetStrokeAdjust", "ROVPortSetStrokeAdjustProc", Row<&Base::SetStrokeAdjust>::none},
    {"SetColorServer", "ROVPortSetColorServerProcV4", Row<&Base::SetColorServer>::none},
    {"Fill", "ROVPortFillProcV2", Row<&Base::Fill>::zero},
    {"EOFill", "ROVPortEOFillProcV2", Row<&Base::EOFill>::zero},
    {"FillPath", "ROVPortFillPathProc", Row<&Base::FillPath>::zero},
    {"Stroke", "ROVPortStrokeProcV2", Row<&Base::Stroke>::zero},
    {"StrokePath", "ROVPortStrokePathProc", Row<&Base::StrokePath>::zero},
    {"Image", "ROVPortImageProcV2", Row<&Base::Image>::zero},
    {"Show", "ROVPortShowProcV5", showList<&Base::Show>},
    {"ShowNoList", "ROVPortShowNoListProcV5", showNoList},
    {"TextClip", "ROVPortTextListClipProc", showList<&Base::TextClip>},
    {"TextClipNoList", "ROVPortTextNoListClipProc", textClipNoList},
    {"ShadingFill", "ROVPortShadingFillProcV2", Row<&Base::ShadingFill>::zero},
    {"Clone", "OXMDictionaryCloneProc", fixedZero},
    {"CopyEntries", "OXMDictionaryCopyEntriesProc", fixedZero},
    {"Get", "OXMDictionaryGetProc", get},
    {"Set", "OXMDictionarySetProc", Row<&Base::Set>::zero},
    {"BeginGroup", "ROVPortBeginGroupProc", Row<&Base::BeginGroup>::zero},
    {"EndGroup", "ROVPortEndGroupProc", Row<&Base::EndGroup>::zero},
};
static_assert(std::size(kRows) == 66);

}  // namespace

OfferedInterface PortProtocolInterface() { return {"ROVVantryInterface", kRows}; }

}  // namespace vantry
