#pragma once

// The busy state of the session's drag-and-drop manager (interface 0x136 of
// the session). It is busy while a drop is being delivered: from the release
// over an accepting target until the target and the source have handled the
// drop and the drop's command sequence has ended. The document is changing
// under the drop then, so panels keep their own edits (adding, deleting and
// duplicating) disabled while it is busy. Hovering is not busy: a target asked
// whether it accepts a drag answers as it would without a drag.
//
// The session's subject tells kDragDropBusyChangedMessage on this protocol
// when the manager turns busy and when it turns idle again, so enabling that
// was worked out during a drop is worked out again after it.
#include "lintel/ISession.h"
#include "lintel/ISubject.h"
#include "lintel/ITSUnknown.h"
#include "lintel/InterfacePtr.h"

class IDragDropManagerState : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x136};

    virtual bool16 IsBusy() const = 0;

protected:
    ~IDragDropManagerState() = default;
};

inline constexpr MessageID kDragDropBusyChangedMessage{0x136};

// Whether the session's drag-and-drop manager is busy; a session without the
// manager is not.
inline bool IsDragDropManagerBusy() {
    const InterfacePtr<IDragDropManagerState> state(GetExecutionContextSession(), IDragDropManagerState::kDefaultIID);
    return state && state->IsBusy();
}

// Attaches an observer to the session's subject for the busy changes, or
// detaches it.
inline void ObserveDragDropManagerBusy(IObserver* observer, bool attach) {
    const InterfacePtr<ISubject> session(GetExecutionContextSession(), ISubject::kDefaultIID);
    if (!session) return;
    if (attach)
        session->AttachObserver(observer, IDragDropManagerState::kDefaultIID);
    else
        session->DetachObserver(observer, IDragDropManagerState::kDefaultIID);
}
