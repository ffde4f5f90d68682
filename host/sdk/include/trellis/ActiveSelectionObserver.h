#pragma once

// The base of an observer of the active selection: attached, it hears the
// front view's selection change and the attributes of what is selected
// change; what else it is attached to (its panel's widgets) reaches
// HandleSelectionUpdate. Attaching tells it the selection as it stands, once.
#include "lintel/CreateObject.h"
#include "lintel/ISelection.h"
#include "trellis/CObserver.h"

class ActiveSelectionObserver : public CObserver {
public:
    using CObserver::CObserver;

    void AutoAttach() override {
        if (attached_) return;
        if (const auto subject = selectionSubject()) {
            subject->AttachObserver(this, kActiveSelectionIID);
            attached_ = true;
            HandleSelectionChanged();
        }
    }
    void AutoDetach() override {
        if (!attached_) return;
        if (const auto subject = selectionSubject()) subject->DetachObserver(this, kActiveSelectionIID);
        attached_ = false;
    }
    void Update(MessageID change, ISubject* subject, TSIID protocol, void* changedBy) override {
        if (protocol != kActiveSelectionIID)
            return HandleSelectionUpdate(change, subject, protocol, changedBy);
        if (change == kSelectionChangedMessage) return HandleSelectionChanged();
        if (change == kSelectionAttributeChangedMessage && changedBy)
            HandleSelectionAttributeChanged(*static_cast<const SelectionAttributeChange*>(changedBy));
    }

protected:
    virtual void HandleSelectionChanged() {}
    virtual void HandleSelectionAttributeChanged(const SelectionAttributeChange&) {}
    virtual void HandleSelectionUpdate(MessageID, ISubject*, TSIID, void*) {}

private:
    static InterfacePtr<ISubject> selectionSubject() {
        const InterfacePtr<ISelectionUtils> selection(
            static_cast<ISelectionUtils*>(UtilsBoss::QueryUtils(ISelectionUtils::kDefaultIID)));
        return selection ? InterfacePtr<ISubject>(selection->QuerySelectionSubject())
                         : InterfacePtr<ISubject>();
    }

    bool attached_ = false;
};
