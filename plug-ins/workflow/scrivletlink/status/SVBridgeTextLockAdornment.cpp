// The lock adornment: the status icon of a managed story on each page item
// that shows one of its frames, at a corner the frame's text starts from.
#include "AdornmentGeometry.h"
#include "ScrivletIds.h"
#include "StatusIcons.h"
#include "WorkflowLookups.h"

#include "lintel/CommandData.h"
#include "lintel/IAdornments.h"
#include "lintel/IDrawingFilters.h"
#include "lintel/IHierarchy.h"
#include "lintel/IItemRelation.h"
#include "lintel/ISession.h"
#include "lintel/ISVWorkgroupUIUtils.h"
#include "lintel/ITextFrameUtils.h"
#include "lintel/TSMatrixInfo.h"
#include "shell/RegisterImplementation.h"
#include "trellis/PNGArt.h"

#include <optional>

using namespace scrivletlink;

namespace {

constexpr std::int32_t kDrawFlag = static_cast<std::int32_t>(kDrawAdornmentsFlag);

// The largest of the nine icons, measured once for every adornment of the process.
const LargestIcon& largestIcon() {
    static LargestIcon largest;
    // While nothing has been measured, the loop is tried again at the next call; afterwards the
    // stored size is returned at once.
    if (!largest.measured()) {
        for (std::uint32_t icon : kIconMeasureOrder) {
            const PNGArt art(PluginID(kPlugInID), icon);
            // An icon that cannot be loaded is left out, so it does not affect the largest size.
            if (art.IsValid()) largest.include(art.Width(), art.Height());
        }
    }
    return largest;
}

TSRect innerBounds(ITSUnknown* shape) {
    InterfacePtr<IGeometry> geometry(shape, UseDefaultIID());
    return geometry ? geometry->GetBounds(kInnerBounds) : TSRect{};
}

TSPoint applied(const TSMatrix& m, const TSPoint& p) {
    // Maps a point through an affine matrix. With a = d = 2, b = c = 0, tx = 10 and ty = 5, the
    // point (3, 4) becomes (2*3 + 10, 2*4 + 5) = (16, 13).
    return {m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty};
}

// A point of the frame's outline near its top left: on the line an inset below
// the outline's top (half the frame's height for a low frame).
TSPoint outlinePoint(ITSUnknown* frameObject) {
    InterfacePtr<IItemRelation> relation(frameObject, UseDefaultIID());
    InterfacePtr<IGeometry> geometry(frameObject, UseDefaultIID());
    // A frame that has a related item, or no geometry, has no outline point here, and the answer
    // is the default point.
    if (!geometry || (relation && relation->GetRelatedUID() != kInvalidUID)) return {};
    const TSRect bounds = geometry->GetBounds(kInnerBounds);
    const double height = bounds.bottom - bounds.top;
    // Written as a negated comparison so that a height that is not a number is caught too. A frame
    // with practically no height gets its top left corner, without an inset.
    if (!(height > 0.00000001)) return {bounds.left, bounds.top};
    const double inset = outlineInset(height);
    return {bounds.left, bounds.top + inset};
}

}  // namespace

class SVBridgeTextLockAdornment final : public CAdornmentShape {
public:
    using CAdornmentShape::CAdornmentShape;

    std::uint32_t GetDrawOrderBits() override { return kLockAdornmentDrawOrder; }
    double GetPriority() override { return kLockAdornmentPriority; }

    // The tests run from flags to relations to story to geometry, and each ends the drawing
    // quietly. Graphics state is touched only after the last of them, so no early return has
    // anything to restore.
    void DrawAdornment(ITSUnknown* shape, std::uint32_t, IGraphicsData* data, std::int32_t flags) override {
        if (!(flags & kDrawFlag) || (flags & static_cast<std::int32_t>(kDrawSkipFlags)) || !shape) return;
        IDataBase* database = GetDataBase(shape);
        if (!database) return;
        const UID item = database->GetUID(shape);

        InterfacePtr<IItemRelation> relation(shape, UseDefaultIID());
        if (!relation) return;
        const UID related = relation->GetRelatedUID();
        InterfacePtr<ITextFrameCheck> relatedObject(relation->QueryRelatedObject());
        // The item is related to something that is not a text frame, so there is no story to show
        // a status for.
        if (related != kInvalidUID && !relatedObject) return;

        const auto frames = queryUtils<ITextFrameUtils>();
        if (!frames || frames->IsHidden(shape) || frames->IsInText(shape)) return;

        // With a related text frame the story is the one that frame shows; otherwise the item
        // itself is tried as the managed object.
        const UID story = relatedObject ? relatedObject->GetStoryUID() : item;
        if (!isManaged(UIDRef{database, story})) return;
        // Recorded before the remaining tests, so the story is known even when the icon is then
        // not drawn. SVBridgeTextLockTip takes its story from a record of this kind.
        if (InterfacePtr<IUIDData> record(this, UseDefaultIID()); record) record->Set(UIDRef{database, story});

        if (emptyFrameOfEmptyStory(shape, database)) return;
        if (!onSpreadLayer(shape) || flattenerPreviewShows()) return;

        // The icon is brought up to date even when there is no graphics data to draw with. Success
        // here also guarantees that art_ holds a value, which anchorFor and the drawing below rely
        // on.
        if (!loadIcon(UIDRef{database, story}) || !data) return;
        IGraphicsPort* port = data->GetGraphicsPort();
        const TSRect bounds = innerBounds(shape);
        if (tooSmall(shape, bounds, port)) return;
        if (!port) return;

        port->gsave();
        TSPoint anchor = anchorFor(shape, frames.get(), relatedObject.get(), database, bounds);
        TSMatrix current;
        // Saved for two uses: it turns the anchor from the frame's coordinates into device
        // coordinates, and it is put back after the drawing.
        port->currentmatrix(current);
        DevicePixel pixel;
        if (iconPixel(applied(current, anchor), art_->Height(), &pixel)) {
            // The anchor has already been mapped through the current matrix. Left in place, that
            // matrix would be applied to the pixel position a second time and would scale the icon
            // with the view.
            port->setmatrix(TSMatrix{});
            art_->Draw(port, TSPoint{static_cast<double>(pixel.x), static_cast<double>(pixel.y)});
            port->setmatrix(current);
        }
        port->grestore();
    }

    TSRect GetPaintedAdornmentBounds(ITSUnknown*, std::uint32_t, const TSRect& itemBounds) override {
        // Uses the largest icon instead of the one now loaded, so the painted area stays large
        // enough when the story's status changes to a bigger icon.
        const LargestIcon& largest = largestIcon();
        return paintedBounds(itemBounds, largest.height, largest.width);
    }

    void Invalidate(ITSUnknown* shape, std::uint32_t drawOrder, IGraphicsData* data, ClassID adornment,
                    std::int32_t flags) override {
        if (!(flags & kDrawFlag) || (flags & static_cast<std::int32_t>(kInvalidateSkipFlag))) return;
        if (adornment != ClassID(kLockAdornmentClass) || !shape) return;
        // Takes the same bounds the host is given for painting, so the invalidated area covers
        // whatever icon was or will be drawn.
        const TSRect painted = GetPaintedAdornmentBounds(shape, drawOrder, innerBounds(shape));
        InterfacePtr<IViewGraphicsData> viewData(data, UseDefaultIID());
        ITSUnknown* view = viewData ? viewData->GetView() : nullptr;
        if (InterfacePtr<ILayoutViewInvalidRect> invalid(view, UseDefaultIID()); invalid)
            invalid->InvalidateRect(shape, painted);
    }

private:
    // The icon the workgroup utilities answer for the story, loaded when it
    // changed; false when there is none to draw.
    bool loadIcon(const UIDRef& story) {
        const auto workgroup = queryUtils<ISVWorkgroupUIUtils>();
        // Without the workgroup utilities the answer is kNoIcon, the same as for a story that has
        // no icon.
        const std::uint32_t answered = workgroup ? workgroup->GetIconForStory(story) : kNoIcon;
        switch (iconChange(loadedIcon_, answered)) {
        case IconChange::Load:
            // Held in place: the art's deleting destructor belongs to the
            // library that made its class, not to this plug-in's allocator.
            art_.reset();
            art_.emplace(PluginID(kPlugInID), answered);
            // Set even if the new art turns out invalid. The validity test at the end then answers
            // false, and loadedIcon_ still tells which icon was tried.
            loadedIcon_ = answered;
            break;
        case IconChange::Clear:
            art_.reset();
            loadedIcon_ = kNoIcon;
            break;
        case IconChange::Keep:
            break;
        }
        return art_ && art_->IsValid();
    }

    static bool emptyFrameOfEmptyStory(ITSUnknown* shape, IDataBase* database) {
        InterfacePtr<IEmptyContentTest> frameTest(shape, UseDefaultIID());
        // Both the frame and its story must be empty for the icon to be left out. An empty frame
        // of a story with text elsewhere keeps its icon, and so does a frame that cannot be
        // tested.
        if (!frameTest || !frameTest->IsEmpty(0, 0, 0)) return false;
        InterfacePtr<ITextFrameCheck> check(shape, UseDefaultIID());
        const auto storyTest = check ? instantiate<IEmptyContentTest>(database, check->GetStoryUID())
                                     : InterfacePtr<IEmptyContentTest>();
        return storyTest && storyTest->IsEmpty(0, 0, 0);
    }

    static bool onSpreadLayer(ITSUnknown* shape) {
        InterfacePtr<IHierarchy> hierarchy(shape, UseDefaultIID());
        // An item without a hierarchy counts as not being on a spread layer and gets no icon.
        return hierarchy && hierarchy->GetSpreadLayerUID() != kInvalidUID;
    }

    static bool flattenerPreviewShows() {
        ISession* session = GetExecutionContextSession();
        InterfacePtr<IDrawingFilters> filters(session, UseDefaultIID());
        // When the filters cannot be reached, the preview counts as off and the icon is drawn.
        return filters && filters->GetFilter(kFlattenerPreviewFilter, 0) != 0;
    }

    static bool tooSmall(ITSUnknown* shape, const TSRect& bounds, IGraphicsPort* port) {
        // Stays 1 without a port, so the size test can run before the caller checks the port.
        double viewScale = 1;
        if (port) {
            TSMatrix current;
            port->currentmatrix(current);
            viewScale = GetXScale(current);
        }
        InterfacePtr<ITransform> transform(shape, kPasteboardTransformIID);
        // Without its transform the size on the pasteboard cannot be worked out, and the item is
        // treated as too small.
        if (!transform) return true;
        double rotation = 0, xScale = 1, yScale = 1;
        // The item's own scale is needed besides the view's: a frame 40 wide scaled by 2 and
        // viewed at 0.5 is passed on as 40, 2 and 0.5, and tooSmallToMark weighs them together.
        GetMatrixInfo(transform->InnerToPasteboardMatrix(), &rotation, nullptr, &xScale, &yScale);
        return tooSmallToMark(bounds.right - bounds.left, bounds.bottom - bounds.top, viewScale, xScale, yScale);
    }

    TSPoint anchorFor(ITSUnknown* shape, ITextFrameUtils* frames, ITextFrameCheck* relatedObject, IDataBase* database,
                      const TSRect& bounds) const {
        InterfacePtr<ITSUnknown> frameObject(frames->QueryFrameObject(shape, kFrameObjectOwnFrame));
        // Three cases: no frame object puts the icon on the top edge of the bounds, a frame
        // without a related text frame puts it beside the outline, and the rest put it beside the
        // point where the text starts.
        if (!frameObject) return anchorOnTopEdge(bounds);
        const double width = art_->Width(), height = art_->Height();
        if (!relatedObject) return anchorBesideOutline(outlinePoint(frameObject.get()), bounds.right - bounds.left, width);
        TSPoint start;
        if (const auto starts = queryUtils<ITextStartUtils>(); starts) starts->GetTextStart(frameObject.get(), &start);
        FrameFlags flags;
        // The story's direction decides the side on which text begins. Without direction data the
        // flags keep their defaults.
        if (const auto direction = instantiate<IStoryDirection>(database, relatedObject->GetStoryUID()); direction) {
            flags.first = direction->IsVertical() != kFalse;
            flags.second = direction->IsRightToLeft() != kFalse;
        }
        return anchorBesideFramePoint(start, bounds, width, height, flags);
    }

    // Kept between draws, so consecutive draws with the same icon need not load it again. It must
    // change together with loadedIcon_, because iconChange judges by that number alone.
    std::optional<PNGArt> art_;
    std::uint32_t loadedIcon_ = kNoIcon;
};

REGISTER_IMPLEMENTATION(SVBridgeTextLockAdornment, 0x18F07, false);
