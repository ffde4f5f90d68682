/*
 * Lays a set of drawing procedures over a host graphics state port, so that what is drawn there
 * reaches a VividocPort. A procedure finds the instance attached to the container by name, and
 * runs its body behind a guard that turns exceptions into stored errors. Painting, text and group
 * calls hand the capture port a short-lived state made of the host's settings, the clip kept here
 * and a path. GSave and GRestore move the clip stack and the port beneath together. A separate
 * page object looks up the page rows and ends the page when it is destroyed.
 */
#include "vividoc_capture/VividocROVPort.h"

#include "vividoc/HostObjects.h"
#include "vividoc/NamedInstance.h"
#include "vividoc/OfferedInterfaces.h"
#include "vividoc/PortErrors.h"
#include "vividoc_capture/CapturePaths.h"
#include "vividoc_capture/GStateImpl.h"
#include "vividoc_capture/InvertedImage.h"
#include "vividoc_capture/PortInstances.h"
#include "vividoc_capture/TraceChannel.h"
#include "vividoc_helpers/TextListGeometry.h"

#include "kiv/kiv_rov.h"

#include <cmath>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace vividoc {
namespace {

using Errors = kivclient::ErrorProcs<kivclient::SingleThreadedPlugIn>;
using Containers = kivclient::KIVContainerRows;
using PortRows = kivclient::ROVPortRows;
using GStateRows = kivclient::ROVGStatePortRows;

// Turns an error answer into an exception. Inside a port procedure Guarded catches it and turns it
// back into an answer; in the VividocPageProcs constructor it goes on to the caller.
void Check(KIVErr error) {
    if (error) KIV_NT_NMT::RaiseKIVError(error);
}

// What the port keeps beside the host's graphics state: the capture port, the
// clip in device space (one entry per GSave level, the first empty) and the
// procedures of the port beneath it, found on first use.
struct CapturePortInstance {
    KIVContainer container = nullptr;  // not counted: the instance lives as long as it
    GraphicsSmartPtr<VividocPort> capture;
    std::vector<CROVPath> clips{CROVPath()};
    ParentProcs parents{kVividocROVPortName};

    CROVGStatePort state() const { return CROVGStatePort(container); }

    // The current clip in user space, or empty.
    CROVPath UserClip(const CROVGStatePort& port) const {
        const CROVPath& clip = clips.back();
        // The clip is kept in device space, so a matrix changed after clipping does not move it.
        // It is brought into user space with the matrix in force at the painting call, the space
        // in which the path is handed over too. An empty entry stands for no clip, not for a clip
        // that hides everything.
        return clip.empty() ? CROVPath() : InverseTransformPath(clip, GetGStateMatrix(port));
    }

    template <PortRows::Slot Slot>
    kiv::ProcAt<PortRows, Slot> Parent() {
        // The answer can be null when the port beneath has no such procedure, so callers test it
        // before the call.
        return parents.Get<Slot>(container);
    }

    // The path becomes the clip, or is cut out of it.
    void Clip(const CROVPath& devicePath) {
        const TraceChannel trace(container);
        if (trace.IsTracing()) {
            trace.Write("%% Vividoc: clip path (device space)");
            trace.Indent();
            trace.DumpPath(devicePath.get());
            trace.Outdent();
        }
        // Only the last entry changes, so the matching GRestore brings the outer clip back. The
        // first clip of an unclipped level is taken as it is and later ones are intersected: a
        // square from 0 to 100 followed by one from 50 to 150 leaves 50 to 100.
        CROVPath& clip = clips.back();
        clip = clip.empty() ? devicePath : OptimizePath(IntersectPaths(clip, devicePath));
    }
};

// Null when the container carries no instance under this name; callers test for that before they
// use it.
CapturePortInstance* InstanceOf(KIVContainer port) {
    return static_cast<CapturePortInstance*>(KIVGetNamedInstance(kVividocROVPortName, port));
}

// The failure stored on the capture port and answered as its error; without
// one the caller gets the error itself.
KIVErr StoreFailure(KIVContainer port, KIVErr failure) {
    CapturePortInstance* self = nullptr;
    // The lookup may throw too, and this runs inside the handlers of a noexcept function, where an
    // escaping exception would end the process. A failed lookup therefore counts as no instance.
    try {
        self = InstanceOf(port);
    } catch (...) {
    }
    if (self == nullptr || !self->capture) return failure;
    const CKIVError error(failure);
    return self->capture->SetError(error);
}

// Runs a procedure's body so that nothing it throws unwinds into the host.
template <typename Body>
KIVErr Guarded(KIVContainer port, Body body) noexcept {
    try {
        CapturePortInstance* self = InstanceOf(port);
        // A container without an instance or a capture port is left alone: the call does nothing
        // and answers no error.
        if (self == nullptr || !self->capture) return nullptr;
        return body(*self);
    } catch (const std::exception& failure) {
        return StoreFailure(port, KIV_NT_NMT::KIVErrorFromException(failure));
    } catch (...) {
        return StoreFailure(port, Errors::newError("unknown error", "BvD"));
    }
}

// Drawing procedures first answer the error the capture port holds, drawing nothing.
template <typename Body>
KIVErr Drawing(KIVContainer port, Body body) noexcept {
    // Procedures that must run even while an error is held, such as GSave, GRestore and the page
    // calls, use Guarded directly. If they were skipped here, the clip stack would no longer match
    // the host's nesting.
    return Guarded(port, [&](CapturePortInstance& self) -> KIVErr {
        if (KIVErr held = self.capture->GetError()) return held;
        return body(self);
    });
}

KIVErr KIV_CALL GetKIVErrorProc(KIVContainer port) {
    return Guarded(port, [](CapturePortInstance& self) { return self.capture->GetError(); });
}

void KIV_CALL SetKIVErrorProc(KIVContainer port, KIVErr error) {
    // The wrapper takes the error over for the length of the call. The row returns nothing, so
    // whatever SetError answers is released at once.
    CKIVError taken(error);
    Errors::release(Guarded(port, [&](CapturePortInstance& self) { return self.capture->SetError(taken); }));
}

KIVErr ClipCurrentPath(KIVContainer port, bool evenOdd) {
    return Drawing(port, [&](CapturePortInstance& self) -> KIVErr {
        // The current path comes back in device space already, so it goes to Clip without the
        // matrix. ClipPathProc gets its path in user space and has to transform it first.
        self.Clip(GetCurrentDevicePath(self.state(), evenOdd));
        return nullptr;
    });
}

KIVErr KIV_CALL ClipProc(KIVContainer port) { return ClipCurrentPath(port, false); }
KIVErr KIV_CALL EOClipProc(KIVContainer port) { return ClipCurrentPath(port, true); }

KIVErr KIV_CALL ClipPathProc(KIVContainer port, KIVContainer path) {
    return Drawing(port, [&](CapturePortInstance& self) -> KIVErr {
        self.Clip(TransformPath(CROVPath(path), GetGStateMatrix(self.state())));
        return nullptr;
    });
}

// The capture port's operation with the state of the call over the path.
template <typename Operation>
KIVErr WithState(CapturePortInstance& self, const CROVPath& path, Operation operation) {
    // The state object lives on the stack, so the pointer an operation passes to the capture port
    // is good only until that operation returns. Calls that have no path of their own pass an
    // empty one.
    const CROVGStatePort port = self.state();
    GStateImpl gs(port, self.UserClip(port), path);
    return operation(gs);
}

// The current path, in user space, as the state's path.
KIVErr PaintCurrentPath(KIVContainer port, bool evenOdd, bool stroke) {
    return Drawing(port, [&](CapturePortInstance& self) {
        const CROVGStatePort state = self.state();
        // The device path is taken back through the current matrix, so that path and clip are both
        // in user space. Under a matrix that doubles both axes, the device point (200, 100) is
        // handed over as (100, 50).
        const CROVPath path = InverseTransformPath(GetCurrentDevicePath(state, evenOdd), GetGStateMatrix(state));
        return WithState(self, path, [&](GStateImpl& gs) {
            return stroke ? self.capture->Stroke(&gs) : self.capture->Fill(&gs);
        });
    });
}

KIVErr KIV_CALL FillProc(KIVContainer port) { return PaintCurrentPath(port, false, false); }
KIVErr KIV_CALL EOFillProc(KIVContainer port) { return PaintCurrentPath(port, true, false); }
KIVErr KIV_CALL StrokeProc(KIVContainer port) { return PaintCurrentPath(port, false, true); }

KIVErr KIV_CALL FillPathProc(KIVContainer port, KIVContainer path) {
    return Drawing(port, [&](CapturePortInstance& self) {
        // An explicit path is in user space already and is passed on unchanged, unlike the current
        // path in PaintCurrentPath.
        return WithState(self, CROVPath(path), [&](GStateImpl& gs) { return self.capture->Fill(&gs); });
    });
}

KIVErr KIV_CALL StrokePathProc(KIVContainer port, KIVContainer path) {
    return Drawing(port, [&](CapturePortInstance& self) {
        return WithState(self, CROVPath(path), [&](GStateImpl& gs) { return self.capture->Stroke(&gs); });
    });
}

// The graphics manager passes the kind before the matrix; the capture port takes them the other way round.
KIVErr ShowList(CapturePortInstance& self, KIVContainer list, KIVInt32 kind, const KIVMatrix* matrix) {
    float values[6];
    // A null matrix is passed on as null, not as an identity, and the array is then left unfilled
    // and unread.
    if (matrix) {
        const float given[6] = {matrix->a, matrix->b, matrix->c, matrix->d, matrix->tx, matrix->ty};
        std::copy(given, given + 6, values);
    }
    return WithState(self, CROVPath(), [&](GStateImpl& gs) {
        return self.capture->Show(list, matrix ? &values : nullptr, kind, &gs);
    });
}

KIVErr KIV_CALL ShowProc(KIVContainer port, KIVContainer list, KIVInt32 kind, const KIVMatrix* matrix) {
    return Drawing(port, [&](CapturePortInstance& self) { return ShowList(self, list, kind, matrix); });
}

KIVErr KIV_CALL ShowNoListProc(KIVContainer port, KIVContainer text, KIVInt32 kind, const KIVMatrix* matrix) {
    return Drawing(port, [&](CapturePortInstance& self) {
        // The single text is wrapped in a list so that both forms share ShowList. The local handle
        // keeps that list alive until the capture port has answered.
        const CFZTextList list = NewFZTextList(CFZText(text));
        return ShowList(self, list.get(), kind, matrix);
    });
}

// The glyph outlines clip, or, for text clipped as it is stroked, the ink of
// their stroke with the port's line settings, made in user space where those
// settings hold.
KIVErr ClipText(CapturePortInstance& self, const CFZTextList& list, KIVInt32 kind, const KIVMatrix* matrix) {
    CROVPath outline;
    // Text that yields no outline leaves the clip as it was and reports no error.
    if (list.empty() || !TextListToPath(list, matrix, false, outline)) return nullptr;
    const CROVGStatePort state = self.state();
    // The stroke is made before the transform so that the matrix also scales the line width. With
    // a width of 2 and a matrix that triples x alone, upright strokes come out 6 wide and level
    // ones 2 high.
    if (kind & kROVShowStroke) outline = StrokeOutline(outline, GetGStateStrokeParams(state));
    self.Clip(TransformPath(outline, GetGStateMatrix(state)));
    return nullptr;
}

KIVErr KIV_CALL TextClipProc(KIVContainer port, KIVContainer list, KIVInt32 kind, const KIVMatrix* matrix) {
    return Drawing(
        port, [&](CapturePortInstance& self) { return ClipText(self, CFZTextList(list), kind, matrix); });
}

KIVErr KIV_CALL TextClipNoListProc(KIVContainer port, KIVContainer text, KIVInt32 kind,
                                   const KIVMatrix* matrix) {
    return Drawing(port, [&](CapturePortInstance& self) {
        return ClipText(self, NewFZTextList(CFZText(text)), kind, matrix);
    });
}

KIVErr KIV_CALL ShadingFillProc(KIVContainer port, KIVContainer shading) {
    return Drawing(port, [&](CapturePortInstance& self) {
        const CROVGStatePort state = self.state();
        // A shading fill has no path, since it paints the whole current clip. The state therefore
        // carries the clip and a paint made from the shading.
        GStateForShFill gs(state, self.UserClip(state), CROVPaint(shading));
        return self.capture->Fill(&gs);
    });
}

KIVErr KIV_CALL StartTransparencyGroupProc(KIVContainer port, const float* bounds, KIVContainer colorSpace,
                                           KIVInt32 isolated, KIVInt32 knockout) {
    return Drawing(port, [&](CapturePortInstance& self) -> KIVErr {
        CROVColorSpace space(colorSpace);
        // The capture port is told first, while the host's state is still the one outside the
        // group.
        KIVErr result = WithState(self, CROVPath(), [&](GStateImpl& gs) {
            return self.capture->StartTransparencyGroup(reinterpret_cast<const float(*)[4]>(bounds), &space,
                                                        isolated != 0, knockout != 0, &gs);
        });
        // The port beneath gets the group even when the capture port answered an error. Its own
        // answer is released, and the host sees only the capture port's.
        if (auto parent = self.Parent<PortRows::StartTransparencyGroup>())
            Errors::release(parent(port, bounds, colorSpace, isolated != 0, knockout != 0));
        return result;
    });
}

KIVErr KIV_CALL EndTransparencyGroupProc(KIVContainer port) {
    return Drawing(port, [&](CapturePortInstance& self) {
        // The order is the reverse of the start: the port beneath closes its group first, so the
        // capture port again gets the state from outside the group.
        if (auto parent = self.Parent<PortRows::EndTransparencyGroup>()) Errors::release(parent(port));
        return WithState(self, CROVPath(),
                         [&](GStateImpl& gs) { return self.capture->EndTransparencyGroup(&gs); });
    });
}

KIVErr GSaveProc(KIVContainer port);
KIVErr GRestoreProc(KIVContainer port);

// The image reaches the capture port as a fill of its placed bounds with an
// image paint.
KIVErr KIV_CALL ImageProcedure(KIVContainer port, KIVContainer image, const KIVMatrix* given, KIVInt32 flags) {
    return Drawing(port, [&](CapturePortInstance& self) -> KIVErr {
        const KIVMatrix m = given ? *given : KIVMatrix{1, 0, 0, 1, 0, 0};
        const CROVImage source(image);
        // An empty image draws nothing and is not an error.
        if (source.empty()) return nullptr;
        KIVInt32 b[4] = {};
        Check(source.proc<kivclient::ROVImageRows::GetBounds>()(source.get(), b));
        // Bit 0 draws the image as a mask with its sense reversed.
        const CROVImage drawn = (flags & 1) ? NewInvertedImage(source) : source;
        // Bits 0 and 4 are cleared because they are dealt with here: bit 0 by the inverted copy,
        // and both by the choice of alpha or colour below. Flags of 0x19 reach the paint as 0x08.
        const CROVPaint paint = NewROVImagePaint(drawn, &m, flags & ~0x11, 0);
        PathSegmentBuffer box;
        const float corners[5][2] = {{float(b[0]), float(b[1])}, {float(b[0]), float(b[3])},
                                     {float(b[2]), float(b[3])}, {float(b[2]), float(b[1])}};
        // Each corner is transformed by itself, so a rotated or skewed image gives a parallelogram
        // and not its upright bounds. Bounds 0, 0, 10, 20 with the matrix 2, 0, 0, 2, 5, 5 give
        // (5, 5), (5, 45), (25, 45) and (25, 5).
        for (int i = 0; i < 4; ++i) {
            const float x = corners[i][0], y = corners[i][1];
            const float px = m.a * x + m.c * y + m.tx, py = m.b * x + m.d * y + m.ty;
            if (i == 0) box.MoveTo(px, py); else box.LineTo(px, py);
        }
        box.ClosePath();
        const CROVPath rectangle = NewROVPathFromSegments(box, 0, false, false, false, false, 0, 0);
        const CROVPort ports(port);
        // The paint set below must not outlast the image, so it is set between a save and a
        // restore. These are the port's own procedures, which keep the clip stack in step with the
        // port beneath.
        Errors::release(GSaveProc(port));
        // With bit 0 or bit 4 the image is set as the alpha and the colour paint stays as it was;
        // otherwise the image becomes the colour. Bit 3 is passed along as 0 or 1 in both cases.
        if (flags & 0x11)
            ports.proc<PortRows::SetAlphaServer>()(port, paint.get(), nullptr, (flags >> 3) & 1);
        else
            ports.proc<PortRows::SetColorServer>()(port, paint.get(), nullptr, (flags >> 3) & 1);
        // The fill goes through the port's own FillPath row, so it reaches the capture port with
        // the clip and the paint just set.
        KIVErr filled = ports.proc<PortRows::FillPath>()(port, rectangle.get());
        // Restored before the fill's answer is looked at, so a failed fill does not leave an extra
        // level on the stack.
        Errors::release(GRestoreProc(port));
        // Asked only now, so a raised failure leaves no answer behind unreleased.
        if (filled) Check(filled);
        return self.capture->GetError();
    });
}

KIVErr KIV_CALL BeginGroupProc(KIVContainer port, KIVAtom name, KIVContainer dictionary) {
    return Drawing(port, [&](CapturePortInstance& self) {
        // Holds a reference on the dictionary while the capture port works with it, and drops it
        // on return.
        const KIVContainerRef held(dictionary);
        WithState(self, CROVPath(), [&](GStateImpl& gs) -> KIVErr {
            self.capture->BeginGroup(Errors::atomText(name), dictionary, &gs);
            return nullptr;
        });
        // The operation above answers null, so a failure in the group shows only as the error the
        // capture port holds afterwards. EndGroupProc reports in the same way.
        return self.capture->GetError();
    });
}

KIVErr KIV_CALL EndGroupProc(KIVContainer port, KIVAtom name) {
    return Drawing(port, [&](CapturePortInstance& self) {
        WithState(self, CROVPath(), [&](GStateImpl& gs) -> KIVErr {
            self.capture->EndGroup(Errors::atomText(name), &gs);
            return nullptr;
        });
        return self.capture->GetError();
    });
}

KIVErr GSaveProc(KIVContainer port) {
    return Guarded(port, [&](CapturePortInstance& self) -> KIVErr {
        if (auto parent = self.Parent<PortRows::GSave>()) parent(port);
        // The new level starts with the clip of the level around it. Entries of none and A become
        // none, A and A; a clip with B then changes only the last, and GRestore brings A back. The
        // standard lets push_back take an element of the same vector, even when it has to grow.
        self.clips.push_back(self.clips.back());
        return nullptr;
    });
}

// The first entry, no clip, is never dropped.
KIVErr GRestoreProc(KIVContainer port) {
    return Guarded(port, [&](CapturePortInstance& self) -> KIVErr {
        // A GRestore without a matching GSave leaves the single entry in place but is still passed
        // to the port beneath.
        if (self.clips.size() > 1) self.clips.pop_back();
        if (auto parent = self.Parent<PortRows::GRestore>()) parent(port);
        return nullptr;
    });
}

// GSave and GRestore answer nothing: a failure stays held on the capture
// port, where GetKIVError finds it, and the reference answered for it is
// given back here.
void KIV_CALL GSaveProcedure(KIVContainer port) { Errors::release(GSaveProc(port)); }
void KIV_CALL GRestoreProcedure(KIVContainer port) { Errors::release(GRestoreProc(port)); }

void KIV_CALL BeginPageProc(KIVContainer port, void* page, const KIVInt32 (*bounds)[4], KIVInt32 passedOn) {
    // Runs under Guarded, so the page begins and ends even while the capture port holds an error.
    // The row returns nothing, so the answered reference is released here.
    Errors::release(Guarded(port, [&](CapturePortInstance& self) {
        return WithState(self, CROVPath(),
                         [&](GStateImpl& gs) { return self.capture->BeginPage(page, bounds, &gs, passedOn); });
    }));
}

void KIV_CALL EndPageProc(KIVContainer port) {
    Errors::release(Guarded(port, [&](CapturePortInstance& self) {
        return WithState(self, CROVPath(), [&](GStateImpl& gs) { return self.capture->EndPage(&gs); });
    }));
}

using Listed = kivclient::ListedRegistrations<PortRows>;

// The protocol's rows, then the plug-in's own page rows.
const KIV_NT_NMT::KIVProcRegistration kCapturePortRows[] = {
    Listed::row<PortRows::GetKIVError>(&GetKIVErrorProc),
    Listed::row<PortRows::SetKIVError>(&SetKIVErrorProc),
    Listed::row<PortRows::Clip>(&ClipProc),
    Listed::row<PortRows::EOClip>(&EOClipProc),
    Listed::row<PortRows::ClipPath>(&ClipPathProc),
    Listed::row<PortRows::StartTransparencyGroup>(&StartTransparencyGroupProc),
    Listed::row<PortRows::EndTransparencyGroup>(&EndTransparencyGroupProc),
    Listed::row<PortRows::Fill>(&FillProc),
    Listed::row<PortRows::EOFill>(&EOFillProc),
    Listed::row<PortRows::Stroke>(&StrokeProc),
    Listed::row<PortRows::FillPath>(&FillPathProc),
    Listed::row<PortRows::StrokePath>(&StrokePathProc),
    Listed::row<PortRows::Image>(&ImageProcedure),
    Listed::row<PortRows::Show>(&ShowProc),
    Listed::row<PortRows::TextClip>(&TextClipProc),
    Listed::row<PortRows::ShowNoList>(&ShowNoListProc),
    Listed::row<PortRows::TextClipNoList>(&TextClipNoListProc),
    Listed::row<PortRows::ShadingFill>(&ShadingFillProc),
    Listed::row<PortRows::BeginGroup>(&BeginGroupProc),
    Listed::row<PortRows::EndGroup>(&EndGroupProc),
    Listed::row<PortRows::GSave>(&GSaveProcedure),
    Listed::row<PortRows::GRestore>(&GRestoreProcedure),
    {"BeginPage", "BeginPageProc", &BeginPageProc},
    {"EndPage", "EndPageProc", &EndPageProc},
};

// Its name is also the key under which an instance is attached and looked up, so the two must stay
// the same. NewVividocROVPort has it registered before it attaches an instance.
OfferedInterface capturePortInterface(kVividocROVPortName, kCapturePortRows);

}  // namespace

// Answers a container with one reference that the caller must release, or null when the state port
// cannot be made, capture is null or the interface is not registered.
KIVContainer NewVividocROVPort(VividocPort* capture) {
    CROVGStatePort state = NewROVGStatePort();
    if (state.empty() || capture == nullptr) return nullptr;
    if (!capturePortInterface.EnsureRegistered()) return nullptr;
    KIVContainer container = state.get();
    auto instance = std::make_unique<CapturePortInstance>();
    // A counted reference here would make a cycle, since the container owns the instance, and
    // neither would ever be freed.
    instance->container = container;
    instance->capture = GraphicsSmartPtr<VividocPort>::shared(capture);
    AdoptPortInstance(container, kVividocROVPortName, std::move(instance));
    // The handle's reference becomes the caller's.
    KIVContainer keep = ContainerProc<Containers::AddRef>()(container);
    // The local handle drops its reference as the function ends, so the one added above is what
    // keeps the container alive for the caller.
    return keep;
}

KIVErr GetROVPortErrorHandle(KIVContainer port) {
    const CROVPort handle(port);
    // The reference is released from its wrapper and passes to the caller, who has to give it
    // back. A null port answers null.
    return handle.empty() ? nullptr : GetPortError(handle).release();
}

VividocPageProcs::VividocPageProcs(const CROVGStatePort& port) : port_(port) {
    // On any other port nothing is bound, and BeginPage and the destructor then do nothing.
    if (port_.empty() || KIVGetNamedInstance(kVividocROVPortName, port_.get()) == nullptr) return;
    auto bind = [&](const char* shortName, const char* fullName) {
        const KIV_NT_NMT::KIVStringAtom shortAtom(shortName);
        const KIV_NT_NMT::KIVStringAtom fullAtom(fullName);
        void* procedure = nullptr;
        Check(ContainerProc<Containers::GetMethod>()(&procedure, port_.get(), shortAtom.atom(),
                                                     fullAtom.atom(), 1));
        return procedure;
    };
    void* begin = bind("BeginPage", "BeginPageProc");
    void* end = bind("EndPage", "EndPageProc");
    // The two rows are used as a pair. If either is missing the port is let go and neither is
    // bound, so no page is begun that could not be ended.
    if (begin == nullptr || end == nullptr) {
        port_ = CROVGStatePort();
        return;
    }
    beginPage_ = reinterpret_cast<BeginPageProc>(begin);
    endPage_ = reinterpret_cast<EndPageProc>(end);
}

VividocPageProcs::~VividocPageProcs() {
    // Destruction ends the page, so the object has to outlive the page's drawing. EndPageProc
    // keeps its exceptions inside Guarded, so none leaves the destructor.
    if (endPage_) endPage_(port_.get());
}

void VividocPageProcs::BeginPage(void* page, const TSRect& bounds, KIVInt32 passedOn) const {
    if (beginPage_ == nullptr) return;
    // Rounds outward so that the whole page is covered: left 0.4, top -0.2, right 99.5 and bottom
    // 200 become 0, -1, 100 and 200. The array is local, so the pointer passed on is good only
    // during the call.
    const KIVInt32 rounded[4] = {static_cast<KIVInt32>(std::floor(bounds.left)),
                                 static_cast<KIVInt32>(std::floor(bounds.top)),
                                 static_cast<KIVInt32>(std::ceil(bounds.right)),
                                 static_cast<KIVInt32>(std::ceil(bounds.bottom))};
    beginPage_(port_.get(), page, &rounded, passedOn);
}

}  // namespace vividoc
