// The host's port base: the graphics-state core every port of the stand-in
// shares (matrix, device-space path, clip, paints, line state, alpha) and the
// error a port holds. Ports derive and paint; the protocol rows reach them
// through the container's instance (PortRows.cpp).
#pragma once

#include "kiv/kiv_rov.h"
#include "rov/PathGeometry.h"

#include <functional>
#include <string>
#include <vector>

namespace kivhost {

// A drawing or state call a port took, to be made again on another port (PortReplay.h).
class PortReplay;
using KeptCall = std::function<void(PortReplay&)>;

constexpr const char* kHostPortSignature = "ROVHostPort";

// A counted reference the port keeps on a host object.
class HeldObject {
public:
    HeldObject() = default;
    explicit HeldObject(KIVContainer object);
    HeldObject(const HeldObject& other);
    HeldObject& operator=(const HeldObject& other);
    ~HeldObject();
    KIVContainer get() const { return object_; }

private:
    KIVContainer object_ = nullptr;
};

// A paint with the map from its own space to device space, fixed when it was set.
struct PortPaint {
    HeldObject paint;
    KIVMatrix given{1, 0, 0, 1, 0, 0};  // the matrix it was set with
    KIVMatrix toDevice{1, 0, 0, 1, 0, 0};
    KIVInt32 flags = 0;
};

struct PortState {
    KIVMatrix matrix{1, 0, 0, 1, 0, 0};
    PathData path;                // device space
    std::vector<PathData> clips;  // device space, each with its rule; all apply
    PortPaint color;
    PortPaint alpha;
    float constantAlpha = 1;
    float lineWidth = 1;
    KIVInt32 lineCap = 0;
    KIVInt32 lineJoin = 0;
    float miterLimit = 10;
    std::vector<float> dash;
    float dashPhase = 0;
    bool overPrint = false;
    // Kept for the state's readers; the stand-in draws the same whatever they are.
    KIVInt32 blendingMode = 0;
    KIVInt32 renderIntent = 0;
    bool renderIntentSet = false;
    KIVInt32 overPrintMode = 0;
    bool overPrintModeSet = false;
    HeldObject colorConvertOptions;
};

// a then b: the point goes through a first.
KIVMatrix concatenated(const KIVMatrix& a, const KIVMatrix& b);
// False (and the identity) when the matrix cannot be inverted.
bool inverted(const KIVMatrix& m, KIVMatrix& out);

class HostPort {
public:
    virtual ~HostPort();
    virtual KIVInt32 portType() const = 0;

    // The held error with a new reference, or null.
    KIVErr error() const;
    // Takes over the reference; the error replaces any held one.
    void setError(KIVErr error);
    // Holds a new error of the stand-in unless the port already holds one.
    void fail(KIVErr error);
    bool holdsError() const { return error_ != nullptr; }

    PortState& state() { return states_.back(); }
    int level() const { return static_cast<int>(states_.size()); }
    void gsave() { states_.push_back(states_.back()); }
    // The bottom state stays.
    void grestore() {
        if (states_.size() > 1) states_.pop_back();
    }
    void concat(const KIVMatrix& m) { state().matrix = concatenated(m, state().matrix); }

    void newPath() { state().path = PathData{}; }
    void moveTo(float x, float y) { add(kROVPathMove, x, y); }
    void lineTo(float x, float y) { add(kROVPathLine, x, y); }
    void curveTo(float x1, float y1, float x2, float y2, float x3, float y3);
    void closePath();
    void rect(float x0, float y0, float x1, float y1);
    // The current path joins the clip; the path stays.
    void clip(bool evenOdd);
    // A host path (user space) joins the clip.
    void clipPath(KIVContainer path);
    void initClip() { state().clips.clear(); }

    // The rows' own shapes of the operations above and of the state's setters.
    void nonZeroClip() { clip(false); }
    void evenOddClip() { clip(true); }
    void concatGiven(const KIVMatrix* m) {
        if (m) concat(*m);
    }
    void translate(float x, float y) { concat({1, 0, 0, 1, x, y}); }
    void scale(float x, float y) { concat({x, 0, 0, y, 0, 0}); }
    void setAlpha(float alpha, KIVInt32) { state().constantAlpha = alpha; }
    void removeAlphaServer() { setAlphaServer(nullptr, nullptr, 0); }
    void setLineWidth(float width) { state().lineWidth = width; }
    void setLineCap(KIVInt32 cap) { state().lineCap = cap; }
    void setLineJoin(KIVInt32 join) { state().lineJoin = join; }
    void setMiterLimit(float limit) { state().miterLimit = limit; }
    void setLineDash(float phase, KIVInt32 count, const float* dash) {
        state().dash.assign(dash, dash + (dash && count > 0 ? count : 0));
        state().dashPhase = phase;
    }
    void nonZeroFill() { fill(false); }
    void evenOddFill() { fill(true); }
    void setBlendingMode(KIVInt32 mode) {
        state().blendingMode = mode;
        ignored("a blend mode");
    }
    void setRenderIntent(KIVInt32 intent) {
        state().renderIntent = intent;
        state().renderIntentSet = true;
    }
    void setOverPrintMode(KIVInt32 mode) {
        state().overPrintMode = mode;
        state().overPrintModeSet = true;
    }
    void setColorConvertOptions(KIVContainer options) { state().colorConvertOptions = HeldObject(options); }
    // Kept for the state's readers; the stand-in draws the same either way.
    void setOverPrint(KIVInt32 overPrint) { state().overPrint = overPrint != 0; }
    void portOptions(KIVInt32, KIVInt32) { ignored("port options"); }
    void setStrokeAdjust(KIVInt32) { ignored("stroke adjustment"); }
    void setEntry(KIVAtom, void*, OXMValueAddRefProc, OXMValueReleaseProc) {
        ignored("a port dictionary entry");
    }
    void beginGroup(KIVAtom, KIVContainer) { ignored("a group"); }
    void endGroup(KIVAtom) { ignored("a group's end"); }

    void setColorServer(KIVContainer paint, const KIVMatrix* matrix, KIVInt32 flags) {
        setPaint(state().color, paint, matrix, flags);
    }
    void setAlphaServer(KIVContainer paint, const KIVMatrix* matrix, KIVInt32 flags) {
        setPaint(state().alpha, paint, matrix, flags);
    }

    // Painting. Fill paints the current path and clears it.
    virtual void fill(bool evenOdd) = 0;
    // The host path (user space) becomes the current path and is filled by its own rule.
    void fillPath(KIVContainer path);
    // The stroke outline of the current path, filled with the colour paint.
    void stroke();
    void strokePath(KIVContainer path);
    virtual void image(KIVContainer image, const KIVMatrix* matrix, KIVInt32 flags) = 0;
    // Text as its glyph outlines, the matrix (when given) concatenated for the
    // call: filled and stroked as flags bits 0 and 1 say, or added to the clip
    // (bit 2), which stays. The current path is left as it was.
    void show(KIVContainer textList, KIVInt32 flags, const KIVMatrix* matrix);
    void showText(KIVContainer text, KIVInt32 flags, const KIVMatrix* matrix);
    void textClip(KIVContainer textList, KIVInt32 flags, const KIVMatrix* matrix) {
        show(textList, flags | kROVShowClip, matrix);
    }
    void textClipText(KIVContainer text, KIVInt32 flags, const KIVMatrix* matrix) {
        showText(text, flags | kROVShowClip, matrix);
    }
    virtual void shadingFill(KIVContainer shading);
    // What the port ignores (blend modes, groups): logged, not drawn.
    void ignored(const std::string& what);

    // Ports that keep a call log answer true and take one line per call.
    virtual bool records() const { return false; }
    virtual void record(const std::string& line) { (void)line; }
    // A host object as a call log names it; only recording ports are asked.
    virtual std::string describe(KIVContainer object) { return object ? "object" : "null"; }
    // Ports that keep what is drawn into them answer true and take each
    // drawing or state call they ran, to make it again on another port.
    virtual bool keepsCalls() const { return false; }
    virtual void keep(KeptCall call) { (void)call; }

    // The container over the port (set when it is wrapped, not counted), which
    // clients that draw into the port are handed.
    KIVContainer self() const { return self_; }
    void setSelf(KIVContainer container) { self_ = container; }

protected:
    HostPort();
    // When the colour paint is an EPS paint: its client plays into this port,
    // clipped to the device path, in the paint's space, and true is answered
    // (an error the client answers is held). False for any other paint.
    bool playsEPSClient(const PathData& path, bool evenOdd);
    // The host path as device-space data, or false (the port then holds the error).
    bool devicePath(KIVContainer path, const char* procedure, PathData& out);

private:
    void add(KIVInt32 op, float x, float y);
    void paintText(const PathData& user, KIVInt32 flags, const KIVMatrix* matrix);
    void setPaint(PortPaint& slot, KIVContainer paint, const KIVMatrix* matrix, KIVInt32 flags);

    std::vector<PortState> states_;
    KIVErr error_ = nullptr;
    KIVContainer self_ = nullptr;
};

// The port behind a live port container, else null (logged).
HostPort* hostPortOf(KIVContainer container, const char* procedure);
// A container [new] over the port, which it owns; an interface of the port's
// own kind, when given, is stacked over the protocol's.
KIVContainer wrapHostPort(HostPort* port, const char* ownInterface = nullptr);

void registerPortInterfaces();
// "ROVGStatePortInterface" of the host's ports (GStateRows.cpp).
void registerGStatePortInterface();

}  // namespace kivhost
