// A widget's tip: its own ITip first, then the tips resources' entry for its
// widget ID.
#include "lintel/InterfacePtr.h"
#include "lintel/Tips.h"
#include "trellis/IControlView.h"
#include "trellis/ITip.h"
#include "trellis/inspect/PanelWindows.h"

TSString TrellisTipText(ITSUnknown* widget, double x, double y) {
    if (!widget) return TSString();
    if (const InterfacePtr<ITip> tip(widget, ITip::kDefaultIID); tip) {
        TSString text = tip->GetTipText({x, y});
        if (text.UnitLength() > 0) return text;
    }
    const InterfacePtr<IControlView> view(widget, IControlView::kDefaultIID);
    return view ? WidgetTipText(static_cast<std::uint32_t>(view->GetWidgetID())) : TSString();
}
