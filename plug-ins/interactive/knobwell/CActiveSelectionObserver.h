#pragma once

// The base of the plug-in's selection observers: the host's observer of the
// active selection with ways to reach the widgets of its panel by ID, from
// its own widget or from another one given.
#include "lintel/TSString.h"
#include "trellis/ActiveSelectionObserver.h"
#include "trellis/IControlData.h"

class CActiveSelectionObserver : public ActiveSelectionObserver {
public:
    using ActiveSelectionObserver::ActiveSelectionObserver;

protected:
    // An observer names only widgets its panel holds; a missing one is
    // passed over.
    void AttachToWidget(WidgetID widget, TSIID protocol, ITSUnknown* from = nullptr);
    void DetachFromWidget(WidgetID widget, TSIID protocol, ITSUnknown* from = nullptr);
    void SetTextControlData(WidgetID widget, const TSString& text, ITSUnknown* from = nullptr,
                            bool16 redraw = kTrue, bool16 notify = kTrue);
    TSString GetTextControlData(WidgetID widget, ITSUnknown* from = nullptr) const;
    void SetTriStateControlData(WidgetID widget, ITriStateControlData::State state,
                                ITSUnknown* from = nullptr, bool16 redraw = kTrue, bool16 notify = kTrue);
    ITriStateControlData::State GetTriStateControlData(WidgetID widget, ITSUnknown* from = nullptr) const;

private:
    // The widget's interface, from `from` or this observer's widget.
    template <class I>
    InterfacePtr<I> widgetPart(WidgetID widget, ITSUnknown* from) const;
};
