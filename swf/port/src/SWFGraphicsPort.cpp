/*
 * Carries out the host's drawing calls for one page on top of the graphics state stack. A host
 * path is replayed through MoveTo, LineTo and CurveTo into the current path, which is then filled,
 * stroked or made the clip. Points take the user matrix on the way in; methods that hand out or
 * keep page coordinates add the base matrix on the way out. The port also holds the blend mode set
 * by groups, and its destructor ends the page, so the movie and its frames must outlive it.
 */
#include "vantryport/SWFGraphicsPort.h"

#include "PathWalk.h"
#include "kiv/kiv_zud.h"
#include "kivhandles/DictionaryHandle.h"
#include "kivhandles/HostOperations.h"
#include "swf/SwfAnimation.h"
#include "swf/SwfFrame.h"
#include "swf/SwfScript.h"
#include "vantryport/InjectedFailures.h"
#include "vantryport/MyVantryErrorObserver.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <new>

namespace vantry {
namespace {

using KIV_T_MT::CROVPath;
using KIV_T_MT::KIVContainerRef;

KIVContainerRef newDictionary() { return KIVContainerRef::adopt(KIV_T_MT::NewKIVDictionary()); }

// The process-free colour every page starts with: black in the base colour space of family 2.
void setInitialColor(SWFGStateStack& gstates) {
    constexpr KIVInt32 kCMYKFamily = 2;
    const KIV_T_MT::CROVColorSpace cmyk(
        KIV_T_MT::CROVColorSpace::adopt(KIV_T_MT::NewROVBaseColorSpace(kCMYKFamily, false)));
    // The paint is handed to the state before the local handles let go of it. No matrix is given,
    // which SetColorServer takes as the identity.
    const float black[] = {0, 0, 0, 1};
    const KIVContainerRef paint = KIVContainerRef::adopt(KIV_T_MT::NewROVConstantPaint(cmyk, black));
    gstates.SetColorServer(paint.get(), nullptr, 0);
}

// A group name as its text; null for a null atom.
const char* nameOf(KIVAtom name) { return kivclient::ErrorProcs<KIV_T_MT::Policy>::atomText(name); }

// Compared with its terminating zero, so "BlendModeX" is another group.
bool isBlendModeGroup(KIVAtom name) {
    // A null text means no group name and must not reach strcmp.
    const char* text = nameOf(name);
    return text && std::strcmp(text, "BlendMode") == 0;
}

void* dictionaryGet(const KIV_T_MT::CKIVDictionary& dictionary, KIVAtom key) {
    // Starts as null, so a host that reports success without writing a value yields null.
    // BeginGroup adopts what it gets from here and so releases it.
    void* value = nullptr;
    KIV_T_MT::Check(
        dictionary.readProc<kivclient::OXMConstDictionaryRows::Get>()(&value, dictionary.get(), key));
    return value;
}

// Hands each segment to the caller's callbacks; a null callback is skipped.
class CallbackReplay final : public PathVisitor {
public:
    // The callbacks are held by reference and must outlive the walk; IteratePathSegs keeps the
    // replay on its own stack.
    CallbackReplay(const PathSegmentCallbacks& callbacks, void* userData)
        : callbacks_(callbacks), userData_(userData) {}
    void move(const float* p) override {
        if (callbacks_.moveTo) callbacks_.moveTo(p, userData_);
    }
    void line(const float* p) override {
        if (callbacks_.lineTo) callbacks_.lineTo(p, userData_);
    }
    void curve(const float* c1, const float* c2, const float* e) override {
        if (callbacks_.curveTo) callbacks_.curveTo(c1, c2, e, userData_);
    }
    void close() override {
        if (callbacks_.closePath) callbacks_.closePath(userData_);
    }

private:
    const PathSegmentCallbacks& callbacks_;
    void* userData_;
};

// The flag tells a caller whether a function is set, 1 or 0, beside the handle itself.
KIV_T_MT::KIVContainerRef functionAnswer(const KIVContainerRef& function, KIVInt32& flag) {
    flag = function ? 1 : 0;
    return function;
}

}  // namespace

// The memory comes from the host's allocator, so it has to go back through KIVMemFree and not
// through delete. If the constructor throws, no port exists to do that, and the block is freed
// here.
SWFGraphicsPort* SWFGraphicsPort::NewPort(const Target& target) {
    void* block = KIV_T_MT::KIVMemAlloc(sizeof(SWFGraphicsPort));
    try {
        return new (block) SWFGraphicsPort(target);
    } catch (...) {
        KIV_T_MT::KIVMemFree(block);
        throw;
    }
}

// The observer is the port's own and is not attached to the strategist: the
// port stores what it is told directly. Drawing coordinates start at the top
// left of the page with y growing downwards, as in SWF.
SWFGraphicsPort::SWFGraphicsPort(const Target& target)
    : movieRef_(target.movieContainer),
      colorConvertOptions_(newDictionary()),
      gstates_(std::make_unique<SWFGStateStack>()),
      portDictionary_(newDictionary()),
      observerRef_(MakeClientObserver(std::make_unique<MyVantryErrorObserver>(*this))),
      width_(target.width),
      height_(target.height),
      swfVersion_(target.swfVersion),
      movie_(target.movie),
      frame_(target.frame),
      definitionTarget_(target.definitionFrame ? target.definitionFrame : target.frame),
      defineInMovie_(target.defineInMovie) {
    setInitialColor(*gstates_);
    // A new part applies before those already there, so a point is first flipped and then shifted:
    // at height 800, (10, 100) lands on (10, 700). In the other order it would land on (10, -900).
    gstates_->Translate(0, static_cast<float>(height_));
    gstates_->Scale(1, -1);
}

// A port that never reached the host (its container could not be made) has
// drawn no page to end.
SWFGraphicsPort::~SWFGraphicsPort() {
    if (container()) endPage();
    try {
        // An exception leaving a destructor would end the process, so it is reported instead.
        strategist_.RemoveObserver(observerRef_.get());
    } catch (...) {
        KIV_T_MT::ReportCurrentKIVException();
    }
}

void SWFGraphicsPort::SetKIVError(const CKIVError& error) { StoreAndReport(error, strategist_); }

// Adds the stop to the definition frame if the target named one, otherwise to the page's frame. A
// movie with as3Enabled set gets none here. The destructor relies on this method letting no
// exception out.
void SWFGraphicsPort::endPage() noexcept {
    if (movie_->as3Enabled) return;
    try {
        definitionTarget_->GetScript().AddStop();
    } catch (...) {
        KIV_T_MT::ReportCurrentKIVException();
    }
}

void SWFGraphicsPort::SetColorConvertOptions(KIVContainer options) {
    // The wrapper is made before the member is touched, so if making it throws, the former options
    // stay.
    const KIV_T_MT::CKIVDictionary dictionary(options);
    colorConvertOptions_ = KIVContainerRef(dictionary.get());
}

void SWFGraphicsPort::SetUnderColorRemoval(KIVContainer function) {
    // Kept in the graphics state, so a GRestore brings back the function that was set before the
    // matching GSave.
    gstates_->current().underColorRemoval = KIVContainerRef(function);
}

void SWFGraphicsPort::SetBlackGeneration(KIVContainer function) {
    gstates_->current().blackGeneration = KIVContainerRef(function);
}

KIV_T_MT::KIVContainerRef SWFGraphicsPort::GetUnderColorRemoval(KIVInt32& flag) {
    return functionAnswer(gstates_->current().underColorRemoval, flag);
}

KIV_T_MT::KIVContainerRef SWFGraphicsPort::GetBlackGeneration(KIVInt32& flag) {
    return functionAnswer(gstates_->current().blackGeneration, flag);
}

// Takes two opposite corners, not a size: (2, 3, 10, 8) is 8 wide and 5 high. The close draws the
// fourth side. The rectangle is added to the current path, so a caller that wants it alone calls
// NewPath first.
void SWFGraphicsPort::Rect(float x0, float y0, float x1, float y1) {
    MoveTo(x0, y0);
    LineTo(x1, y0);
    LineTo(x1, y1);
    LineTo(x0, y1);
    ClosePath();
}

// Adds to the current path without clearing it, and each point goes through the user matrix again.
// Points that already contain that matrix must be taken out of it first, as replaceByOutline does.
void SWFGraphicsPort::ReplayHostPath(const CROVPath& path, bool* evenOddOut) {
    const CROVPath::Data data = ReadHostPath(path, false);
    if (evenOddOut) *evenOddOut = (data.flags & kROVPathEvenOdd) != 0;
    ReplayInto<SWFGStateStack> replay(*gstates_);
    WalkPath(data.count, data.points, data.ops, replay);
}

void SWFGraphicsPort::FillPath(KIVContainer path) {
    // Holds the path for as long as the replay reads its points.
    const CROVPath held(path);
    NewPath();
    bool evenOdd = false;
    ReplayHostPath(held, &evenOdd);
    evenOdd ? EOFill() : Fill();
}

void SWFGraphicsPort::StrokePath(KIVContainer path) {
    const CROVPath held(path);
    NewPath();
    // The fill rule plays no part in a stroke, so it is not asked for.
    ReplayHostPath(held, nullptr);
    Stroke();
}

void SWFGraphicsPort::ClipPath(KIVContainer path) {
    CountInjectableCall(InjectedCall::PortClipPath);
    const CROVPath held(path);
    NewPath();
    bool evenOdd = false;
    ReplayHostPath(held, &evenOdd);
    evenOdd ? EOClip() : Clip();
    // Clipping leaves the current path in place; without this the clip outline would become part
    // of whatever is drawn next.
    NewPath();
}

// The clip is kept in page coordinates; the current path stays.
void SWFGraphicsPort::clip(bool evenOdd) {
    if (IsPortHalted()) return;
    CROVPath path = gstates_->GetHostPath(evenOdd);
    const KIVMatrix base = gstates_->current().baseMatrix;
    // The user matrix is already in the points, so the base is all that separates them from the
    // page.
    if (!IsIdentity(base)) path = path.Transform(&base);
    gstates_->SetClip(std::move(path));
}

void SWFGraphicsPort::SetAlpha(float alpha, KIVInt32) {
    if (IsPortHalted()) return;
    gstates_->current().alpha = alpha;
}

void* SWFGraphicsPort::Get(KIVAtom key) {
    return dictionaryGet(KIV_T_MT::CKIVDictionary(portDictionary_.get()), key);
}

void SWFGraphicsPort::Set(KIVAtom key, void* value, OXMValueAddRefProc addRef, OXMValueReleaseProc release) {
    const KIV_T_MT::CKIVDictionary dictionary(portDictionary_.get());
    KIV_T_MT::Check(dictionary.writeProc<kivclient::OXMDictionaryRows::Set>()(dictionary.get(), key, value,
                                                                              addRef, release));
}

// Groups do not nest for the blend mode: any end of a "BlendMode" group
// draws in the normal mode again.
void SWFGraphicsPort::BeginGroup(KIVAtom name, KIVContainer dictionary) {
    // Groups of other names are ignored before their dictionary is looked at.
    if (!isBlendModeGroup(name)) return;
    const KIV_T_MT::CKIVDictionary entries(dictionary);
    const KIV_T_MT::KIVStringAtom mode("mode");
    void* value = dictionaryGet(entries, mode.atom());
    // Adopted at once, so the value is released on each way out, including the throws below.
    const KIVContainerRef number = KIVContainerRef::adopt(static_cast<KIVContainer>(value));
    const KIV_T_MT::CVOREdivir object(number.get());
    auto* numbers = KIV_T_MT::hostTable<kivclient::POSNumberRows>.get();
    if (numbers == nullptr) KIV_T_MT::ThrowMissingInterface();
    if (!numbers->proc<kivclient::POSNumberRows::IsPOSNumber>()(object.get()))
        KIV_T_MT::ThrowInvalidContainer();
    const double modeValue = numbers->proc<kivclient::POSNumberRows::Get>()(object.get());
    // Converting a double outside the integer's range is undefined, hence the bound. The fraction
    // is cut off, so 3.7 becomes 3, while NaN, infinity or 1e12 gives 0, the normal mode.
    blendMode_ =
        std::isfinite(modeValue) && std::fabs(modeValue) < 1e9 ? static_cast<KIVInt32>(modeValue) : 0;
}

void SWFGraphicsPort::EndGroup(KIVAtom name) {
    if (isBlendModeGroup(name)) blendMode_ = 0;
}

const KIVMatrix* SWFGraphicsPort::GetMatrix(KIVMatrix* out) {
    *out = gstates_->GetMatrix();
    return out;
}

void SWFGraphicsPort::GetStrokeParams(void* const (&parameters)[7], bool& flag) {
    const SWFGState& s = gstates_->current();
    // Writes through the caller's pointer with the type the state's field has, so each slot must
    // point to that type. A null slot is skipped.
    auto put = [&](int slot, auto value) {
        if (parameters[slot]) *static_cast<decltype(value)*>(parameters[slot]) = value;
    };
    put(0, s.lineWidth);
    // The dash is given whole or not at all, since the lengths cannot be read without their count.
    // The pointer handed out leads into the state's own buffer, so it must not be used after that
    // dash is replaced.
    if (parameters[1] && parameters[2] && parameters[3]) {
        put(1, s.dashPhase);
        put(2, s.dashCount);
        put(3, static_cast<const float*>(s.dash.data()));
    }
    put(4, s.lineCap);
    put(5, s.lineJoin);
    put(6, s.miterLimit);
    flag = true;
}

// The outline comes back through the user matrix, so it is first taken out of it.
template <typename Outline>
void SWFGraphicsPort::replaceByOutline(Outline outline) {
    const CROVPath path = gstates_->GetHostPath(false);
    // Read before the replay, which puts the same matrix back: under a user scale of 2 a stored
    // (20, 0) reaches the outline as (10, 0), and a result of (10, 0) is stored as (20, 0).
    const KIVMatrix inverseUser = Inverted(gstates_->current().userMatrix);
    NewPath();
    const CROVPath result = outline(path.Transform(&inverseUser));
    ReplayHostPath(result, nullptr);
}

void SWFGraphicsPort::GStateStrokePath() {
    // Worked out while the state still has its original path; the replacement clears it.
    const ROVStrokeParams params = outlineParams();
    replaceByOutline([&](const CROVPath& path) { return path.Stroke(params); });
}

void SWFGraphicsPort::SimplifyPath() {
    replaceByOutline([](const CROVPath& path) { return path.Optimize(); });
}

void SWFGraphicsPort::IteratePathSegs(const PathSegmentCallbacks& callbacks, void* userData) {
    CROVPath path = gstates_->GetHostPath(false);
    const KIVMatrix base = gstates_->current().baseMatrix;
    // The callbacks receive page coordinates. The transformed path is a local one, so the current
    // path is unchanged.
    if (!IsIdentity(base)) path = path.Transform(&base);
    const CROVPath::Data data = path.GetPathData();
    CallbackReplay replay(callbacks, userData);
    WalkPath(data.count, data.points, data.ops, replay);
}

KIV_T_MT::KIVContainerRef SWFGraphicsPort::GetColorServerPaint() {
    return KIVContainerRef(gstates_->current().colorPaint.get());
}

KIV_T_MT::KIVContainerRef SWFGraphicsPort::GetAlphaServerPaint() {
    return KIVContainerRef(gstates_->current().alphaPaint.get());
}

}  // namespace vantry
