// What the front layout view is asked to draw again: its update and
// invalidation, and the redraw of a spread's part of a layer. No page content
// is painted in a layout view here, so each request is kept, in order, where
// tests can read it.
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "lintel/CreateObject.h"
#include "lintel/ILayoutViewDrawing.h"
#include "lintel/ISelection.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/LayoutViewRequests.h"

#include <vector>

namespace model {

bool registerLayoutViewDrawingParts();

namespace {

constexpr ImplementationID kLayoutViewRequestsImpl{0xFF03F1};
constexpr ImplementationID kLayoutViewUpdateImpl{0xFF03F2};
constexpr ImplementationID kLayoutViewInvalidateImpl{0xFF03F3};
constexpr ImplementationID kSpreadLayerDrawingImpl{0xFF03F4};

// The one way the parts in this file reach the log. It looks the log up on the view it is given,
// and a view without one drops the request silently.
void request(ITSUnknown* view, const LayoutViewRequest& asked) {
    const InterfacePtr<ILayoutViewRequests> requests(view, ILayoutViewRequests::kDefaultIID);
    if (requests) requests->Add(asked);
}

class LayoutViewRequests final : public CTSUnknown<ILayoutViewRequests> {
public:
    using CTSUnknown::CTSUnknown;
    // Appends without merging, so two equal requests in a row count as two.
    void Add(const LayoutViewRequest& request) override { requests_.push_back(request); }
    std::int32_t CountRequests() const override { return static_cast<std::int32_t>(requests_.size()); }
    // An index outside the log yields a reset entry with value -1 and no spread layer. The kind
    // alone does not tell it from a real reset, so callers check the value or compare the index
    // with CountRequests.
    LayoutViewRequest GetRequest(std::int32_t index) const override {
        return index >= 0 && index < CountRequests() ? requests_[static_cast<std::size_t>(index)]
                                                     : LayoutViewRequest{kLayoutViewReset, -1, kInvalidUID};
    }
    void ClearRequests() override { requests_.clear(); }

private:
    std::vector<LayoutViewRequest> requests_;
};

class LayoutViewUpdate final : public CTSUnknown<ILayoutViewUpdate> {
public:
    using CTSUnknown::CTSUnknown;
    // Boss() is the view itself, since this part is defined on kLayoutViewBoss beside the log. The
    // value 0 and the invalid UID are fillers, as an update concerns no single spread layer.
    void Update() override { request(Boss(), {kLayoutViewUpdated, 0, kInvalidUID}); }
};

class LayoutViewInvalidate final : public CTSUnknown<ILayoutViewInvalidate> {
public:
    using CTSUnknown::CTSUnknown;
    void Invalidate() override { request(Boss(), {kLayoutViewInvalidated, 0, kInvalidUID}); }
};

// Only the front view shows a document here.
class SpreadLayerDrawing final : public ModelPart<ISpreadLayerDrawing> {
public:
    using ModelPart::ModelPart;
    // Unlike the view's own parts, this one sits on a spread layer, so it has to find the view
    // through the layout utilities. The entry carries this layer's UID to say which part is
    // redrawn. With no layout utilities, no front view or no valid UID, nothing is logged.
    void Redraw() override {
        const InterfacePtr<ILayoutUtils> layout(
            static_cast<ILayoutUtils*>(UtilsBoss::QueryUtils(kLayoutUtilsIID)));
        const InterfacePtr<ITSUnknown> view(layout ? layout->QueryFrontView() : nullptr);
        if (view && uid() != kInvalidUID) request(view.get(), {kLayoutViewLayerRedrawn, 0, uid()});
    }
};

}  // namespace

// Three parts join the view's boss and the fourth the spread layer's boss. Registration of the
// parts comes first, and the first failure ends the chain with false.
bool registerLayoutViewDrawingParts() {
    return registerPart<LayoutViewRequests>(kLayoutViewRequestsImpl) &&
           registerPart<LayoutViewUpdate>(kLayoutViewUpdateImpl) &&
           registerPart<LayoutViewInvalidate>(kLayoutViewInvalidateImpl) &&
           registerPart<SpreadLayerDrawing>(kSpreadLayerDrawingImpl) &&
           defineClass(kLayoutViewBoss, {{ILayoutViewRequests::kDefaultIID, kLayoutViewRequestsImpl},
                                         {ILayoutViewUpdate::kDefaultIID, kLayoutViewUpdateImpl},
                                         {ILayoutViewInvalidate::kDefaultIID, kLayoutViewInvalidateImpl}}) &&
           defineClass(kSpreadLayerBoss, {{ISpreadLayerDrawing::kDefaultIID, kSpreadLayerDrawingImpl}});
}

}  // namespace model
