/*
 * Keeps the observers of a subject by protocol, tells them of changes, and holds lazy changes back
 * while a command collects them. ModelChange either queues the change in the current host's
 * LazyNotifications or tells it at once; deliver later hands the queued ones back to their
 * subjects through tellLazy. Both routes end in tell, where a failed observer call sets the global
 * error code and the loop goes on to the next observer.
 */
#include "Notifications.h"

#include "Host.h"
#include "HostImplementations.h"
#include "HostLog.h"
#include "lintel/CTSUnknown.h"
#include "lintel/ErrorUtils.h"
#include "resources/ByteReader.h"

#include <algorithm>

namespace lintel {
namespace {

class Subject final : public CTSUnknown<ISubject> {
public:
    using CTSUnknown::CTSUnknown;

    void AttachObserver(IObserver* observer, TSIID protocol) override {
        // Observer and protocol together make one entry, so attaching the same pair twice changes
        // nothing and one detach removes it.
        if (observer && !IsAttached(observer, protocol)) observers_.emplace_back(observer, protocol);
    }
    void DetachObserver(IObserver* observer, TSIID protocol) override {
        std::erase(observers_, std::make_pair(observer, protocol));
    }
    bool16 IsAttached(IObserver* observer, TSIID protocol) const override {
        return std::find(observers_.begin(), observers_.end(), std::make_pair(observer, protocol)) !=
                       observers_.end()
                   ? kTrue
                   : kFalse;
    }

    void Change(MessageID change, TSIID protocol, void* changedBy) override {
        // A plain change is told at once, even while a command is collecting, and brings no
        // LazyUpdate.
        tell(change, protocol, changedBy, nullptr, false);
    }

    void ModelChange(MessageID change, TSIID protocol, void* changedBy,
                     const ListLazyNotificationData* data) override {
        Host* host = Host::current();
        if (host && host->lazy().collecting()) {
            host->lazy().add(this, change, protocol, changedBy, data);
        } else {
            tellLazy(change, protocol, changedBy, data);
        }
    }

    // A lazy change: each observer hears Update, then LazyUpdate with the data.
    void tellLazy(MessageID change, TSIID protocol, void* changedBy, const ListLazyNotificationData* data) {
        tell(change, protocol, changedBy, data, true);
    }

private:
    void tell(MessageID change, TSIID protocol, void* changedBy, const ListLazyNotificationData* data,
              bool lazy) {
        // Those attached now; one that detaches meanwhile is skipped, one that attaches waits.
        std::vector<IObserver*> told;
        // The observers are copied out first because an Update may attach or detach, which would
        // invalidate an iterator over observers_.
        for (const auto& [observer, attached] : observers_) {
            if (attached == protocol) told.push_back(observer);
        }
        for (IObserver* observer : told) {
            // This compares pointers without following them, so an observer that detached and was
            // destroyed during an earlier call is not touched.
            if (!IsAttached(observer, protocol)) continue;
            if (!guardedCall("an observer's Update of protocol " + hexID(protocol.Get()),
                             [&] { observer->Update(change, this, protocol, changedBy); }))
                TSSetGlobalErrorCode(kFailure);
            // Update may itself have detached the observer, so it is looked up again before the
            // second call.
            if (!lazy || !IsAttached(observer, protocol)) continue;
            if (!guardedCall("an observer's LazyUpdate of protocol " + hexID(protocol.Get()),
                             [&] { observer->LazyUpdate(this, protocol, data); }))
                TSSetGlobalErrorCode(kFailure);
        }
    }

    // Plain pointers with no reference taken: an observer has to detach before it goes away.
    std::vector<std::pair<IObserver*, TSIID>> observers_;
};

}  // namespace

void LazyNotifications::add(ISubject* subject, MessageID change, TSIID protocol, void* changedBy,
                            const ListLazyNotificationData* data) {
    // The index stored is the one push_back takes below. Changes of one subject under protocols A,
    // B and A again get 0 and 1, and the third finds 0 and merges there.
    const auto [found, added] = pendingKeys_.try_emplace({subject, protocol.Get()}, pending_.size());
    if (!added) {
        // Merged with the first: its message, and the objects of both.
        std::optional<ListLazyNotificationData>& merged = pending_[found->second].data;
        if (data && merged) merged->Merge(*data);
        if (data && !merged) merged = *data;
        return;
    }
    // The queue's own reference keeps the subject alive until deliver or clear gives it back.
    subject->AddRef();
    pending_.push_back({subject, change, protocol, changedBy, data ? std::optional(*data) : std::nullopt});
}

void LazyNotifications::deliver() {
    // A command an observer processes meanwhile collects and tells its own:
    // these are out of its reach, so none is told twice, nor let go of while
    // still being told.
    std::vector<Pending> now;
    now.swap(pending_);
    // The keys hold indexes into the list just emptied, so both have to be reset together before
    // anything new is added.
    pendingKeys_.clear();
    // Only the host's subjects collect lazy changes.
    for (const Pending& pending : now)
        static_cast<Subject*>(pending.subject)
            ->tellLazy(pending.change, pending.protocol, pending.changedBy,
                       pending.data ? &*pending.data : nullptr);
    // Each entry took its own reference, so a subject pending under two protocols is released
    // twice.
    for (const Pending& pending : now) pending.subject->Release();
}

// Drops the pending changes untold, but still returns the references taken in add.
void LazyNotifications::clear() {
    for (const Pending& pending : pending_) pending.subject->Release();
    pending_.clear();
    pendingKeys_.clear();
}

void registerSubject(ImplementationTable& implementations) {
    implementations.add(hostImplementation<Subject>(kSubjectImpl));
}

}  // namespace lintel
