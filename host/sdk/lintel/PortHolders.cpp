#include "PortHolders.h"

#include "HostImplementations.h"
#include "lintel/CTSUnknown.h"
#include "lintel/IPortHolder.h"

namespace lintel {
namespace {

class PortHolder final : public CTSUnknown<IPortHolder> {
public:
    using CTSUnknown::CTSUnknown;
    void SetPort(KIVContainer port) override { port_ = port; }
    KIVContainer GetPort() const override { return port_; }

private:
    KIVContainer port_ = nullptr;
};

class DrawingOptions final : public CTSUnknown<IDrawingOptions> {
public:
    using CTSUnknown::CTSUnknown;
    void SetROVPort(KIVContainer port) override { port_ = port; }
    KIVContainer GetROVPort() const override { return port_; }

private:
    KIVContainer port_ = nullptr;
};

}  // namespace

void registerPortHolders(ImplementationTable& implementations) {
    implementations.add(hostImplementation<PortHolder>(kPortHolderImpl));
    implementations.add(hostImplementation<DrawingOptions>(kDrawingOptionsImpl));
}

}  // namespace lintel
