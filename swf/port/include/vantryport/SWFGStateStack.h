// The drawing state of one SWF graphics port and its saved copies. The
// transformation is split in two: a user matrix that always stays conformal
// (uniform scale, rotation, reflection, translation) and a base matrix that
// carries everything else. Path points, the last point and the line width
// live between the two, so a shape drawn from the path needs only the base
// matrix to reach the page.
#pragma once

#include "kivhandles/KIVSharedBufferRef.h"
#include "kivhandles/PaintHandle.h"
#include "kivhandles/PathHandles.h"
#include "vantryport/PathSegmentBuffer.h"
#include "vantryport/PortMatrix.h"

#include <memory>
#include <vector>

namespace vantry {

// One graphics state. Copying it adds a reference to every host object it holds.
struct SWFGState {
    KIV_T_MT::CROVPath clip;  // in page coordinates; none means no clip
    KIVMatrix baseMatrix = kIdentityMatrix;
    KIVMatrix userMatrix = kIdentityMatrix;
    KIV_T_MT::CROVPaint alphaPaint;
    KIVMatrix alphaPaintMatrix = kIdentityMatrix;
    uint16_t alphaFlags = 0;
    PathSegmentBuffer path;
    KIV_T_MT::CROVPaint colorPaint;
    KIVMatrix colorPaintMatrix = kIdentityMatrix;
    // The base and user matrices as they were when the colour paint was set.
    KIVMatrix colorMatrices[2] = {};
    uint16_t colorFlags = 0;
    KIV_T_MT::KIVContainerRef underColorRemoval;
    KIV_T_MT::KIVContainerRef blackGeneration;
    float lastX = 0;
    float lastY = 0;
    bool afterMoveTo = false;
    bool zeroLengthAfterMoveTo = false;
    bool endsWithCurve = false;
    bool curveBeforeMove = false;
    KIVInt32 segmentCount = 0;
    bool noCurveToV = true;
    float lineWidth = 1.0f;
    float dashPhase = 0;
    KIVInt32 dashCount = 0;
    KIV_T_MT::KIVSharedBufferRef dash;
    KIVInt32 lineCap = 0;
    KIVInt32 lineJoin = 0;
    float miterLimit = 32767.0f;
    float alpha = 1.0f;
};

class SWFGStateStack {
public:
    SWFGStateStack();

    void GSave();
    // The first state stays: a restore without a save does nothing.
    void GRestore();
    KIVInt32 Level() const { return static_cast<KIVInt32>(states_.size()); }
    SWFGState& current() { return *states_.back(); }
    const SWFGState& current() const { return *states_.back(); }

    KIVMatrix GetMatrix() const;
    void SetMatrix(const KIVMatrix& m);
    void SetMatrices(const KIVMatrix& base, const KIVMatrix& user);
    void Translate(float tx, float ty);
    void Scale(float sx, float sy);
    void Rotate(float degrees);
    void Concat(const KIVMatrix& t);

    void NewPath();
    void MoveTo(float x, float y);
    void LineTo(float x, float y);
    void CurveTo(float x1, float y1, float x2, float y2, float x3, float y3);
    void CurveToV(float x2, float y2, float x3, float y3);
    void ClosePath();
    // The path as a new host path with the non-zero or the even-odd rule.
    KIV_T_MT::CROVPath GetHostPath(bool evenOdd) const;

    // Paints with their matrices (identity for null); only bit 0 of the flags counts.
    void SetColorServer(KIVContainer paint, const KIVMatrix* matrix, KIVInt32 flags);
    void SetAlphaServer(KIVContainer paint, const KIVMatrix* matrix, KIVInt32 flags);

    void InitClip() { current().clip = {}; }
    // Takes over the path's reference; intersected with a clip already there.
    void SetClip(KIV_T_MT::CROVPath path);
    void SetLineDash(float phase, KIVInt32 count, const float* lengths);

    bool HasCurves() const { return current().endsWithCurve || current().curveBeforeMove; }

private:
    void concat(const KIVMatrix& t, bool splitAllowed);
    // Everything into the base matrix, the user matrix left a uniform scale.
    void fold(const KIVMatrix& t);
    void appendLine(float x, float y);
    void appendCurve(float x1, float y1, float x2, float y2, float x3, float y3, bool controlsOnChord);
    static void requirePoint(const SWFGState& state);

    std::vector<std::unique_ptr<SWFGState>> states_;
};

}  // namespace vantry
