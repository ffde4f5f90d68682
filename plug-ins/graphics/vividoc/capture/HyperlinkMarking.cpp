#include "vividoc_capture/HyperlinkMarking.h"

#include "lintel/CreateObject.h"
#include "lintel/IPortHolder.h"
#include "lintel/InterfacePtr.h"
#include "vividoc_capture/IVividocPublicUtils.h"
#include "vividoc_capture/IVividocUtils.h"

#include <new>

namespace vividoc {
namespace {

// The group on the port, when the item is a source of a link; true when it
// was opened and closed.
bool OpenAndCloseHyperlink(ITSUnknown* port, const UIDRef& item, const TSRect& bounds, const TSMatrix& matrix) {
    const InterfacePtr<IVividocPublicUtils> utils(
        static_cast<IVividocPublicUtils*>(UtilsBoss::QueryUtils(kVividocPublicUtilsIID)));
    const InterfacePtr<ITSUnknown> source(InstantiateFromUIDRef(item, kBossIID));
    if (!port || !utils || !source || !utils->IsHyperlinkSource(port, source.get())) return false;
    if (!utils->BeginHyperlink(port, source.get(), &bounds, &matrix)) return false;
    utils->EndHyperlink(port);
    return true;
}

// Asked by the placed graphic's client where the graphics manager plays it.
// The port is borrowed: the graphic is played, and the check asked, before
// MarkHyperlink returns.
class HyperlinkCallback final : public IVividocUtils::EPSPaintCallback {
public:
    HyperlinkCallback(ITSUnknown* port, const UIDRef& item, const TSRect& bounds, const TSMatrix& matrix)
        : port_(port), item_(item), bounds_(bounds), matrix_(matrix) {}
    bool Check(std::int32_t, std::int32_t) override { return OpenAndCloseHyperlink(port_, item_, bounds_, matrix_); }

private:
    ITSUnknown* port_;
    UIDRef item_;
    TSRect bounds_;
    TSMatrix matrix_;
};

}  // namespace

void MarkHyperlink(IGraphicsData* data, std::int32_t value, const UIDRef& item, const TSRect& bounds,
                   const TSMatrix& matrix) {
    ITSUnknown* port = data ? data->GetGraphicsPort() : nullptr;
    if (port == nullptr) return;
    const InterfacePtr<IVividocUtils> utils(static_cast<IVividocUtils*>(UtilsBoss::QueryUtils(kVividocUtilsIID)));
    if (!utils || !utils->IsPortKind6(port)) {
        OpenAndCloseHyperlink(port, item, bounds, matrix);
        return;
    }
    const InterfacePtr<IPortHolder> holder(static_cast<IPortHolder*>(port->QueryInterface(kPortHolderIID)));
    // No picture: the placed graphic only asks its check where it is played.
    utils->DrawPlacedGraphic(nullptr, nullptr, holder ? holder->GetPort() : nullptr, bounds, value,
                             new (std::nothrow) HyperlinkCallback(port, item, bounds, matrix));
}

}  // namespace vividoc
