// The layout view's tips: the item under the mouse, found in the order the
// view draws (the last one drawn lies on top), answers through its own tip.
#include "LayoutViewItems.h"
#include "ModelGeometry.h"
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "lintel/inspect/LayoutViewPainting.h"
#include "lintel/inspect/LayoutViewTips.h"
#include "trellis/ITip.h"

#include <cmath>
#include <optional>

namespace model {

bool registerLayoutViewTips();

namespace {

constexpr ImplementationID kLayoutViewTipsImpl{0xFF0451};

bool inside(const TSRect& bounds, const TSPoint& point) {
    return point.x >= bounds.left && point.x <= bounds.right && point.y >= bounds.top && point.y <= bounds.bottom;
}

class LayoutViewTips final : public CTSUnknown<ILayoutViewTips> {
public:
    using CTSUnknown::CTSUnknown;

    TSString GetTipAt(double x, double y) override {
        TSPoint point;
        const std::optional<UIDRef> item = itemAt(x, y, &point);
        if (!item) return TSString();
        const InterfacePtr<ITip> tip(static_cast<ITip*>(item->database->Instantiate(item->uid, ITip::kDefaultIID)));
        return tip ? tip->GetTipText(point) : TSString();
    }
    UID GetItemAt(double x, double y) override {
        TSPoint point;
        const std::optional<UIDRef> item = itemAt(x, y, &point);
        return item ? item->uid : kInvalidUID;
    }

private:
    std::optional<UIDRef> itemAt(double x, double y, TSPoint* point) const {
        if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
        const InterfacePtr<ILayoutViewPainter> painter(Boss(), ILayoutViewPainter::kDefaultIID);
        if (!painter) return std::nullopt;
        const std::vector<ShownItem> items = shownItems(Boss(), painter->GetViewMatrix());
        for (auto shown = items.rbegin(); shown != items.rend(); ++shown) {
            // An item flattened to a line or a point is under no mouse.
            const std::optional<TSPoint> inner = unmapped(shown->innerToPixels, x, y);
            if (!inner || !inside(shown->bounds, *inner)) continue;
            *point = *inner;
            return shown->item;
        }
        return std::nullopt;
    }
};

}  // namespace

bool registerLayoutViewTips() {
    return registerPart<LayoutViewTips>(kLayoutViewTipsImpl) &&
           defineClass(kLayoutViewBoss, {{ILayoutViewTips::kDefaultIID, kLayoutViewTipsImpl}});
}

}  // namespace model
