// "ROVNewGStatePortInterface": a port that keeps its graphics state and draws
// nothing, for a client to stack its own procedures on and read the state
// back through the graphics-state rows.
#include "StatePort.h"

#include "HostPort.h"
#include "core/Errors.h"
#include "core/ListedRows.h"
#include "core/PlugInLists.h"
#include "core/Registry.h"

namespace kivhost {
namespace {

constexpr KIVInt32 kStatePortType = 10;

class StatePort : public HostPort {
public:
    KIVInt32 portType() const override { return kStatePortType; }
    void fill(bool) override { newPath(); }
    void image(KIVContainer, const KIVMatrix*, KIVInt32) override {}
};

KIVErr KIV_CALL newStatePort(KIVContainer* out) {
    if (out == nullptr) return hostError(HostErrorCode::InvalidArgument, "ROVNewGStatePortProc");
    *out = wrapHostPort(new StatePort);
    return nullptr;
}

}  // namespace

void registerStatePortInterface() {
    registerHostInterface<ROVNewGStatePortList>("ROVNewGStatePortInterface",
                                                {{"NewPort", "ROVNewGStatePortProc", &newStatePort}});
}

}  // namespace kivhost
