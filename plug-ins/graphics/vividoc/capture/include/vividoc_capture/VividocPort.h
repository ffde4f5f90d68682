// The capture port: what a page drawn for export turns into. Every drawing call
// of the host's graphics manager becomes one operation here, with the graphics
// state in force for it, and the named groups that carry the document's
// structure (frames, lines, runs, tables, buttons...) become item operations.
#pragma once

#include "kiv/kiv_rov.h"
#include "lintel/IDataBase.h"
#include "lintel/TSGeometry.h"
#include "vividoc/GraphicsRefCountedObject.h"
#include "vividoc/HostHandles.h"

#include <cstdarg>
#include <cstdint>

namespace vividoc {

using KIV_NT_NMT::CKIVError;
// Width, cap, join, miter limit, dash count, dash array, phase: 28 bytes.
using StrokeParams = ROVStrokeParams;
using FloatMatrix = float[6];

class VividocPort : public GraphicsRefCountedObject {
public:
    // The graphics state of one drawing call, in user space.
    class GState {
    public:
        virtual ~GState() = default;
        virtual CROVGStatePort GetPort() const = 0;
        virtual CROVPaint GetColorServer(float (*matrix)[6], KIVInt32* flags) = 0;
        virtual CROVPaint GetAlphaServer(float (*matrix)[6], KIVInt32* flags) = 0;
        virtual void GetMatrix(float (*out)[6]) = 0;
        virtual CROVPath GetPath() = 0;
        virtual CROVPath GetClip() = 0;
        virtual float GetAlpha(bool* flag) = 0;
        virtual KIVInt32 GetBlendingMode() = 0;
        virtual bool GetOverPrint() = 0;
        virtual void GetStrokeParams(StrokeParams* out, bool* strokeAdjust) = 0;
        // A detached copy, owned by the caller.
        virtual GState* Clone() = 0;
        virtual bool IsTracing() const = 0;
        virtual void Indent() = 0;
        virtual void Outdent() = 0;
        virtual void Write(const char* format, ...) = 0;
        virtual void DumpPaint(const CROVPaint* paint) = 0;
        virtual void DumpPath(const CROVPath* path) = 0;
        virtual void DumpColorSpace(const CROVColorSpace* colorSpace) = 0;
        virtual void DumpImage(const CROVImage* image) = 0;

    protected:
        GState() = default;
        GState(const GState&) = default;
        GState& operator=(const GState&) = default;
    };

    class MutableGState : public GState {
    public:
        virtual void SetColorServer(const CROVPaint* paint, const float (*matrix)[6], KIVInt32 flags) = 0;
        virtual void SetAlphaServer(const CROVPaint* paint, const float (*matrix)[6], KIVInt32 flags) = 0;
        virtual void SetMatrix(const float (*matrix)[6]) = 0;
        virtual void SetPath(const CROVPath* path) = 0;
        virtual void SetClip(const CROVPath* path) = 0;
        virtual void SetAlpha(float alpha, bool flag) = 0;
        virtual void SetBlendingMode(KIVInt32 mode) = 0;
        virtual void SetOverPrint(bool overPrint) = 0;
        virtual void SetStrokeParams(const StrokeParams* params, bool strokeAdjust) = 0;
    };

    virtual void BeginDocument(const UIDRef* document, KIVInt32 width, KIVInt32 height, KIVInt32 pages) = 0;
    virtual KIVErr EndDocument() = 0;
    // bounds: left, top, right, bottom, rounded outwards from the page's.
    virtual KIVErr BeginPage(void* page, const KIVInt32 (*bounds)[4], GState* gs, KIVInt32 passedOn) = 0;
    virtual KIVErr EndPage(GState* gs) = 0;
    virtual KIVErr Fill(GState* gs) = 0;
    virtual KIVErr Stroke(GState* gs) = 0;
    // kind: 1 fill, 2 stroke.
    virtual KIVErr Show(KIVContainer textList, const float (*matrix)[6], KIVInt32 kind, GState* gs) = 0;
    virtual KIVErr StartTransparencyGroup(const float (*bounds)[4], CROVColorSpace* colorSpace, bool isolated,
                                          bool second, GState* gs);
    virtual KIVErr EndTransparencyGroup(GState* gs);
    virtual void GetDocumentSize(KIVInt32* width, KIVInt32* height) = 0;
    virtual void BeginGroup(const char* name, KIVContainer dictionary, GState* gs) = 0;
    virtual void EndGroup(const char* name, GState* gs) = 0;
    // Each answers a new reference the caller owns; null when no error is held.
    virtual KIVErr GetError() = 0;
    virtual KIVErr SetError(const CKIVError& error) = 0;
    virtual void Reserved15(void*, void*) {}
    virtual void BeginTextFrame(IDataBase*, UID, GState*) {}
    virtual void EndTextFrame(GState*) {}
    virtual void SetTextLineValue(std::intptr_t) {}
    virtual void BeginTextLine(bool*, const UIDRef*, bool*, KIVInt32*, KIVInt32*, KIVInt32*, void*) {}
    virtual void EndTextLine(std::intptr_t) {}
    virtual void BeginTextRun(const UIDRef*, bool*, bool*, KIVInt32*, KIVInt32*, bool*, bool*, std::intptr_t,
                              void*) {}
    virtual void EndTextRun() {}
    virtual void BeginInline(UID, const double*, const double*, const double*, const double*) {}
    virtual void EndInline() {}
    virtual void BeginTableFrame(const UIDRef*, const double*) {}
    virtual void EndTableFrame() {}
    virtual void BeginTableRow(const std::intptr_t*) {}
    virtual void EndTableRow() {}
    virtual void BeginTableCell(const TSRect*) {}
    virtual void EndTableCell() {}
    virtual void BeginTableStrokesAndFill() {}
    virtual void EndTableStrokesAndFill() {}
    virtual void BeginFootnote() {}
    virtual void EndFootnote() {}
    virtual void BeginTextSpan(bool, bool) {}
    virtual void EndTextSpan() {}
    virtual void BeginOtherGroup(const char*, KIVContainer) {}
    virtual void EndOtherGroup(const char*) {}
    virtual void BeginPlacedGraphic(std::intptr_t, GState*) {}
    virtual void EndPlacedGraphic(GState*) {}
    virtual void BeginButton(std::intptr_t, GState*) {}
    virtual void EndButton(GState*) {}
    virtual void BeginRasterImage(const UIDRef*, const CROVColorSpace*, GState*) {}
    virtual void EndRasterImage(GState*) {}
};

inline KIVErr VividocPort::StartTransparencyGroup(const float (*)[4], CROVColorSpace*, bool, bool, GState*) {
    return nullptr;
}
inline KIVErr VividocPort::EndTransparencyGroup(GState*) { return nullptr; }

}  // namespace vividoc
