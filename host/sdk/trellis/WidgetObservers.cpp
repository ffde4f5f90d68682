/*
 * Walks a tree of widgets by recursion: each public function hands itself to forEachChild, which
 * calls it back for every child that IPanelControlData lists, so a widget without that interface
 * ends its branch.
 */
#include "WidgetObservers.h"

#include "lintel/ISubject.h"
#include "lintel/InterfacePtr.h"
#include "trellis/IPanelControlData.h"

namespace trellis {
namespace {

void forEachChild(ITSUnknown* widget, void (*visit)(ITSUnknown*)) {
    const InterfacePtr<IPanelControlData> children(widget, IPanelControlData::kDefaultIID);
    if (!children) return;
    for (std::int32_t index = 0; index < children->Length(); ++index)
        if (ITSUnknown* child = children->GetWidget(index)) visit(child);
}

}  // namespace

void attachWidgetObservers(ITSUnknown* widget) {
    if (!widget) return;
    if (const InterfacePtr<IObserver> observer(widget, IObserver::kDefaultIID); observer)
        observer->AutoAttach();
    forEachChild(widget, attachWidgetObservers);
}

void detachWidgetObservers(ITSUnknown* widget) {
    if (!widget) return;
    // The children go first, so a child's observer detaches while its parent's is still attached.
    forEachChild(widget, detachWidgetObservers);
    if (const InterfacePtr<IObserver> observer(widget, IObserver::kDefaultIID); observer)
        observer->AutoDetach();
}

}  // namespace trellis
