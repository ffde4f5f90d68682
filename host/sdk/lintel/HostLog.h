#pragma once

#include <exception>
#include <string>
#include <vector>

namespace lintel {

// What the host tells about itself: events and load errors, and protocol
// violations (calls that broke the rules between host and plug-ins).
class HostLog {
public:
    void note(std::string text) { notes_.push_back(std::move(text)); }
    void violation(std::string text) { violations_.push_back(std::move(text)); }
    const std::vector<std::string>& notes() const { return notes_; }
    const std::vector<std::string>& violations() const { return violations_; }
    void clear() {
        notes_.clear();
        violations_.clear();
    }

private:
    std::vector<std::string> notes_;
    std::vector<std::string> violations_;
};

HostLog& hostLog();

// Runs one call into a plug-in. An exception that escapes it is a protocol
// violation: it is logged, the call counts as failed, and the host goes on.
template <class Call>
bool guardedCall(const std::string& what, Call&& call) noexcept {
    try {
        call();
        return true;
    } catch (const std::exception& error) {
        hostLog().violation("exception escaped " + what + ": " + error.what());
    } catch (...) {
        hostLog().violation("exception escaped " + what);
    }
    return false;
}

}  // namespace lintel
