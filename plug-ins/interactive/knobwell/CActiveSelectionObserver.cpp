/*
 * Reaches the widgets of a panel by ID for the observers derived from this class. Each method asks
 * widgetPart for the one interface it needs, starting from the given widget or, when none is
 * given, from the observer's own. If the interface is not found, attaching, detaching and setting
 * do nothing, and the getters return a default.
 */
#include "CActiveSelectionObserver.h"

#include "FormFieldUIUtils.h"

// Private and defined here, so it is used only by the methods below; a derived class goes through
// those.
template <class I>
InterfacePtr<I> CActiveSelectionObserver::widgetPart(WidgetID widget, ITSUnknown* from) const {
    return knobwell::QueryOwnOrRelatedWidget<I>(from ? from : Boss(), widget);
}

void CActiveSelectionObserver::AttachToWidget(WidgetID widget, TSIID protocol, ITSUnknown* from) {
    if (const auto subject = widgetPart<ISubject>(widget, from)) subject->AttachObserver(this, protocol);
}

void CActiveSelectionObserver::DetachFromWidget(WidgetID widget, TSIID protocol, ITSUnknown* from) {
    if (const auto subject = widgetPart<ISubject>(widget, from)) subject->DetachObserver(this, protocol);
}

void CActiveSelectionObserver::SetTextControlData(WidgetID widget, const TSString& text, ITSUnknown* from,
                                                  bool16 redraw, bool16 notify) {
    if (const auto data = widgetPart<ITextControlData>(widget, from)) data->SetString(text, redraw, notify);
}

TSString CActiveSelectionObserver::GetTextControlData(WidgetID widget, ITSUnknown* from) const {
    const auto data = widgetPart<ITextControlData>(widget, from);
    return data ? data->GetString() : TSString();
}

void CActiveSelectionObserver::SetTriStateControlData(WidgetID widget, ITriStateControlData::State state,
                                                      ITSUnknown* from, bool16 redraw, bool16 notify) {
    if (const auto data = widgetPart<ITriStateControlData>(widget, from))
        data->SetState(state, redraw, notify);
}

ITriStateControlData::State CActiveSelectionObserver::GetTriStateControlData(WidgetID widget,
                                                                             ITSUnknown* from) const {
    const auto data = widgetPart<ITriStateControlData>(widget, from);
    // A box that is not found reads like one that is off; the caller cannot tell the two apart.
    return data ? data->GetState() : ITriStateControlData::kDeselected;
}
