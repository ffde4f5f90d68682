// The handlers of the state list's two drags. The state a row stands for
// means nothing outside this application, so its flavour is never written out.
#include "StateList.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CDataExchangeHandlerFor.h"

namespace {

class StateProxyDEHandler final : public CDataExchangeHandlerFor {
public:
    using CDataExchangeHandlerFor::CDataExchangeHandlerFor;
    DragDrop::Flavor GetFlavor() const override { return knobwell::kStateProxyFlavor; }
    ErrorCode Externalize(ITSUnknown*, DragDrop::Flavor, ITSStream*) override { return kFailure; }
};

class StateEyeDEHandler final : public CDataExchangeHandlerFor {
public:
    using CDataExchangeHandlerFor::CDataExchangeHandlerFor;
    DragDrop::Flavor GetFlavor() const override { return knobwell::kStateEyeFlavor; }
};

}  // namespace

REGISTER_IMPLEMENTATION(StateProxyDEHandler, 0x1463A, false);
REGISTER_IMPLEMENTATION(StateEyeDEHandler, 0x14641, false);
