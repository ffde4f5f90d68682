#pragma once

#include "lintel/ISubject.h"

#include <vector>

namespace lintel {

// Lazy notifications collected while commands run: one per subject and
// protocol (the first message wins), told when the command is through.
class LazyNotifications {
public:
    // True while a command collects them.
    bool collecting() const { return depth_ > 0; }
    void beginCollecting() { ++depth_; }
    void endCollecting() { --depth_; }
    void add(ISubject* subject, MessageID change, TSIID protocol, void* changedBy);
    // Tells the collected ones, in the order they first arrived.
    void deliver();
    void clear();

private:
    struct Pending {
        ISubject* subject;  // counted
        MessageID change;
        TSIID protocol;
        void* changedBy;
    };
    std::vector<Pending> pending_;
    int depth_ = 0;
};

// The host's subject implementation.
void registerSubject(class ImplementationTable& implementations);

}  // namespace lintel
