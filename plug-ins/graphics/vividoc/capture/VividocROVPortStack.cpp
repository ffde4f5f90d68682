// The capture view's port stack: a pushed port becomes the one the view's port
// holder hands out, and the view starts afresh; a pop brings back the port that
// was in front before. The stack keeps a reference on each saved port, since
// the holder lets go of the port a push replaces.
#include "lintel/CTSUnknown.h"
#include "lintel/IPortHolder.h"
#include "lintel/IViewGraphicsPort.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"
#include "vividoc/HostHandles.h"
#include "vividoc_capture/IROVPortStack.h"

#include <vector>

class VividocROVPortStack final : public CTSUnknown<IROVPortStack> {
public:
    explicit VividocROVPortStack(ITSUnknown* boss) : CTSUnknown(boss) { saved_.reserve(4); }

    void Push(KIVContainer port) override {
        InterfacePtr<IPortHolder> holder(this, UseDefaultIID());
        if (!holder) return;
        saved_.emplace_back(holder->GetPort());
        holder->SetPort(port);
        resetView();
    }

    void Pop() override {
        if (saved_.empty()) return;
        InterfacePtr<IPortHolder> holder(this, UseDefaultIID());
        if (!holder) return;
        holder->SetPort(saved_.back().get());
        saved_.pop_back();
        resetView();
    }

private:
    void resetView() {
        if (InterfacePtr<IViewGraphicsPort> view(this, UseDefaultIID()); view) view->Reset();
    }

    std::vector<vividoc::CROVPort> saved_;
};

REGISTER_IMPLEMENTATION(VividocROVPortStack, 0x20505, false);
