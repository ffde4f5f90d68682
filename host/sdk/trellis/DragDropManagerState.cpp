/*
 * Answers whether a drop is being delivered, from a count of live deliveries and a manual hold
 * kept in globals. The session's object only reads them. Both are changed through changeBusy,
 * which notifies after the change, so observers that query the state see the new value.
 */
#include "DragDropManagerState.h"

#include "StandInParts.h"

#include "lintel/CTSUnknown.h"
#include "lintel/ISession.h"
#include "lintel/ISubject.h"
#include "lintel/InterfacePtr.h"
#include "lintel/ids.h"
#include "trellis/IDragDropManagerState.h"
#include "trellis/inspect/DragDropState.h"

namespace trellis {
namespace {

constexpr std::uint32_t kDragDropManagerStateImpl = 0xFF0668;

// Deliveries can nest: a drop's handler may run a modal loop that delivers
// another drop.
int deliveries = 0;
bool heldBusy = false;

bool busy() { return deliveries > 0 || heldBusy; }

class DragDropManagerState final : public CTSUnknown<IDragDropManagerState> {
public:
    using CTSUnknown::CTSUnknown;
    bool16 IsBusy() const override { return busy() ? kTrue : kFalse; }
};

// Runs the change, then tells the session's subject when the busy state
// turned over.
template <class Change>
void changeBusy(Change change) {
    const bool before = busy();
    change();
    // A nested delivery takes the count from 1 to 2 and back, which sends nothing.
    if (busy() == before) return;
    const InterfacePtr<ISubject> session(GetExecutionContextSession(), ISubject::kDefaultIID);
    if (session) session->Change(kDragDropBusyChangedMessage, IDragDropManagerState::kDefaultIID);
}

}  // namespace

bool registerDragDropManagerState() {
    // Globals outlive a registration, so leftovers are cleared here, without a message.
    deliveries = 0;
    heldBusy = false;
    if (!registerStandInPart<DragDropManagerState>(kDragDropManagerStateImpl)) return false;
    // One pair, interface then implementation; the count passed below is of pairs.
    const std::uint32_t session[] = {IDragDropManagerState::kDefaultIID.Get(), kDragDropManagerStateImpl};
    return LintelDefineModelClass(kSessionBoss.Get(), 0, session, 1) == 1;
}

DropDelivery::DropDelivery() {
    changeBusy([] { ++deliveries; });
}

DropDelivery::~DropDelivery() {
    changeBusy([] { --deliveries; });
}

}  // namespace trellis

// A flag, not a count: one 0 undoes repeated nonzero calls.
void TrellisSetDragDropBusy(std::int16_t busy) {
    trellis::changeBusy([busy] { trellis::heldBusy = busy != 0; });
}
