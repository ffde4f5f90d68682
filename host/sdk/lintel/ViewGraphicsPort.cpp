// The capture view's graphics port: its named groups go to the graphics-manager
// port the same view's port holder holds, as that port's own BeginGroup and
// EndGroup, so they reach whatever procedures are stacked on it.
#include "ViewGraphicsPort.h"

#include "BindingRows.h"
#include "HostImplementations.h"
#include "lintel/CTSUnknown.h"
#include "lintel/IPortHolder.h"
#include "lintel/IViewGraphicsPort.h"
#include "lintel/InterfacePtr.h"

#include <string>

namespace lintel {
namespace {

class ViewGraphicsPort final : public CTSUnknown<IViewGraphicsPort> {
public:
    using CTSUnknown::CTSUnknown;

    void Reset() override { matrix_ = TSMatrix(); }
    void SetMatrix(const TSMatrix& matrix) override { matrix_ = matrix; }
    TSMatrix GetMatrix() const override { return matrix_; }

    KIVErr BeginGroup(TSString name, KIVContainer dictionary) override {
        const KIVContainer port = heldPort();
        const auto begin = portRow<PortRows::BeginGroup>(port);
        if (!begin) return nullptr;
        const KIVAtom atom = newAtom(ToUTF8(name).c_str());
        KIVErr error = begin(port, atom, dictionary);
        dropAtom(atom);
        return error;
    }

    KIVErr EndGroup(TSString name) override {
        const KIVContainer port = heldPort();
        const auto end = portRow<PortRows::EndGroup>(port);
        if (!end) return nullptr;
        const KIVAtom atom = newAtom(ToUTF8(name).c_str());
        KIVErr error = end(port, atom);
        dropAtom(atom);
        return error;
    }

private:
    KIVContainer heldPort() {
        InterfacePtr<IPortHolder> holder(this, UseDefaultIID());
        return holder ? holder->GetPort() : nullptr;
    }

    TSMatrix matrix_;
};

}  // namespace

void registerViewGraphicsPort(ImplementationTable& implementations) {
    implementations.add(hostImplementation<ViewGraphicsPort>(kViewGraphicsPortImpl));
}

}  // namespace lintel
