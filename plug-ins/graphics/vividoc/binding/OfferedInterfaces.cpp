/*
 * Registers the plug-in's own interfaces with the host on demand and withdraws them when the
 * client stops. Every OfferedInterface links itself into one list on construction and leaves it on
 * destruction, and the stop hooks walk that list. EnsureRegistered may be called repeatedly, and
 * works again after a withdrawal because the flags are cleared.
 */
#include "vividoc/OfferedInterfaces.h"

namespace vividoc {
namespace {

// Set at compile time, so interfaces that are static objects elsewhere can link themselves in
// whatever order their constructors run.
constinit OfferedInterface* listHead = nullptr;

// Takes part in the client's stop like the client's own terminators.
class OfferedInterfacesTerminator final : public KIV_NT_NMT::LazyTerminate {
public:
    void Terminate() override { OfferedInterface::WithdrawAll(); }
    void Forget() override { OfferedInterface::ForgetAll(); }
};

OfferedInterfacesTerminator terminator;

}  // namespace

OfferedInterface::OfferedInterface(const char* name, std::span<const KIV_NT_NMT::KIVProcRegistration> rows)
    : name_(name), rows_(rows), next_(listHead) {
    listHead = this;
}

OfferedInterface::~OfferedInterface() {
    // Walks the links rather than the nodes, so the head needs no special case: with C, B, A
    // listed, removing B makes C's link point to A.
    for (OfferedInterface** at = &listHead; *at; at = &(*at)->next_) {
        if (*at != this) continue;
        *at = next_;
        return;
    }
}

bool OfferedInterface::EnsureRegistered() {
    if (registered_) return true;
    // The client has not started yet; nothing is marked, and a later call tries again.
    if (KIV_NT_NMT::ClientState::acquire.load() == nullptr) return false;
    // Marked before the attempt, so WithdrawAll unregisters the name even if registration answers
    // false.
    offered_ = true;
    registered_ = KIV_NT_NMT::RegisterKIVInterface(name_, rows_.data(), static_cast<int>(rows_.size()));
    return registered_;
}

void OfferedInterface::WithdrawAll() {
    KIVUnregisterInterface unregister = KIV_NT_NMT::ClientState::unregisterInterface.load();
    for (OfferedInterface* offered = listHead; offered; offered = offered->next_) {
        if (offered->offered_ && unregister) unregister(offered->name_);
        offered->offered_ = false;
        offered->registered_ = false;
    }
}

// Clears the flags without calling the host, unlike WithdrawAll.
void OfferedInterface::ForgetAll() {
    for (OfferedInterface* offered = listHead; offered; offered = offered->next_) {
        offered->offered_ = false;
        offered->registered_ = false;
    }
}

int OfferedInterface::count() {
    int total = 0;
    for (OfferedInterface* offered = listHead; offered; offered = offered->next_) ++total;
    return total;
}

}  // namespace vividoc
