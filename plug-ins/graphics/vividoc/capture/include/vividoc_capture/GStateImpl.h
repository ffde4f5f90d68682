// The graphics state of one drawing call read live from the port it was drawn
// on. It lives for the call only; whoever needs it later keeps a Clone.
#pragma once

#include "vividoc_capture/TraceChannel.h"
#include "vividoc_capture/VividocPort.h"

namespace vividoc {

class GStateImpl : public VividocPort::GState {
public:
    // The clip and path are in user space; an empty path means the port's
    // current path, read on first request.
    GStateImpl(const CROVGStatePort& port, const CROVPath& clip, const CROVPath& path);

    CROVGStatePort GetPort() const override { return port_; }
    CROVPaint GetColorServer(float (*matrix)[6], KIVInt32* flags) override;
    CROVPaint GetAlphaServer(float (*matrix)[6], KIVInt32* flags) override;
    void GetMatrix(float (*out)[6]) override;
    CROVPath GetPath() override;
    CROVPath GetClip() override { return clip_; }
    float GetAlpha(bool* flag) override;
    KIVInt32 GetBlendingMode() override;
    bool GetOverPrint() override;
    void GetStrokeParams(StrokeParams* out, bool* strokeAdjust) override;
    GState* Clone() override;
    bool IsTracing() const override { return trace_.IsTracing(); }
    void Indent() override { trace_.Indent(); }
    void Outdent() override { trace_.Outdent(); }
    void Write(const char* format, ...) override;
    void DumpPaint(const CROVPaint* paint) override { trace_.DumpPaint(paint ? paint->get() : nullptr); }
    void DumpPath(const CROVPath* path) override { trace_.DumpPath(path ? path->get() : nullptr); }
    void DumpColorSpace(const CROVColorSpace* colorSpace) override {
        trace_.DumpColorSpace(colorSpace ? colorSpace->get() : nullptr);
    }
    void DumpImage(const CROVImage* image) override { trace_.DumpImage(image ? image->get() : nullptr); }

private:
    template <kivclient::ROVGStatePortRows::Slot Slot>
    CROVPaint server(float (*matrix)[6], KIVInt32* flags);

    CROVGStatePort port_;
    TraceChannel trace_;
    CROVPath path_;
    CROVPath clip_;
};

// The state of a shading fill: its colour paint is the shading, unplaced.
class GStateForShFill : public GStateImpl {
public:
    GStateForShFill(const CROVGStatePort& port, const CROVPath& clip, const CROVPaint& shading)
        : GStateImpl(port, clip, CROVPath()), shading_(shading) {}
    CROVPaint GetColorServer(float (*matrix)[6], KIVInt32* flags) override;

private:
    CROVPaint shading_;
};

}  // namespace vividoc
