// A port of this library as the host holds it: a container with the port
// protocol and the graphics-state queries registered on it, and the display
// depth the port gives the next object it places.
#pragma once

#include "vantryport/ErrorStrategistClient.h"
#include "vantryport/ROVBasePortKIVImpl.h"

#include <cstdint>

namespace vantry {

class ROVVantryKIVImpl : public ROVBasePortKIVImpl {
public:
    static constexpr const char* kSignature = "ROVSWFNewPortKIVImpl";
    static constexpr const char* kInterface = "ROVSWFNewPortInterface";

    // The port's new container (one reference for the caller); the container
    // deletes the port, which must live in host memory, with its last reference.
    static KIVContainer Wrap(ROVVantryKIVImpl* port);
    // The port in a port container; null for a null container or one of
    // another kind. A container the host does not know raises its error.
    static ROVVantryKIVImpl* Unwrap(KIVContainer container);

    KIVContainer container() const { return container_; }
    uint16_t GetCurrentDepth() const { return currentDepth_; }
    void SetCurrentDepth(uint16_t depth) { currentDepth_ = depth; }

protected:
    // Stores the error and hands its text to the strategist as a fatal
    // condition; a failing strategist does not keep the error from being stored.
    void StoreAndReport(const CKIVError& error, const CROVVantryErrorStrategist& strategist);

private:
    KIVContainer container_ = nullptr;
    uint16_t currentDepth_ = 1;
};

}  // namespace vantry
