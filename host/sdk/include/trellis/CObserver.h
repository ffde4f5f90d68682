#pragma once

// The base of a plug-in's observer (interface 0x11A on a widget's class): it
// attaches to the subjects of its own widget or of widgets of its panel by ID.
// Observers do not count what they watch; the host detaches a widget's
// observer when its panel goes.
#include "lintel/CTSUnknown.h"
#include "lintel/ISubject.h"
#include "lintel/InterfacePtr.h"
#include "trellis/IPanelControlData.h"

class CObserver : public CTSUnknown<IObserver> {
public:
    using CTSUnknown::CTSUnknown;

protected:
    // The subject of the widget with the ID in this boss's panel (the boss
    // itself for kInvalidWidgetID); null when there is none.
    ISubject* subjectOf(WidgetID widget) const {
        if (widget == kInvalidWidgetID) {
            const InterfacePtr<ISubject> own(Boss(), ISubject::kDefaultIID);
            return own.get();  // the boss holds it
        }
        const InterfacePtr<IPanelControlData> children(Boss(), IPanelControlData::kDefaultIID);
        ITSUnknown* found = children ? children->FindWidget(widget) : nullptr;
        if (!found) return nullptr;
        const InterfacePtr<ISubject> subject(found, ISubject::kDefaultIID);
        return subject.get();  // the panel holds the widget and the widget its subject
    }
    void AttachToWidget(WidgetID widget, TSIID protocol) {
        if (ISubject* subject = subjectOf(widget)) subject->AttachObserver(this, protocol);
    }
    void DetachFromWidget(WidgetID widget, TSIID protocol) {
        if (ISubject* subject = subjectOf(widget)) subject->DetachObserver(this, protocol);
    }
};
