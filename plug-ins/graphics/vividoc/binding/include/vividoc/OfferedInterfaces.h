// Every KIV interface the plug-in offers the host (the capture port, the text
// ports, the button generator) is an OfferedInterface, and all of them form one
// list. Each registers its procedures on first use after a start; the stop of
// the plug-in's client withdraws every registered one, so the host never hands
// out procedures of an unloaded plug-in, and clears the marks for a restart.
#pragma once

#include "kivclient/KIV_NT_NMT.h"

#include <span>

namespace vividoc {

class OfferedInterface {
public:
    // A static object of the plug-in; it joins the list when constructed.
    OfferedInterface(const char* name, std::span<const KIV_NT_NMT::KIVProcRegistration> rows);
    ~OfferedInterface();
    OfferedInterface(const OfferedInterface&) = delete;
    OfferedInterface& operator=(const OfferedInterface&) = delete;

    // Registers every row unless that was done since the client started; true
    // when the host holds the whole interface. A refused row leaves the
    // interface unmarked (what was registered is withdrawn at stop all the same).
    bool EnsureRegistered();
    bool registered() const { return registered_; }
    const char* name() const { return name_; }

    // At the stop of the client: KIVUnregisterInterface for each interface that
    // was offered since the start, then every mark cleared.
    static void WithdrawAll();
    // Clears the marks without calling the host (the host may be gone).
    static void ForgetAll();
    static int count();

private:
    const char* name_;
    std::span<const KIV_NT_NMT::KIVProcRegistration> rows_;
    bool registered_ = false;
    // Set once a registration was tried, so a half-registered interface is withdrawn too.
    bool offered_ = false;
    OfferedInterface* next_ = nullptr;
};

}  // namespace vividoc
