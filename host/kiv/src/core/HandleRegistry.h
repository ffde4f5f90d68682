#pragma once

#include "HostLog.h"

#include <string>
#include <unordered_set>

namespace kivhost {

// The handles of one kind the host gave out: live ones, and released ones
// parked until the test API resets the host, so a handle is judged before
// anything in it is read and a released one never reaches reused memory.
template <typename Record>
class HandleRegistry {
public:
    explicit HandleRegistry(const char* kind) : kind_(kind) {}

    void add(Record* handle) {
        live_.insert(handle);
        parked_.erase(handle);
    }
    void park(Record* handle) {
        live_.erase(handle);
        parked_.insert(handle);
    }
    bool isLive(const Record* handle) const { return live_.count(const_cast<Record*>(handle)) != 0; }

    // True for a live handle; a null one is reported, a released or foreign
    // one is a protocol violation.
    bool checkLive(const Record* handle, const char* procedure) const {
        if (handle == nullptr) {
            reportLine(std::string(procedure) + ": null " + kind_ + " refused");
            return false;
        }
        if (isLive(handle)) return true;
        protocolViolation(std::string(procedure) +
                          (parked_.count(const_cast<Record*>(handle)) ? ": use of a released " : ": not a ") +
                          kind_ + (parked_.count(const_cast<Record*>(handle)) ? "" : " of this host"));
        return false;
    }

    const std::unordered_set<Record*>& live() const { return live_; }

    // Forgets every handle, handing each live and each parked one to its
    // disposer first.
    template <typename DisposeLive, typename DisposeParked>
    void clear(DisposeLive disposeLive, DisposeParked disposeParked) {
        for (Record* handle : live_) disposeLive(handle);
        for (Record* handle : parked_) disposeParked(handle);
        live_.clear();
        parked_.clear();
    }

private:
    const char* kind_;
    std::unordered_set<Record*> live_;
    std::unordered_set<Record*> parked_;
};

}  // namespace kivhost
