#pragma once

#include "lintel/ISubject.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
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
    void add(ISubject* subject, MessageID change, TSIID protocol, void* changedBy,
             const ListLazyNotificationData* data);
    // Tells the collected ones, in the order they first arrived.
    void deliver();
    void clear();

private:
    struct Pending {
        ISubject* subject;  // counted
        MessageID change;
        TSIID protocol;
        void* changedBy;
        std::optional<ListLazyNotificationData> data;
    };
    // The subjects and protocols pending, so a command telling thousands of
    // items finds each merge in one look instead of a search of all before it.
    struct Key {
        const ISubject* subject;
        std::uint32_t protocol;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            return std::hash<const void*>{}(key.subject) ^ (std::hash<std::uint32_t>{}(key.protocol) * 0x9E3779B9u);
        }
    };
    std::vector<Pending> pending_;
    std::unordered_map<Key, std::size_t, KeyHash> pendingKeys_;  // to the index in pending_
    int depth_ = 0;
};

// The host's subject implementation.
void registerSubject(class ImplementationTable& implementations);

}  // namespace lintel
