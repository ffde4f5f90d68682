// Where spreads, pages and items stand and how they lie: hierarchy, spread,
// geometry and transforms, and the outline an item shows highlighted.
#include "ModelGeometry.h"
#include "ModelIDs.h"
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "OutlineTrace.h"
#include "SpreadLayers.h"
#include "lintel/IFormFieldLabels.h"
#include "lintel/IHyperlinks.h"
#include "lintel/ILinks.h"
#include "lintel/IPathGeometry.h"

namespace model {
namespace {

// One part serves spreads, pages and items, finding out which it is by looking the UID up in each
// kind in turn. Walking down from a spread gives its pages, then their items, then items within
// items.
class Hierarchy final : public ModelPart<IHierarchy> {
public:
    using ModelPart::ModelPart;
    // A spread is neither item nor page and gives kInvalidUID, which ends a climb through the
    // parents.
    UID GetParentUID() const override {
        const ModelState* state = content();
        if (!state) return kInvalidUID;
        if (const ItemRecord* item = state->item(uid())) return item->parent;
        if (const PageRecord* page = state->page(uid())) return page->spread;
        return kInvalidUID;
    }
    std::int32_t GetChildCount() const override { return static_cast<std::int32_t>(children().size()); }
    // Each call builds the child list again, so a loop over a large parent copies the list once
    // per index.
    UID GetChildUID(std::int32_t index) const override {
        const auto list = children();
        return index >= 0 && static_cast<std::size_t>(index) < list.size()
                   ? list[static_cast<std::size_t>(index)]
                   : kInvalidUID;
    }
    // Only items have an answer; a page or spread gives kInvalidUID. The layer is found from the
    // spread the item lies on and the item's document layer. The final false stands where
    // Spread::GetSpreadLayer passes forGuides, so the layer for guides is not the one asked for.
    UID GetSpreadLayerUID() const override {
        const ModelState* state = content();
        if (!state || !state->item(uid())) return kInvalidUID;
        return spreadLayerOf(*state, containingSpread(*state, uid()), state->layerOf(uid()), false);
    }

private:
    // Returned by value so that an unknown UID can give an empty list.
    std::vector<UID> children() const {
        const ModelState* state = content();
        if (!state) return {};
        if (const ItemRecord* item = state->item(uid())) return item->children;
        if (const PageRecord* page = state->page(uid())) return page->items;
        if (const SpreadRecord* spread = findRecord(state->spreads, uid())) return spread->pages;
        return {};
    }
};

class Spread final : public ModelPart<ISpread> {
public:
    using ModelPart::ModelPart;
    std::int32_t GetNumPages() const override {
        const SpreadRecord* spread = record();
        return spread ? static_cast<std::int32_t>(spread->pages.size()) : 0;
    }
    UID GetNthPageUID(std::int32_t index) const override {
        const SpreadRecord* spread = record();
        return spread && index >= 0 && static_cast<std::size_t>(index) < spread->pages.size()
                   ? spread->pages[static_cast<std::size_t>(index)]
                   : kInvalidUID;
    }
    UID GetSpreadLayer(UID documentLayer, bool16 forGuides) const override {
        return content() ? spreadLayerOf(*content(), uid(), documentLayer, forGuides != kFalse) : kInvalidUID;
    }

private:
    const SpreadRecord* record() const { return content() ? findRecord(content()->spreads, uid()) : nullptr; }
};

class Geometry final : public ModelPart<IGeometry> {
public:
    using ModelPart::ModelPart;
    // With no bounds to give, the answer is a default TSRect and no error is reported.
    TSRect GetBounds(std::int32_t mode) const override {
        const auto bounds = content() ? boundsByMode(*content(), uid(), mode) : std::nullopt;
        return bounds ? toTSRect(*bounds) : TSRect{};
    }
    // Takes the inner bounds through m alone; the item's own matrix is not added, so a caller
    // wanting the box in the parent passes InnerToParentMatrix. Inner bounds 0 0 50 40 through a
    // shift of 20 10 give 20 10 70 50.
    TSRect GetBoundingBox(const TSMatrix& m) const override {
        const auto inner = content() ? innerBounds(*content(), uid()) : std::nullopt;
        return inner ? toTSRect(hostdoc::transformedBounds(*inner, {m.a, m.b, m.c, m.d, m.tx, m.ty}))
                     : TSRect{};
    }
    // Returns the full number of segments however many were written, so a call with null segments
    // tells how much room is needed. A plain box has five: a move, three lines and a close. With a
    // capacity of 3, three are written and 5 is returned. A capacity of zero or less writes
    // nothing.
    std::int32_t GetOutline(TSPathSegment* segments, std::int32_t capacity) const override {
        if (!content()) return 0;
        const auto outline = outlineOf(*content(), uid());
        for (std::size_t i = 0; segments && i < outline.size() && static_cast<std::int32_t>(i) < capacity;
             ++i) {
            segments[i].op = static_cast<std::int32_t>(outline[i].op);
            std::copy(std::begin(outline[i].points), std::end(outline[i].points), segments[i].points);
        }
        return static_cast<std::int32_t>(outline.size());
    }
};

class Transform final : public ModelPart<ITransform> {
public:
    using ModelPart::ModelPart;
    TSMatrix InnerToParentMatrix() const override { return answer(&innerToParent); }
    TSMatrix InnerToSpreadMatrix() const override { return answer(&innerToSpread); }
    TSMatrix InnerToPasteboardMatrix() const override { return answer(&innerToPasteboard); }
    // Answers only for kPathBoundingBox. The box is written only on success; on kFalse it keeps
    // what the caller put there.
    bool16 GetBoundingBoxThroughPasteboard(TSRect* box, const TSMatrix& m, std::int32_t kind) const override {
        if (!box || kind != kPathBoundingBox || !content()) return kFalse;
        const auto inner = innerBounds(*content(), uid());
        const auto toPasteboard = innerToPasteboard(*content(), uid());
        // The two matrices are joined before the bounds are taken, because boxing twice would
        // swell the result. A square of side 10 turned by 45 degrees has a box of about 14.1, and
        // turning that box by another 45 gives 20, while the square turned by 90 at once still
        // measures 10.
        if (!inner || !toPasteboard) return kFalse;
        *box = toTSRect(hostdoc::transformedBounds(
            *inner, hostdoc::concat(*toPasteboard, {m.a, m.b, m.c, m.d, m.tx, m.ty})));
        return kTrue;
    }

private:
    // Shared by the three matrix methods, which differ only in the function they pass. When that
    // function finds no matrix the caller gets a default TSMatrix, with no sign of the failure.
    TSMatrix answer(std::optional<hostdoc::Matrix> (*matrix)(const ModelState&, UID)) const {
        const auto found = content() ? matrix(*content(), uid()) : std::nullopt;
        return found ? toTSMatrix(*found) : TSMatrix{};
    }
};

class PathGeometry final : public ModelPart<IPathGeometry> {
public:
    using ModelPart::ModelPart;
    // Tells the sink the same segments that Geometry::GetOutline copies out. With no sink or no
    // content nothing is called; otherwise BeginOutline and EndOutline are both called, even
    // around an empty outline.
    void GetOutline(IOutlineInfo* sink) const override {
        if (!sink || !content()) return;
        sink->BeginOutline();
        for (const hostdoc::PathSegment& segment : outlineOf(*content(), uid())) {
            const double* p = segment.points;
            switch (segment.op) {
            case hostdoc::PathOp::MoveTo: sink->MoveTo(p[0], p[1]); break;
            case hostdoc::PathOp::LineTo: sink->LineTo(p[0], p[1]); break;
            // The first two pairs are the control points and the last is where the curve ends.
            case hostdoc::PathOp::CurveTo: sink->CurveTo(p[0], p[1], p[2], p[3], p[4], p[5]); break;
            case hostdoc::PathOp::Close: sink->ClosePath(); break;
            }
        }
        sink->EndOutline();
    }
};

class SpreadPosition final : public ModelPart<ISpreadPosition> {
public:
    using ModelPart::ModelPart;
    // The position is the shift in the spread's matrix to its parent. Either pointer may be null
    // if that value is not wanted. A spread that cannot be placed gives 0 0, the same as one lying
    // at the origin.
    void GetPosition(double* x, double* y) const override {
        const auto placed = content() ? innerToParent(*content(), uid()) : std::nullopt;
        if (x) *x = placed ? placed->tx : 0;
        if (y) *y = placed ? placed->ty : 0;
    }
};

class HyperlinkSourceRef final : public ModelPart<IHyperlinkSourceRef> {
public:
    using ModelPart::ModelPart;
    // The way back from HyperlinkSource::GetItemUID: here the item names its source. An unknown
    // item gives kInvalidUID.
    UID GetSourceUID() const override {
        const ItemRecord* item = content() ? content()->item(uid()) : nullptr;
        return item ? item->hyperlinkSource : kInvalidUID;
    }
};

// What a placed item answers so its links can be asked for.
class ILinkObject : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kLinkObjectIID;

protected:
    // Protected, so nobody can delete the object through this interface, whose destructor is not
    // virtual here.
    ~ILinkObject() = default;
};

// Adds no methods; being found under kLinkObjectIID is the whole answer.
class LinkObject final : public ModelPart<ILinkObject> {
public:
    using ModelPart::ModelPart;
};

// The item's outline in its own coordinates, stroked with the port's state as
// it stands.
class ItemHighlighter final : public ModelPart<IItemHighlighter> {
public:
    using ModelPart::ModelPart;
    // Sets no colour, line width or transform, so the caller has to prepare the port and place it
    // in the item's coordinates first.
    void DrawHighlight(IGraphicsData* data, std::int32_t) override {
        IGraphicsPort* port = data ? data->GetGraphicsPort() : nullptr;
        if (!port || !content()) return;
        const auto outline = outlineOf(*content(), uid());
        // Has to return before the stroke, which would otherwise act on a port that was given no
        // path here.
        if (outline.empty()) return;
        traceOutline(*port, outline);
        port->stroke();
    }
};

}  // namespace

// Stops at the first implementation that fails to register and leaves the earlier ones in place.
bool registerItemParts() {
    return registerPart<Hierarchy>(kHierarchyImpl) && registerPart<Spread>(kSpreadImpl) &&
           registerPart<Geometry>(kGeometryImpl) && registerPart<Transform>(kTransformImpl) &&
           registerPart<PathGeometry>(kPathGeometryImpl) && registerPart<SpreadPosition>(kSpreadPositionImpl) &&
           registerPart<HyperlinkSourceRef>(kHyperlinkSourceRefImpl) &&
           registerPart<LinkObject>(kLinkObjectImpl) && registerPart<ItemHighlighter>(kItemHighlighterImpl);
}

}  // namespace model
