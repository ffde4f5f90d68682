// A detached, changeable copy of a graphics state: what a capture port keeps
// when it needs a state after the drawing call has ended.
#pragma once

#include "vividoc_capture/VividocPort.h"

#include <array>
#include <vector>

namespace vividoc {

// The constructor reads a live state once; afterwards the getters answer from the fields and the
// setters replace them. GetPort is empty, so users must take everything from the snapshot and not
// from a port.
class GStateSnapshot : public VividocPort::MutableGState {
public:
    explicit GStateSnapshot(VividocPort::GState& state);
    // Written out because stroke_ holds a raw pointer to the dash values. A memberwise copy would
    // still point into the other snapshot's dash_ and dangle once that one is gone; assignment is
    // deleted, as it would raise the same problem.
    GStateSnapshot(const GStateSnapshot& other);
    GStateSnapshot& operator=(const GStateSnapshot&) = delete;

    CROVGStatePort GetPort() const override { return {}; }
    CROVPaint GetColorServer(float (*matrix)[6], KIVInt32* flags) override { return color_.get(matrix, flags); }
    CROVPaint GetAlphaServer(float (*matrix)[6], KIVInt32* flags) override { return alpha_.get(matrix, flags); }
    void GetMatrix(float (*out)[6]) override;
    CROVPath GetPath() override { return path_; }
    CROVPath GetClip() override { return clip_; }
    float GetAlpha(bool* flag) override;
    KIVInt32 GetBlendingMode() override { return blendingMode_; }
    bool GetOverPrint() override { return overPrint_; }
    void GetStrokeParams(StrokeParams* out, bool* strokeAdjust) override;
    // The caller owns the new object, and setters called on it leave this snapshot as it was.
    GState* Clone() override { return new GStateSnapshot(*this); }
    // With no port to trace to, the answer is false and the writing and dumping calls below do
    // nothing, so callers may make them without asking first.
    bool IsTracing() const override { return false; }
    void Indent() override {}
    void Outdent() override {}
    void Write(const char*, ...) override {}
    void DumpPaint(const CROVPaint*) override {}
    void DumpPath(const CROVPath*) override {}
    void DumpColorSpace(const CROVColorSpace*) override {}
    void DumpImage(const CROVImage*) override {}

    void SetColorServer(const CROVPaint* paint, const float (*matrix)[6], KIVInt32 flags) override {
        color_.set(paint, matrix, flags);
    }
    void SetAlphaServer(const CROVPaint* paint, const float (*matrix)[6], KIVInt32 flags) override {
        alpha_.set(paint, matrix, flags);
    }
    void SetMatrix(const float (*matrix)[6]) override;
    // Null clears the path. An empty path stays empty here, whereas GStateImpl takes one to mean
    // the port's current path.
    void SetPath(const CROVPath* path) override { path_ = path ? *path : CROVPath(); }
    void SetClip(const CROVPath* path) override { clip_ = path ? *path : CROVPath(); }
    void SetAlpha(float alpha, bool flag) override {
        alphaValue_ = alpha;
        alphaFlag_ = flag;
    }
    void SetBlendingMode(KIVInt32 mode) override { blendingMode_ = mode; }
    void SetOverPrint(bool overPrint) override { overPrint_ = overPrint; }
    void SetStrokeParams(const StrokeParams* params, bool strokeAdjust) override;

private:
    struct PlacedPaint {
        CROVPaint paint;
        std::array<float, 6> matrix{1, 0, 0, 1, 0, 0};
        KIVInt32 flags = 0;
        CROVPaint get(float (*out)[6], KIVInt32* outFlags) const;
        void set(const CROVPaint* given, const float (*givenMatrix)[6], KIVInt32 givenFlags);
    };
    // Points the record's dash at the snapshot's own copy of the values.
    void keepDash(const float* dash, KIVInt32 count);

    // The identity until set, in the order a, b, c, d, tx, ty: the point (5, 7) maps to 5*1 + 7*0
    // + 0 = 5 and 5*0 + 7*1 + 0 = 7.
    std::array<float, 6> matrix_{1, 0, 0, 1, 0, 0};
    PlacedPaint color_;
    PlacedPaint alpha_;
    CROVPath path_;
    CROVPath clip_;
    float alphaValue_ = 1;
    bool alphaFlag_ = false;
    KIVInt32 blendingMode_ = 0;
    bool overPrint_ = false;
    // Owns the values stroke_ points at. Resizing it may move them, so the pointer in stroke_ must
    // be set again after each change.
    std::vector<float> dash_;
    StrokeParams stroke_{1, 0, 0, 10, 0, nullptr, 0};
    bool strokeAdjust_ = false;
};

}  // namespace vividoc
