#pragma once

// The drag-and-drop manager's busy state on the session (interface 0x136):
// the drag controller marks the delivery of a drop, tests may hold it busy.
namespace trellis {

// Adds the busy state to the session, idle; false when the host refused it.
bool registerDragDropManagerState();

// Marks a drop's delivery for as long as it lives; the session's subject hears
// the busy state turn on and off.
class DropDelivery {
public:
    DropDelivery();
    ~DropDelivery();
    DropDelivery(const DropDelivery&) = delete;
    DropDelivery& operator=(const DropDelivery&) = delete;
};

}  // namespace trellis
