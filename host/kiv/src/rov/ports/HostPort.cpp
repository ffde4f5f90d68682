/*
 * Keeps a port's stack of graphics states and turns drawing calls into device-space paths that a
 * derived port paints through fill. Points are mapped by the matrix in force when they are added,
 * so later matrix changes leave the path alone. Strokes, text and shadings are all reduced to a
 * path and handed to fill, which clears the current path; code that needs the path afterwards
 * saves it first. Failures do not stop a caller: the first one is held on the port, outside the
 * state stack, until someone asks for it.
 */
#include "HostPort.h"

#include "core/Containers.h"
#include "core/Errors.h"
#include "core/HostLog.h"
#include "fz/TextLists.h"
#include "fz/Texts.h"
#include "plugin/PlugInServices.h"
#include "rov/PathStroke.h"
#include "rov/RovObjects.h"

#include <cmath>

namespace kivhost {

HeldObject::HeldObject(KIVContainer object) : object_(object ? retainContainer(object) : nullptr) {}
HeldObject::HeldObject(const HeldObject& other) : HeldObject(other.object_) {}
HeldObject& HeldObject::operator=(const HeldObject& other) {
    if (this != &other) {
        KIVContainer previous = object_;
        // The new object is retained before the old one is dropped, so an object kept alive only
        // through the old one, or the same object held twice, survives the change.
        object_ = other.object_ ? retainContainer(other.object_) : nullptr;
        if (previous) dropContainer(previous);
    }
    return *this;
}
HeldObject::~HeldObject() {
    if (object_) dropContainer(object_);
}

// Points are row vectors, so order matters. Scaling by 2 and then moving by 10 in x gives {2, 0,
// 0, 2, 10, 0} and sends (1, 1) to (12, 2); the other order gives tx 20 and sends it to (22, 2).
KIVMatrix concatenated(const KIVMatrix& a, const KIVMatrix& b) {
    return {a.a * b.a + a.b * b.c, a.a * b.b + a.b * b.d,          a.c * b.a + a.d * b.c,
            a.c * b.b + a.d * b.d, a.tx * b.a + a.ty * b.c + b.tx, a.tx * b.b + a.ty * b.d + b.ty};
}

bool inverted(const KIVMatrix& m, KIVMatrix& out) {
    // Computed in double, since the difference of two close float products would lose most of its
    // digits. For {2, 0, 0, 4, 10, 8} it is 8, and the inverse is {0.5, 0, 0, 0.25, -5, -2}.
    const double determinant = double(m.a) * m.d - double(m.b) * m.c;
    if (determinant == 0 || !std::isfinite(determinant)) {
        out = {1, 0, 0, 1, 0, 0};
        return false;
    }
    const double a = m.d / determinant, b = -m.b / determinant, c = -m.c / determinant, d = m.a / determinant;
    out = {
        float(a), float(b), float(c), float(d), float(-(m.tx * a + m.ty * c)), float(-(m.tx * b + m.ty * d))};
    return true;
}

// One state is there from the start and grestore never removes it, so state() has a back element
// to answer.
HostPort::HostPort() : states_(1) {}

HostPort::~HostPort() { errorRelease(error_); }

KIVErr HostPort::error() const {
    if (error_) errorAddRef(error_);
    return error_;
}

void HostPort::setError(KIVErr error) {
    // Null does not clear a held error; it leaves it in place.
    if (error == nullptr) return;
    errorRelease(error_);
    error_ = error;
}

// Takes over the reference either way: a later error is released, so the first cause is the one
// reported.
void HostPort::fail(KIVErr error) {
    if (error_ == nullptr)
        error_ = error;
    else
        errorRelease(error);
}

// Adds one op and one point together, which keeps points twice as long as ops. With matrix {2, 0,
// 0, 2, 10, 0} the point (3, 4) is stored as (16, 8).
void HostPort::add(KIVInt32 op, float x, float y) {
    const KIVMatrix& m = state().matrix;
    PathData& path = state().path;
    path.points.push_back(m.a * x + m.c * y + m.tx);
    path.points.push_back(m.b * x + m.d * y + m.ty);
    path.ops.push_back(op);
}

void HostPort::curveTo(float x1, float y1, float x2, float y2, float x3, float y3) {
    // A curve continues a sub-path; without a current point it starts at its first control.
    if (state().path.ops.empty()) moveTo(x1, y1);
    add(kROVPathCurve, x1, y1);
    add(kROVPathCurve, x2, y2);
    add(kROVPathCurve, x3, y3);
}

// Looks back for the latest move and repeats its point, already in device space, under the close
// op. A path without a move gets no close at all.
void HostPort::closePath() {
    PathData& path = state().path;
    // The close point is the sub-path's start.
    for (size_t i = path.ops.size(); i-- > 0;) {
        if (path.ops[i] != kROVPathMove) continue;
        const float x = path.points[2 * i], y = path.points[2 * i + 1];
        path.points.insert(path.points.end(), {x, y});
        path.ops.push_back(kROVPathClose);
        return;
    }
}

// Adds a sub-path to the current path without clearing it. The corners are mapped one by one, so a
// rotated matrix gives a rotated box.
void HostPort::rect(float x0, float y0, float x1, float y1) {
    moveTo(x0, y0);
    lineTo(x1, y0);
    lineTo(x1, y1);
    lineTo(x0, y1);
    closePath();
}

void HostPort::clip(bool evenOdd) {
    PathData clip = state().path;
    clip.flags = evenOdd ? kROVPathEvenOdd : 0;
    state().clips.push_back(std::move(clip));
}

bool HostPort::devicePath(KIVContainer path, const char* procedure, PathData& out) {
    PathData user;
    if (!pathDataOf(path, user, procedure)) {
        fail(hostError(HostErrorCode::InvalidContainer, procedure));
        return false;
    }
    out = transformed(user, &state().matrix);
    out.flags = user.flags;
    return true;
}

void HostPort::clipPath(KIVContainer path) {
    PathData clip;
    if (devicePath(path, "ROVPortClipPathProc", clip)) state().clips.push_back(std::move(clip));
}

void HostPort::setPaint(PortPaint& slot, KIVContainer paint, const KIVMatrix* matrix, KIVInt32 flags) {
    slot.paint = HeldObject(paint);
    slot.given = matrix ? *matrix : KIVMatrix{1, 0, 0, 1, 0, 0};
    // Fixed against the matrix of this moment, so the paint stays put when the matrix changes
    // later. A null paint empties the slot.
    slot.toDevice = concatenated(slot.given, state().matrix);
    slot.flags = flags;
}

bool HostPort::playsEPSClient(const PathData& path, bool evenOdd) {
    PaintView view;
    if (!describePaint(state().color.paint.get(), view, "ROVPortFillProcV2") || view.client == nullptr)
        return false;
    // The client is held while it plays: what it draws may change the port's paints.
    const HeldObject client(view.client);
    const int before = level();
    gsave();
    // The path is already in device space, so it becomes the clip before the matrix is changed for
    // the client.
    state().path = path;
    clip(evenOdd);
    newPath();
    // Reads the paint's map, so it has to come before the colour is reset. The reset keeps the
    // client's own fills from playing the same client again.
    state().matrix = concatenated(view.matrix, state().color.toDevice);
    state().color = PortPaint{};
    KIVErr error = playEPSClient(client.get(), self_);
    // States the client left open go with the fill's own.
    while (level() > before) grestore();
    if (error) fail(error);
    return true;
}

void HostPort::fillPath(KIVContainer path) {
    PathData device;
    if (!devicePath(path, "ROVPortFillPathProc", device)) return;
    state().path = device;
    fill((device.flags & kROVPathEvenOdd) != 0);
}

void HostPort::stroke() {
    // Stroked in user space, so a skewed or scaled matrix shapes the pen as it does the path.
    KIVMatrix toUser;
    inverted(state().matrix, toUser);
    // The path is kept in device space and must go back first. Under scale(2, 1) with line width
    // 1, a vertical line comes out 2 device units wide and a horizontal one 1.
    const PathData user = transformed(state().path, &toUser);
    const PortState& s = state();
    const ROVStrokeParams params{s.lineWidth,   s.lineCap,  s.lineJoin, s.miterLimit, KIVInt32(s.dash.size()),
                                 s.dash.data(), s.dashPhase};
    const auto outline = strokeOutline(user, params, 2.0f);
    if (!outline) {
        fail(hostError(HostErrorCode::InvalidArgument, "ROVPortStrokeProcV2"));
        return;
    }
    state().path = transformed(*outline, &state().matrix);
    fill(false);
}

void HostPort::strokePath(KIVContainer path) {
    PathData device;
    if (!devicePath(path, "ROVPortStrokePathProc", device)) return;
    state().path = device;
    stroke();
}

void HostPort::shadingFill(KIVContainer shading) {
    // The shading covers the clip: the clip's bounds stand as the path.
    gsave();
    // Set while the caller's matrix is still in force, because setPaint takes the shading's map
    // from it; the identity that follows is for the box, which is in device units.
    setColorServer(shading, nullptr, 0);
    state().matrix = {1, 0, 0, 1, 0, 0};
    // Starts with its minimum above its maximum, meaning empty. If no clip widens it, the test
    // below still sees 1 > -1 and takes a very large square instead.
    float box[4] = {1, 1, -1, -1};
    for (const PathData& clip : state().clips) unitedBounds(clip, nullptr, box);
    newPath();
    constexpr float kEverywhere = 1e6f;
    if (box[0] > box[2]) box[0] = box[1] = -kEverywhere, box[2] = box[3] = kEverywhere;
    rect(box[0], box[1], box[2], box[3]);
    fill(false);
    grestore();
}

void HostPort::ignored(const std::string& what) { reportLine("host port: ignored " + what); }

void HostPort::show(KIVContainer textList, KIVInt32 flags, const KIVMatrix* matrix) {
    static const char* procedure = "ROVPortShowProcV5";
    std::vector<KIVContainer> texts;
    PathData user;
    if (!textsOfList(textList, texts, procedure))
        return fail(hostError(HostErrorCode::InvalidContainer, procedure));
    // Painting waits until all the texts have given outlines, so one failure leaves the whole list
    // unpainted.
    for (KIVContainer text : texts)
        if (!textOutline(text, user, procedure))
            return fail(hostError(HostErrorCode::InvalidArgument, procedure));
    paintText(user, flags, matrix);
}

void HostPort::showText(KIVContainer text, KIVInt32 flags, const KIVMatrix* matrix) {
    static const char* procedure = "ROVPortShowNoListProcV5";
    PathData user;
    if (!textOutline(text, user, procedure))
        return fail(hostError(HostErrorCode::InvalidArgument, procedure));
    paintText(user, flags, matrix);
}

void HostPort::paintText(const PathData& user, KIVInt32 flags, const KIVMatrix* matrix) {
    const KIVMatrix toDevice = matrix ? concatenated(*matrix, state().matrix) : state().matrix;
    PathData device = transformed(user, &toDevice);
    device.flags = 0;
    // Clipping wins over the fill and stroke bits, which are then not looked at. An outline
    // without ops joins the clips too, as the test for emptiness comes later.
    if (flags & kROVShowClip) {
        state().clips.push_back(std::move(device));
        return;
    }
    if (device.ops.empty() || !(flags & (kROVShowFill | kROVShowStroke))) return;
    // Fill and stroke use up the current path, so the caller's is set aside and put back at the
    // end.
    const PathData kept = state().path;
    if (flags & kROVShowFill) {
        state().path = device;
        fill(false);
    }
    if (flags & kROVShowStroke) {
        // The pen is shaped by the text's matrix as the glyphs are.
        gsave();
        // The outline already includes this matrix; stroke undoes the state's matrix to shape the
        // pen, so the state must hold the same one.
        if (matrix) concat(*matrix);
        state().path = device;
        stroke();
        grestore();
    }
    state().path = kept;
}

}  // namespace kivhost
