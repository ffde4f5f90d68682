/*
 * Runs a signal by creating its manager, filling in the items it concerns and calling the
 * responders one after another until none is left or one fails. The layout signal and the
 * story-lock signal share this path and differ in the values of a small descriptor. The service
 * must be set before responders are looked for, and the data before the first of them runs. A
 * manager that was created is told that signaling is done on both ways out.
 */
#include "SignalRaising.h"

#include "ScrivletIds.h"

#include "lintel/CmdUtils.h"
#include "lintel/CommandData.h"
#include "lintel/CreateObject.h"
#include "lintel/ErrorUtils.h"
#include "lintel/ICommandState.h"
#include "lintel/ISignalMgr.h"
#include "lintel/InterfacePtr.h"

#include <memory>

namespace scrivletlink {

namespace {

struct Signal {
    ClassID signalClass;
    ServiceID service;
    // Borrowed from the caller's argument, which outlives the call because raise finishes before
    // returning.
    const ClassID* change;  // the class data, for the layout signal only
    bool storyLock;
};

bool raise(const Signal& signal, IDataBase* database, const std::vector<UID>& uids) {
    InterfacePtr<ISignalMgr> manager(static_cast<ISignalMgr*>(CreateObject(signal.signalClass, kSignalMgrIID)));
    if (!manager) return false;
    manager->SetServiceID(signal.service);
    if (!manager->IsResponderRegistered()) {
        manager->SignalingDone();
        return false;
    }
    if (signal.change) {
        if (InterfacePtr<IClassIDData> data(manager, kSignalClassIDDataIID); data) data->Set(*signal.change);
    }
    InterfacePtr<IUIDListData> list(manager, kSignalUIDListIID);
    if (list) list->Set(database, uids.data(), static_cast<std::int32_t>(uids.size()));
    {
        std::unique_ptr<CmdSequenceScope> sequence;
        if (signal.storyLock) sequence = std::make_unique<CmdSequenceScope>();
        while (manager->HasMoreResponders()) {
            if (manager->SignalNextResponder() != kSuccess) {
                // A responder that failed stops the signal; the command the
                // signal runs inside must not be rolled back for it.
                TSSetGlobalErrorCode(kSuccess);
                break;
            }
        }
    }
    if (signal.storyLock && list) list->Set(nullptr, nullptr, 0);
    manager->SignalingDone();
    // True means that responders were called, even if one of them failed.
    return true;
}

}  // namespace

bool raiseLayoutSignal(ClassID change, IDataBase* database, const std::vector<UID>& items) {
    return raise({ClassID(kLayoutSignalClass), ServiceID(kLayoutSignal), &change, false}, database, items);
}

bool raiseStoryLockSignal(IDataBase* database, const std::vector<UID>& stories) {
    // The story-lock signal's manager lives on the same class that the startup service creates for
    // the idle task.
    return raise({ClassID(kIdleTaskClass), ServiceID(kStoryLockSignal), nullptr, true}, database, stories);
}

bool commandDone(ICommand* command) {
    if (!command) return false;
    InterfacePtr<ICommandState> state(command, UseDefaultIID());
    return !state || !state->IsPending();
}

}  // namespace scrivletlink
