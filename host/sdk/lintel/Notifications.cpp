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
        // Those attached now; one that detaches meanwhile is skipped, one that attaches waits.
        std::vector<IObserver*> told;
        for (const auto& [observer, attached] : observers_) {
            if (attached == protocol) told.push_back(observer);
        }
        for (IObserver* observer : told) {
            if (!IsAttached(observer, protocol)) continue;
            if (!guardedCall("an observer's Update of protocol " + hexID(protocol.Get()),
                             [&] { observer->Update(change, this, protocol, changedBy); }))
                TSSetGlobalErrorCode(kFailure);
        }
    }

    void ModelChange(MessageID change, TSIID protocol, void* changedBy) override {
        Host* host = Host::current();
        if (host && host->lazy().collecting()) {
            host->lazy().add(this, change, protocol, changedBy);
        } else {
            Change(change, protocol, changedBy);
        }
    }

private:
    std::vector<std::pair<IObserver*, TSIID>> observers_;
};

}  // namespace

void LazyNotifications::add(ISubject* subject, MessageID change, TSIID protocol, void* changedBy) {
    if (!pendingKeys_.insert({subject, protocol.Get()}).second) return;  // merged with the first
    subject->AddRef();
    pending_.push_back({subject, change, protocol, changedBy});
}

void LazyNotifications::deliver() {
    // A command an observer processes meanwhile collects and tells its own:
    // these are out of its reach, so none is told twice, nor let go of while
    // still being told.
    std::vector<Pending> now;
    now.swap(pending_);
    pendingKeys_.clear();
    for (const Pending& pending : now)
        pending.subject->Change(pending.change, pending.protocol, pending.changedBy);
    for (const Pending& pending : now) pending.subject->Release();
}

void LazyNotifications::clear() {
    for (const Pending& pending : pending_) pending.subject->Release();
    pending_.clear();
    pendingKeys_.clear();
}

void registerSubject(ImplementationTable& implementations) {
    implementations.add(hostImplementation<Subject>(kSubjectImpl));
}

}  // namespace lintel
