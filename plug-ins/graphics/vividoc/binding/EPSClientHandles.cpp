/*
 * Wraps a plug-in EPS client in a host container and plays artwork through it, and reads four
 * flags from a print resource client. The client object and its callback table go to the host's
 * creating row, and the container that comes back is what CROVEPSClient holds and later passes to
 * the play rows. Errors answered by a play row are raised, while a missing creating interface
 * leaves the handle without a container.
 */
#include "vividoc/EPSClientHandles.h"

namespace vividoc {
namespace {

using GetFlagsProc = KIVInt32(KIV_CALL*)(KIVContainer container, KIVInt32* first, KIVInt32* second,
                                         KIVInt32* third, KIVInt32* fourth);

template <ROVEPSContainerRows::Slot Slot>
bool Play(const CROVEPSClient& client, KIVContainer port) {
    // An error leaves by being raised, so the bool result is true whenever the call returns at
    // all.
    if (KIVErr error = client.proc<Slot>()(client.get(), port)) KIV_NT_NMT::RaiseKIVError(error);
    return true;
}

}  // namespace

// Takes over the client in either case: it goes to the host with its destroy callback, or is
// deleted here when the interface is missing. The caller must not delete or use it after a null
// answer.
KIVContainer MakeROVEPSClientContainer(EPSClient* client) {
    auto* table = GetROVNewEPSClientInterface();
    if (table == nullptr) {
        delete client;
        return nullptr;
    }
    const EPSClientCallbacks& c = epsClientCallbacks();
    return table->proc<ROVNewEPSClientRows::NewEPSClient>()(
        client, c.getType.proc, c.playArtwork.proc, c.getInjectionType.proc, c.getResourceServer.proc,
        c.getOPI.proc, c.getFontPSStream.proc, c.injectContent.proc, c.playEPS.proc, c.destroy.proc);
}

// The host's answer carries the one reference this handle keeps; adding
// another would leave the container, and the client in it, alive for ever.
CROVEPSClient::CROVEPSClient(EPSClient* client) : handle_(MakeROVEPSClientContainer(client), true) {}

bool CROVEPSClient::PlayArtwork(KIVContainer port) const {
    return Play<ROVEPSContainerRows::PlayArtwork>(*this, port);
}

bool CROVEPSClient::PlayEPS(KIVContainer gstatePort) const {
    return Play<ROVEPSContainerRows::PlayEPS>(*this, gstatePort);
}

KIVInt32 CROVPrintPSResInfoClient::GetFlags(bool& first, bool& second, bool& third, bool& fourth) const {
    // The four outputs keep their old values on this path, so test the result for kNoTable before
    // reading them.
    if (table_ == nullptr) return kNoTable;
    KIVInt32 flags[4] = {};
    const KIVInt32 result = reinterpret_cast<GetFlagsProc>(table_[kOperations - 1])(
        ref_.get(), &flags[0], &flags[1], &flags[2], &flags[3]);
    first = flags[0] != 0;
    second = flags[1] != 0;
    third = flags[2] != 0;
    fourth = flags[3] != 0;
    return result;
}

}  // namespace vividoc
