/*
 * Each helper queries the widget for the one interface it needs and does nothing without it;
 * observers get a null third argument with the change.
 */
#include "WidgetBroadcast.h"

#include "lintel/ISubject.h"
#include "lintel/InterfacePtr.h"
#include "trellis/IControlView.h"

namespace trellis {

void broadcast(ITSUnknown* widget, MessageID change, TSIID protocol) {
    if (const InterfacePtr<ISubject> subject(widget, ISubject::kDefaultIID); subject)
        subject->Change(change, protocol, nullptr);
}

void invalidate(ITSUnknown* widget) {
    if (const InterfacePtr<IControlView> view(widget, IControlView::kDefaultIID); view) view->Invalidate();
}

}  // namespace trellis
