// The host's port protocol as virtual operations with its defaults, and the
// error a port holds: a failed operation stores its error here and the host
// asks for it afterwards.
#pragma once

#include "kiv/kiv_rov.h"
#include "kivhandles/TextHandles.h"

namespace vantry {

using KIV_T_MT::CKIVError;

class ROVBasePortKIVImpl {
public:
    static constexpr KIVInt32 kUnknownPortType = 0x40000000;

    virtual ~ROVBasePortKIVImpl() = default;
    virtual KIVInt32 GetPortType() { return kUnknownPortType; }
    virtual const CKIVError& GetKIVError() { return error_; }
    virtual KIVInt32 PortOptions(KIVInt32, KIVInt32) { return 0; }
    virtual void SetLinearizationFunction(KIVInt32) {}
    virtual KIVInt32 IsSpotColorPlate(KIVInt32) { return 0; }
    virtual KIVInt32 IsSpotColorCs(KIVInt32) { return 0; }
    virtual void SetColorConvertOptions(KIVContainer) {}
    // A counted reference to the options, empty when there are none.
    virtual KIV_T_MT::KIVContainerRef GetColorConvertOptions() { return {}; }
    virtual void SetRenderIntent(KIVInt32) {}
    virtual void SetOverPrintMode(KIVInt32) {}
    virtual void SetUnderColorRemoval(KIVContainer) {}
    virtual void SetBlackGeneration(KIVContainer) {}
    virtual void SetTextGridSize(KIVInt32) {}
    virtual void SetTransfer(KIVInt32, KIVInt32, KIVInt32, KIVInt32) {}
    virtual void SetHalftone(KIVInt32) {}
    virtual void NewPath() {}
    virtual void MoveTo(float, float) {}
    virtual void RMoveTo(float, float) {}
    virtual void LineTo(float, float) {}
    virtual void CurveTo(float, float, float, float, float, float) {}
    virtual void CurveToV(float, float, float, float) {}
    virtual void ClosePath() {}
    virtual void Rect(float, float, float, float) {}
    virtual void ClipPath(KIVContainer) {}
    virtual void Clip() {}
    virtual void EOClip() {}
    virtual void StartTransparencyGroup(const float* /*bounds*/, KIVContainer /*colorSpace*/,
                                        KIVInt32 /*isolated*/, KIVInt32 /*knockout*/) {}
    virtual void EndTransparencyGroup() {}
    virtual void SetAlpha(float, KIVInt32) {}
    virtual void SetAlphaServer(KIVContainer, const KIVMatrix*, KIVInt32) {}
    virtual void RemoveAlphaServer() {}
    virtual void SetOverPrint(KIVInt32) {}
    virtual void SetBlendingMode(KIVInt32) {}
    virtual void SetFlat(float) {}
    virtual void SetSmoothness(float) {}
    virtual void GSave() {}
    virtual void GRestore() {}
    virtual void Translate(float, float) {}
    virtual void Scale(float, float) {}
    virtual void Concat(const KIVMatrix*) {}
    virtual void Rotate(float) {}
    virtual void SetLineWidth(float) {}
    virtual void SetLineDash(float, KIVInt32, const float*) {}
    virtual void SetLineCap(KIVInt32) {}
    virtual void SetLineJoin(KIVInt32) {}
    virtual void SetMiterLimit(float) {}
    virtual void SetStrokeAdjust(KIVInt32) {}
    virtual void SetColorServer(KIVContainer, const KIVMatrix*, KIVInt32) {}
    virtual void FillPath(KIVContainer) {}
    virtual void Fill() {}
    virtual void EOFill() {}
    virtual void StrokePath(KIVContainer) {}
    virtual void Stroke() {}
    virtual void Image(KIVContainer, const KIVMatrix*, KIVInt32) {}
    virtual void Show(KIV_T_MT::CFZTextList*, KIVInt32, const KIVMatrix*) {}
    // Takes over the text handle; dropping it releases the text.
    virtual void ShowNoList(KIV_T_MT::CFZText, KIVInt32, const KIVMatrix*) {}
    virtual void TextClip(KIV_T_MT::CFZTextList*, KIVInt32, const KIVMatrix*) {}
    virtual void TextClipNoList(KIV_T_MT::CFZText*, KIVInt32, const KIVMatrix*) {}
    virtual void ShadingFill(KIVContainer) {}
    // The port dictionary's entry, with the reference its addRef gave; null when absent.
    virtual void* Get(KIVAtom) { return nullptr; }
    virtual void Set(KIVAtom, void*, OXMValueAddRefProc, OXMValueReleaseProc) {}
    virtual void BeginGroup(KIVAtom, KIVContainer) {}
    virtual void EndGroup(KIVAtom) {}
    // Keeps its own reference to the error's handle.
    virtual void SetKIVError(const CKIVError& error) { error_ = error; }
    // The host's port protocol has six operations more, which no offered row
    // reaches and no port of this library serves: should anything call one, it
    // raises the host error "unsupported port operation" of "Vantry", which a
    // protocol procedure stores like any other failure.
    virtual void Reserved1() { RaiseUnsupported(); }
    virtual void Reserved2() { RaiseUnsupported(); }
    virtual void Reserved3() { RaiseUnsupported(); }
    virtual void Reserved4() { RaiseUnsupported(); }
    virtual void Reserved5() { RaiseUnsupported(); }
    virtual void Reserved6() { RaiseUnsupported(); }

    // Stores the error, then answers another reference to what is stored.
    CKIVError StoreErrorAndCopy(const CKIVError& error);
    const CKIVError& CurrentKIVError() const { return error_; }
    bool HoldsError() const { return error_.handle() != nullptr; }

private:
    [[noreturn]] static void RaiseUnsupported();

    CKIVError error_;
};

// Stores the exception being handled on the port: a CKIVError as it is, a
// std::bad_alloc as the host's core error 1, another standard exception as
// a "KSM" error with its text, anything else as "external error" of
// "Vantry". Call inside a catch block; nothing leaves it.
void StoreCurrentException(ROVBasePortKIVImpl& port) noexcept;

}  // namespace vantry
