// The front layout view's pixels: the spreads it shows drawn as frame edges
// and the text frames' text, every page item first and then the items'
// adornments in draw order, and the parts of itself the adornments have it
// draw again. Items whose placement cannot be drawn (not finite, or far
// beyond any view) are left out whole, adornments and all.
#include "LayoutViewItems.h"
#include "LayoutViewText.h"
#include "ModelGeometry.h"
#include "ModelPart.h"
#include "WorkflowUIIDs.h"
#include "ModelRegistration.h"
#include "lintel/IAdornments.h"
#include "lintel/IHierarchy.h"
#include "lintel/ILayoutControlData.h"
#include "lintel/IWindowPort.h"
#include "lintel/TSMatrixInfo.h"
#include "lintel/inspect/DrawingControl.h"
#include "lintel/inspect/LayoutViewPainting.h"

#include <algorithm>
#include <atomic>
#include <utility>
#include <cmath>
#include <vector>

namespace model {

bool registerLayoutViewPainting();

namespace {

constexpr ImplementationID kLayoutViewPainterImpl{0xFF0564};
constexpr ImplementationID kLayoutViewGraphicsImpl{0xFF0565};
constexpr ImplementationID kLayoutViewInvalidRectImpl{0xFF0566};

// Reference counting for the helper objects below, which do not belong to a boss. The count starts
// at 1, so whoever creates an object already owns a reference and must release it. The protected
// destructor keeps outside code from deleting one directly.
template <class I>
class Counted : public I {
public:
    void AddRef() override { ++count_; }
    void Release() override {
        if (--count_ == 0) delete this;
    }

protected:
    virtual ~Counted() = default;

private:
    std::atomic<std::int32_t> count_{1};
};

// Gives drawing code the view's matrix and a drawing mode. It answers to its own interface ID
// alone.
class ViewRaster final : public Counted<IRasterPort> {
public:
    explicit ViewRaster(const TSMatrix& view) : view_(view) {}
    ITSUnknown* QueryInterface(TSIID iid) override {
        if (iid != IRasterPort::kDefaultIID) return nullptr;
        AddRef();
        return this;
    }
    TSMatrix GetViewMatrix() const override { return view_; }
    // Returns the mode that was in force, so a caller can put it back afterwards. The first
    // exchange on a new raster returns 0.
    std::int32_t ExchangeDrawingMode(std::int32_t mode) override { return std::exchange(mode_, mode); }

private:
    TSMatrix view_;
    std::int32_t mode_ = 0;
};

// Bundles the view, its port and a raster for one drawing pass. It holds counted references to the
// view and the port, so the port stays alive even if the painter drops its pixels meanwhile. The
// getters return uncounted pointers, good only as long as this object is held.
class ViewGraphicsData final : public Counted<IViewGraphicsData> {
public:
    // Both the view and the port must be non-null, because they are counted at once. The raster is
    // not, since its initial reference already belongs to this object.
    ViewGraphicsData(ITSUnknown* view, IGraphicsPort* port, const TSMatrix& matrix)
        : view_(view), port_(port), raster_(new ViewRaster(matrix)) {
        view_->AddRef();
        port_->AddRef();
    }
    ITSUnknown* QueryInterface(TSIID iid) override {
        if (iid != IGraphicsData::kDefaultIID && iid != IViewGraphicsData::kDefaultIID) return nullptr;
        AddRef();
        return this;
    }
    IGraphicsPort* GetGraphicsPort() const override { return port_; }
    IRasterPort* GetRasterPort() const override { return raster_; }
    ITSUnknown* GetView() const override { return view_; }

private:
    ~ViewGraphicsData() override {
        raster_->Release();
        port_->Release();
        view_->Release();
    }

    ITSUnknown* view_;
    IGraphicsPort* port_;
    ViewRaster* raster_;
};

// Owns the view's bitmap, size and matrix, and the list of areas to draw again. The bitmap is
// valid only for the size and matrix it was made with, so changing either drops it; the list of
// invalid rectangles is left alone.
class LayoutViewPainter final : public CTSUnknown<ILayoutViewPainter> {
public:
    using CTSUnknown::CTSUnknown;
    ~LayoutViewPainter() override {
        if (pixels_) pixels_->Release();
    }

    bool16 SetViewSize(std::int32_t width, std::int32_t height) override {
        // Sizes from 1 to 16384 are accepted on each side. A refused size, such as 0 by 300, keeps
        // the old size and the pixels already drawn.
        if (width < 1 || height < 1 || width > 16384 || height > 16384) return kFalse;
        width_ = width;
        height_ = height;
        dropPixels();
        return kTrue;
    }
    void SetViewMatrix(const TSMatrix& pasteboardToPixels) override {
        matrix_ = pasteboardToPixels;
        dropPixels();
    }
    TSMatrix GetViewMatrix() const override { return matrix_; }

    // Starts from a fresh bitmap on each call, so nothing of an earlier painting remains. The
    // result counts the adornments drawn, not the items: 0 can mean that there was no bitmap, that
    // the flags left adornments out, or that none chose to draw.
    std::int32_t Paint(std::int32_t flags) override {
        dropPixels();
        pixels_ = LintelNewBitmapPort(width_, height_);
        if (!pixels_) return 0;
        const std::vector<ShownItem> items = shownItems(Boss(), matrix_);
        // All the items come from the one database of the view's control data, so the first item's
        // database serves for all of them.
        LayoutViewText text(items.empty() ? nullptr : items.front().item.database);
        for (const ShownItem& item : items) {
            drawEdges(item);
            text.draw(*pixels_, item);
        }
        if ((flags & kDrawAdornments) == 0) return 0;
        return drawAdornments(items, flags);
    }
    IGraphicsPort* GetPixels() const override { return pixels_; }

    std::int32_t CountInvalidRects() const override { return static_cast<std::int32_t>(invalid_.size()); }
    TSRect GetInvalidRect(std::int32_t index) const override {
        return index >= 0 && index < CountInvalidRects() ? invalid_[static_cast<std::size_t>(index)] : TSRect{};
    }
    void ClearInvalidRects() override { invalid_.clear(); }

    // The view's pixels, made white when there are none yet; not counted.
    IGraphicsPort* pixels() {
        if (!pixels_) pixels_ = LintelNewBitmapPort(width_, height_);
        return pixels_;
    }
    // Records the area in whole pixels. With a shape, the rectangle is in the shape's inner
    // coordinates and goes through its transform first; without one it is taken as pasteboard
    // coordinates.
    void invalidate(ITSUnknown* shape, const TSRect& rect) {
        TSMatrix toPixels = matrix_;
        if (shape) {
            const InterfacePtr<ITransform> transform(shape, kTransformIID);
            if (!transform) return;
            toPixels = Concatenated(transform->InnerToPasteboardMatrix(), matrix_);
        }
        const TSRect box = TransformedBox(rect, toPixels);
        if (!drawable(box)) return;
        // Rounds outwards so that partly covered pixels are included: a box from (10.2, 5.7) to
        // (20.1, 8.0) is kept as (10, 5) to (21, 8).
        invalid_.push_back({std::floor(box.left), std::floor(box.top), std::ceil(box.right), std::ceil(box.bottom)});
    }

private:
    // Clearing the pointer matters as much as the release: pixels() makes a new bitmap when it
    // finds null, and the destructor would otherwise release twice.
    void dropPixels() {
        if (pixels_) pixels_->Release();
        pixels_ = nullptr;
    }

    // Works in the item's own coordinates by setting its matrix, so a rotated item gets a rotated
    // frame. The save and restore keep that matrix, the gray and the line width from reaching the
    // next item.
    void drawEdges(const ShownItem& item) {
        pixels_->gsave();
        pixels_->setmatrix(item.innerToPixels);
        pixels_->setgray(0.55);
        pixels_->setlinewidth(0.0);
        pixels_->rectstroke(item.bounds.left, item.bounds.top, item.bounds.right - item.bounds.left,
                            item.bounds.bottom - item.bounds.top);
        pixels_->grestore();
    }

    // One adornment waiting to be drawn. The item is kept as an index into the list of shown
    // items, and the adornment is held so that it lasts until its turn.
    struct Placed {
        std::uint32_t drawOrder;
        double priority;
        std::size_t item;
        InterfacePtr<IAdornmentShape> adornment;
    };

    // Gathers the adornments of all items before drawing any, because draw order runs across
    // items: one with a low order on the last item comes before one with a high order on the
    // first.
    std::int32_t drawAdornments(const std::vector<ShownItem>& items, std::int32_t flags) {
        std::vector<Placed> placed;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const InterfacePtr<IAdornmentList> list(
                static_cast<IAdornmentList*>(items[i].item.database->Instantiate(items[i].item.uid, kAdornmentListIID)));
            for (std::int32_t a = 0; list && a < list->CountAdornments(); ++a) {
                InterfacePtr<IAdornmentShape> adornment(list->QueryAdornment(a));
                if (!adornment) continue;
                const double priority = adornment->GetPriority();
                placed.push_back({list->GetAdornmentDrawOrder(a), priority, i, std::move(adornment)});
            }
        }
        // Sorts by draw order, then by priority, lowest first. Pairs of (order, priority) such as
        // (2, 1), (1, 5), (1, 3) are drawn as (1, 3), (1, 5), (2, 1). The stable sort leaves full
        // ties in item order, then in list order.
        std::stable_sort(placed.begin(), placed.end(), [](const Placed& x, const Placed& y) {
            return x.drawOrder != y.drawOrder ? x.drawOrder < y.drawOrder : x.priority < y.priority;
        });
        const InterfacePtr<ViewGraphicsData> data(new ViewGraphicsData(Boss(), pixels_, matrix_));
        std::int32_t drawn = 0;
        for (const Placed& one : placed) {
            const ShownItem& item = items[one.item];
            const InterfacePtr<ITSUnknown> shape(item.item.database->Instantiate(item.item.uid, kTransformIID));
            // Each adornment is asked just before its turn, and one that declines is neither drawn
            // nor counted.
            if (!shape || !one.adornment->WillDraw(shape.get(), one.drawOrder, data.get(), flags)) continue;
            // The depth is read before the save, so the loop below also undoes that save. From
            // depth 0, an adornment that leaves two saves open ends at 3, and three restores bring
            // it back to 0.
            const std::int32_t depth = pixels_->gsavedepth();
            pixels_->gsave();
            pixels_->setmatrix(item.innerToPixels);
            one.adornment->DrawAdornment(shape.get(), one.drawOrder, data.get(), flags);
            // An adornment that leaves its saves open does not shift what follows.
            while (pixels_->gsavedepth() > depth) pixels_->grestore();
            ++drawn;
        }
        return drawn;
    }

    std::int32_t width_ = 400, height_ = 300;
    TSMatrix matrix_;
    IGraphicsPort* pixels_ = nullptr;
    std::vector<TSRect> invalid_;
};

// Gives access to the members that are not in the interface. The cast relies on kLayoutViewBoss
// having LayoutViewPainter behind this ID. The pointer returned is not counted, so callers use it
// at once and do not keep it.
LayoutViewPainter* painterOf(ITSUnknown* view) {
    const InterfacePtr<ILayoutViewPainter> painter(view, ILayoutViewPainter::kDefaultIID);
    return static_cast<LayoutViewPainter*>(painter.get());
}

class LayoutViewGraphics final : public CTSUnknown<ILayoutViewGraphics> {
public:
    using CTSUnknown::CTSUnknown;
    // Lets code draw on the view outside Paint, adding to whatever pixels are there. A view with
    // no document gets null, before any bitmap is made. The result carries one reference, which
    // the caller has to release.
    IViewGraphicsData* QueryGraphicsData() override {
        LayoutViewPainter* painter = painterOf(Boss());
        const InterfacePtr<ILayoutControlData> control(Boss(), ILayoutControlData::kDefaultIID);
        if (!painter || !control || !control->GetSpreadRef().database) return nullptr;
        IGraphicsPort* port = painter->pixels();
        if (!port) return nullptr;
        // Coordinates given to the port are then pasteboard coordinates, whatever matrix was set
        // on it before.
        port->setmatrix(painter->GetViewMatrix());
        return new ViewGraphicsData(Boss(), port, painter->GetViewMatrix());
    }
};

class LayoutViewInvalidRect final : public CTSUnknown<ILayoutViewInvalidRect> {
public:
    using CTSUnknown::CTSUnknown;
    void InvalidateRect(ITSUnknown* shape, const TSRect& rect) override {
        if (LayoutViewPainter* painter = painterOf(Boss())) painter->invalidate(shape, rect);
    }
};

// The view fills its window, so the window's coordinates are the view's
// pixels; the view's matrix takes pasteboard coordinates to them. A matrix
// that cannot be undone leaves the point as it was.
class LayoutViewCoordinates final : public CTSUnknown<IViewCoordinates> {
public:
    using CTSUnknown::CTSUnknown;
    void WindowToView(TSPoint* point) const override {
        const InterfacePtr<ILayoutViewPainter> painter(Boss(), ILayoutViewPainter::kDefaultIID);
        if (!point || !painter) return;
        // The point is overwritten only when the matrix has an inverse. With a pure scale of 2,
        // for instance, (100, 50) becomes (50, 25).
        if (const std::optional<TSPoint> pasteboard = unmapped(painter->GetViewMatrix(), point->x, point->y))
            *point = *pasteboard;
    }
};

}  // namespace

// Adds four more interfaces to kLayoutViewBoss, the boss that registerLayoutViewDrawingParts also
// defines interfaces on; the interface IDs do not overlap. As the parts find one another through
// Boss(), they have to stay on the same boss.
bool registerLayoutViewPainting() {
    return registerPart<LayoutViewPainter>(kLayoutViewPainterImpl) &&
           registerPart<LayoutViewGraphics>(kLayoutViewGraphicsImpl) &&
           registerPart<LayoutViewInvalidRect>(kLayoutViewInvalidRectImpl) &&
           registerPart<LayoutViewCoordinates>(kLayoutViewCoordinatesImpl) &&
           defineClass(kLayoutViewBoss, {{ILayoutViewPainter::kDefaultIID, kLayoutViewPainterImpl},
                                         {ILayoutViewGraphics::kDefaultIID, kLayoutViewGraphicsImpl},
                                         {ILayoutViewInvalidRect::kDefaultIID, kLayoutViewInvalidRectImpl},
                                         {kViewCoordinatesIID, kLayoutViewCoordinatesImpl}});
}

}  // namespace model
