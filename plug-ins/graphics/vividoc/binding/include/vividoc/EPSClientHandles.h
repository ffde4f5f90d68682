// The plug-in's EPS client as the host holds it, and the PostScript resource
// information the host hands over: a counted container and the method table
// that serves it.
#pragma once

#include "vividoc/ClientCallbacks.h"

#include <type_traits>

namespace vividoc {

// An EPS client registered with the host. The host's container owns the
// client object (it deletes it through the delete callback); the handle owns
// the reference the host answered, and host and plug-in reach the client's
// operations through the one EPS-container table.
class CROVEPSClient {
public:
    CROVEPSClient() = default;
    // Takes over the client at once: without the interface it is deleted.
    explicit CROVEPSClient(EPSClient* client);
    CROVEPSClient(const CROVEPSClient&) = default;
    CROVEPSClient& operator=(const CROVEPSClient&) = default;
    virtual ~CROVEPSClient() = default;

    // Each raises an error the container answers.
    virtual bool PlayArtwork(KIVContainer port) const;
    virtual bool PlayEPS(KIVContainer gstatePort) const;

    KIVContainer get() const { return handle_.get(); }
    bool empty() const { return handle_.empty(); }
    template <ROVEPSContainerRows::Slot Slot>
    kiv::ProcAt<ROVEPSContainerRows, Slot> proc() const {
        return handle_.template proc<Slot>();
    }

private:
    ClientHandle<ROVEPSContainerRows> handle_;
};

// The container the host makes for the client, with the reference it answers;
// null when the EPS-client interface is missing (the client is then deleted).
KIVContainer MakeROVEPSClientContainer(EPSClient* client);

// PostScript resource information: a container and the ten-row table the host
// hands over with it. Every operation answers 8 when there is no table.
class CROVPrintPSResInfoClient {
public:
    static constexpr int kOperations = 10;
    static constexpr KIVInt32 kNoTable = 8;

    CROVPrintPSResInfoClient() = default;
    CROVPrintPSResInfoClient(KIVContainer container, void* const* table)
        : ref_(container), table_(ref_ ? table : nullptr) {}
    virtual ~CROVPrintPSResInfoClient() = default;

    // Operation 0 to 8: its row with the container first and the arguments after.
    template <typename... Arguments>
    KIVInt32 Call(int operation, Arguments... arguments) const {
        if (table_ == nullptr || operation < 0 || operation >= kOperations - 1) return kNoTable;
        using Procedure = KIVInt32(KIV_CALL*)(KIVContainer, Arguments...);
        return reinterpret_cast<Procedure>(table_[operation])(ref_.get(), arguments...);
    }
    // The last operation: four flags the host answers through out slots.
    KIVInt32 GetFlags(bool& first, bool& second, bool& third, bool& fourth) const;

    KIVContainer get() const { return ref_.get(); }
    bool empty() const { return table_ == nullptr; }

private:
    KIVContainerRef ref_;
    void* const* table_ = nullptr;
};

}  // namespace vividoc
