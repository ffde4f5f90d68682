/*
 * Turns a page item into a SWF button with a movie clip for each enabled up, over and down state.
 * MakeButton measures the item, works out its place on the page and calls drawState per state;
 * drawState draws into the clip's port directly, or into a raster port whose image is then put
 * there. drawButtonInto runs the host's drawing in both cases. Failures are stored on the page
 * port through ReportButtonError and the button is still returned, except that an error held by a
 * state's port after its image is placed is raised.
 */
#include "PageScopes.h"
#include "lintel/CreateObject.h"
#include "lintel/ExportDrawingManager.h"
#include "lintel/IButtons.h"
#include "lintel/IHierarchy.h"
#include "lintel/IPathGeometry.h"
#include "lintel/InterfacePtr.h"
#include "vividoc/PortErrors.h"
#include "vividoc_capture/PortOperations.h"
#include "vividoc_exporter/ButtonGeneratorData.h"
#include "vividoc_exporter/ButtonStateCapture.h"
#include "vividoc_exporter/PlacementMatrices.h"
#include "vividoc_exporter/VividocExporter.h"
#include "vividoc_helpers/FlatteningHelpers.h"
#include "vividoc_helpers/Matrices.h"
#include "vividoc_helpers/NumericHelpers.h"

#include <cmath>
#include <limits>

namespace vividoc {
namespace {

using PortRows = kivclient::ROVPortRows;

constexpr ErrorCode kExportFailure{0x20501};
constexpr KIVInt32 kStatePortKind = 9;
constexpr KIVInt32 kStatePortFlags = 1;
constexpr std::int32_t kButtonItemState = 1;
constexpr std::int32_t kDrawItemFlags = 512;
// The largest KIVInt32, 2147483647, kept as a double so that MakeButton can test a side before
// casting it.
constexpr double kMaxClipSide = std::numeric_limits<KIVInt32>::max();

struct StateMovie {
    std::int32_t state;
    void (VantryButtonRef::*hand)(const VantryMovieClipRef&) const;
};
// Pairs each state with the setter that takes its clip, so that drawState needs no case for the
// kind of state. MakeButton draws in this order.
constexpr StateMovie kStateMovies[] = {
    {kButtonUp, &VantryButtonRef::SetUpMovie},
    {kButtonOver, &VantryButtonRef::SetOverMovie},
    {kButtonDown, &VantryButtonRef::SetDownMovie},
};

template <class I>
InterfacePtr<I> query(const UIDRef& object, TSIID iid = I::kDefaultIID) {
    return InterfacePtr<I>(static_cast<I*>(InstantiateFromUIDRef(object, iid)));
}

// Where the button's spread lies on the pasteboard; nothing for a spread that
// does not say.
TSMatrix spreadOffset(const UIDRef& button) {
    const InterfacePtr<ISpreadUtils> spreads(static_cast<ISpreadUtils*>(UtilsBoss::QueryUtils(kSpreadUtilsIID)));
    const UIDRef spread{button.database, spreads ? spreads->GetContainingSpread(button) : kInvalidUID};
    const auto position = spread.uid != kInvalidUID ? query<ISpreadPosition>(spread) : InterfacePtr<ISpreadPosition>();
    double x = 0, y = 0;
    if (position) position->GetPosition(&x, &y);
    return TranslationMatrix(x, y);
}

void storeOnPagePort(ButtonGenerator& generator, ErrorCode code) {
    const CKIVError error = MakeKIVErrorFromHostCode(code);
    ReportButtonError(generator, error.handle());
}

// Makes a state the active one for as long as it lives, quietly, as drawing
// does; the caller holds the state list meanwhile.
class ActiveStateScope {
public:
    // The active state is read in the initializer list, before the body changes it, so the
    // destructor puts back the one that was active when the scope began.
    ActiveStateScope(IStateList* states, std::int32_t state) : states_(states), previous_(states->GetActiveState()) {
        states_->SetActiveStateQuietly(state);
    }
    ~ActiveStateScope() { states_->SetActiveStateQuietly(previous_); }
    ActiveStateScope(const ActiveStateScope&) = delete;
    ActiveStateScope& operator=(const ActiveStateScope&) = delete;

private:
    IStateList* states_;
    std::int32_t previous_;
};

// What one state's drawing needs of the button.
struct ButtonShape {
    UIDRef ref;
    TSRect bounds;
    TSMatrix toPasteboard;
    CROVPath clip;
    KIVInt32 width = 0, height = 0;
};

// The button drawn through the host's drawing manager into the target port,
// from its own coordinates (y up from its bounds' bottom) onto the port, cropped.
void drawButtonInto(ButtonGenerator& generator, const ButtonShape& shape, const CROVPort& target) {
    // A copy, because the resolution is scaled for this drawing only; scaling the generator's own
    // options would build up from state to state.
    VividocExportOptions options = generator.options;
    double sx = 0, sy = 0;
    MatrixAbsScales(ToFloatMatrix(shape.toPasteboard), sx, sy);
    // The larger of the two scales counts, and x is taken when they differ by no more than the
    // tolerance. With scales 1 and 2, a resolution of 150 becomes 300, enough for the stretched
    // direction.
    const double s = sy > sx + kTolerance ? sy : sx;
    options.rasterResolution *= s;
    ITSUnknown* view = nullptr;
    const std::int32_t code = DrawItemThroughViewPortEx(&shape.ref, target.get(), &view, &options, nullptr);
    // Held before the code is tested, so the view is held on the early return as well.
    const InterfacePtr<ITSUnknown> viewHeld(view);
    if (code != 0) return storeOnPagePort(generator, ErrorCode(std::uint32_t(code)));
    const double height = shape.bounds.bottom - shape.bounds.top;
    // Moves the bounds' corner to the origin, turns y over and lifts the result by the height. For
    // bounds from top 10 to bottom 30, y 10 goes to 0 and then to 20, while y 30 goes to 20, to
    // -20 and then to 0.
    const TSMatrix flipped = ThenApply(TranslationMatrix(-shape.bounds.left, -shape.bounds.top),
                                       ThenApply(TSMatrix{1, 0, 0, -1, 0, 0}, TranslationMatrix(0, height)));
    const KIVMatrix onPort = ToFloatMatrix(flipped);
    KIVMatrix fromPasteboard;
    // The drawing manager draws in pasteboard coordinates, so the inverse brings them back to the
    // button's own, from where onPort takes them to the port. The clip is set between the two
    // Concat calls because BuildButtonClip gives it in the button's coordinates.
    InvertMatrix(fromPasteboard, ToFloatMatrix(shape.toPasteboard));
    CallPort<PortRows::GSave>(target);
    CallPort<PortRows::Concat>(target, static_cast<const KIVMatrix*>(&onPort));
    if (!shape.clip.empty()) CallPort<PortRows::ClipPath>(target, shape.clip.get());
    CallPort<PortRows::Concat>(target, static_cast<const KIVMatrix*>(&fromPasteboard));
    // The braces end the item state as soon as the drawing is done, before the port is restored
    // and while viewHeld still keeps the view.
    KIVErr drawn = nullptr;
    {
        const ScopedItemState state(view, kButtonItemState);
        bool16 any = kFalse;
        drawn = ExportDrawingManager::DrawItem(view, shape.ref, kDrawItemFlags, &any);
    }
    const CKIVError drawingError(drawn);
    CallPort<PortRows::GRestore>(target);
    // The port keeps what failed in it rather than answer it.
    const CKIVError failure = drawingError.handle() ? drawingError : GetPortError(target);
    // The target belongs to this state alone; the group procedure reads errors from the page port,
    // so the failure is carried over there.
    ReportButtonError(generator, failure.handle());
}

// One state into a movie clip of its own, handed to the button; false when
// the movie made no clip.
bool drawState(ButtonGenerator& generator, const VantryButtonRef& button, const ButtonShape& shape,
               const StateMovie& movie) {
    const VantryMovieClipRef clip = generator.animation.NewMovieClip();
    if (!clip) {
        storeOnPagePort(generator, kExportFailure);
        return false;
    }
    clip.BeginDefinition();
    const VantryFrameRef frame = clip.NewFrame();
    const VantryPortRef swfPort(shape.width, shape.height, kStatePortKind, frame, frame, generator.animation,
                                kStatePortFlags);
    const CROVPort statePort(swfPort.get());
    // This choice decides the target: a raster port made for the item, or the clip's own port. The
    // state port is made in either case, since the raster's image ends up in it.
    const bool rasterize = ItemTreeHasProperty(shape.ref);
    RasterStatePort raster;
    if (rasterize) raster = MakeRasterStatePort(generator, shape.ref, shape.bounds);
    const CROVPort target = rasterize ? raster.port.port() : statePort;
    // Too large a raster leaves the state blank and fails the page, yet the clip below is still
    // ended and handed over, so the button's definition stays complete.
    if (raster.tooLarge) {
        storeOnPagePort(generator, kExportFailure);
    } else if (!statePort.empty() && !target.empty()) {
        if (generator.traceSink && generator.options.tracePorts) {
            CROVPort traced = target;
            generator.traceSink->TraceToAsset(traced, TSString(L"ButtonGraphicsPort"), generator.options.traceDetails,
                                              generator.options.traceImages);
        }
        drawButtonInto(generator, shape, target);
        if (rasterize) {
            const CROVImage image = raster.port.GetImage(nullptr);
            if (generator.traceSink && generator.options.traceRasters)
                generator.traceSink->WriteROVAsset(image.get(), TSString(L"RasterizedButtonState"));
            if (!image.empty()) {
                // The finished raster goes into the clip as a single image, placed by the matrix
                // that came with the raster port.
                CallPort<PortRows::Image>(statePort, image.get(),
                                          static_cast<const KIVMatrix*>(&raster.toDocument), KIVInt32(0));
                RaiseHeldError(statePort);
            }
        }
    }
    // The clip's definition is closed before the button gets it; BeginDefinition and EndDefinition
    // have to stay paired on the way here.
    clip.EndDefinition();
    (button.*movie.hand)(clip);
    return true;
}

// The movie writes no button without an up state: one whose states are all
// missing or disabled shows an empty clip instead, so the movie stays whole.
void giveEmptyUpMovie(ButtonGenerator& generator, const VantryButtonRef& button) {
    const VantryMovieClipRef clip = generator.animation.NewMovieClip();
    if (!clip) return storeOnPagePort(generator, kExportFailure);
    clip.BeginDefinition();
    static_cast<void>(clip.NewFrame());
    clip.EndDefinition();
    button.SetUpMovie(clip);
}

}  // namespace

MadeButton MakeButton(ButtonGenerator& generator, const UIDRef& buttonRef) {
    MadeButton made{generator.animation.NewButton(), TSMatrix{}};
    // An empty button goes back as it is; PlaceButton answers one by storing the export error on
    // the page port.
    if (!made.button) return made;
    made.button.BeginDefinition();
    const auto states = query<IStateList>(buttonRef);
    const auto transform = query<ITransform>(buttonRef);
    const auto geometry = query<IGeometry>(buttonRef);
    ButtonShape shape;
    shape.ref = buttonRef;
    shape.bounds = geometry ? geometry->GetBoundingBox(TSMatrix{}) : TSRect{};
    shape.toPasteboard = transform ? transform->InnerToPasteboardMatrix() : TSMatrix{};
    TSMatrix manager{};
    if (generator.manager) generator.manager->GetMatrix(manager);
    const TSMatrix toSpread = transform ? transform->InnerToSpreadMatrix() : TSMatrix{};
    // The clip's own origin is 0,0, so the bounds' corner is added first, then come the item's
    // matrix, the spread's position, the page's corner and the manager's matrix. With left 20, an
    // unscaled item at x 100 on a spread at 0 and a page starting at 50, clip x 0 goes to 20, 120
    // and then 70.
    const TSMatrix onSpread = ThenApply(TranslationMatrix(shape.bounds.left, shape.bounds.top), toSpread);
    const TSMatrix onPage = ThenApply(ThenApply(onSpread, spreadOffset(buttonRef)),
                                      TranslationMatrix(-generator.pageBounds.left, -generator.pageBounds.top));
    made.placement = ThenApply(onPage, manager);
    // The sides stay doubles until they are tested. The test is written as a negation so that NaN,
    // which fails each comparison, is refused along with negative and oversized sides; zero is
    // allowed.
    const double width = RoundUpReal(shape.bounds.right - shape.bounds.left);
    const double height = RoundUpReal(shape.bounds.bottom - shape.bounds.top);
    // A size no movie clip can take draws no state and fails the page.
    if (!(width >= 0 && height >= 0 && width <= kMaxClipSide && height <= kMaxClipSide)) {
        storeOnPagePort(generator, kExportFailure);
        made.button.EndDefinition();
        return made;
    }
    shape.width = KIVInt32(width);
    shape.height = KIVInt32(height);
    shape.clip = BuildButtonClip(buttonRef);
    bool drawnAny = false;
    for (const StateMovie& movie : kStateMovies) {
        // Without a state list no state is drawn, and the button gets the empty up movie.
        if (!states || !states->StateExists(movie.state) || !states->IsStateEnabled(movie.state)) continue;
        const ActiveStateScope active(states.get(), movie.state);
        // drawState stands left of the || on purpose: the other way round, one drawn state would
        // short-circuit the call and the remaining states would be left out.
        drawnAny = drawState(generator, made.button, shape, movie) || drawnAny;
    }
    if (!drawnAny) giveEmptyUpMovie(generator, made.button);
    // Starts at 0,0 like the clips, since the placement already carries the bounds' corner.
    made.button.SetHitArea(generator.animation, 0, 0, shape.width, shape.height);
    made.button.EndDefinition();
    return made;
}

}  // namespace vividoc
