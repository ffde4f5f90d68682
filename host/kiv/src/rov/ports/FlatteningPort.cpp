// Flattening ports: graphics-state ports that draw nothing themselves but
// keep every drawing and state call that reaches them, below whatever the
// port's user stacked on them (text made into outlines or pixels, say), and,
// asked to show their page, make those calls again on another port, asking
// the progress object before and after.
#include "FlatteningPort.h"

#include "HostPort.h"
#include "PortReplay.h"
#include "core/Containers.h"
#include "core/Errors.h"
#include "core/HostLog.h"
#include "core/ListedRows.h"
#include "core/PlugInLists.h"
#include "core/Registry.h"
#include "kiv/kiv_plugin.h"
#include "plugin/PlugInServices.h"

namespace kivhost {
namespace {

constexpr KIVInt32 kFlatteningPortType = 9;

class FlatteningPort : public HostPort {
public:
    KIVInt32 portType() const override { return kFlatteningPortType; }
    void fill(bool) override { newPath(); }
    void image(KIVContainer, const KIVMatrix*, KIVInt32) override {}
    bool keepsCalls() const override { return true; }
    void keep(KeptCall call) override { kept_.push_back(std::move(call)); }

    // The error the target holds once the replay stopped at it [new], or null.
    KIVErr showPage(KIVContainer target) const {
        PortReplay replay(target);
        for (const KeptCall& call : kept_) {
            if (!replay.goesOn()) break;
            call(replay);
        }
        return replay.takeError();
    }

private:
    std::vector<KeptCall> kept_;
};

FlatteningPort* flatteningPortOf(KIVContainer container, const char* procedure) {
    return dynamic_cast<FlatteningPort*>(hostPortOf(container, procedure));
}

KIVErr KIV_CALL newFlatPort(KIVContainer* out) {
    if (out == nullptr) return hostError(HostErrorCode::InvalidArgument, "ROVFlatteningPortNewPortProc");
    *out = wrapHostPort(new FlatteningPort, "ROVFlatteningPortInterface");
    return nullptr;
}

KIVInt32 KIV_CALL isFlatteningPort(KIVContainer port) {
    return flatteningPortOf(port, "ROVFlatteningPortIsFlatteningPortProc") ? 1 : 0;
}

// A progress that says stop, before the page or after it, answers "cancelled".
KIVErr KIV_CALL showPageB(KIVContainer flatPort, KIVContainer target, KIVContainer progress) {
    static const char* procedure = "ROVFlatteningPortShowPageBProcV2";
    const FlatteningPort* port = flatteningPortOf(flatPort, procedure);
    if (port == nullptr) return hostError(HostErrorCode::InvalidContainer, procedure);
    if (target == nullptr || (progress != nullptr && !isProgress(progress)))
        return hostError(HostErrorCode::InvalidArgument, procedure);
    if (progress && updateProgress(progress, 0) == 0) return cancelledError();
    if (KIVErr error = port->showPage(target)) return error;
    if (progress && updateProgress(progress, 1) == 0) return cancelledError();
    return nullptr;
}

}  // namespace

void registerFlatteningPortInterface() {
    registerHostInterface<ROVFlatteningPortList>(
        "ROVFlatteningPortInterface",
        {
            {"NewFlatPort", "ROVFlatteningPortNewPortProc", &newFlatPort},
            {"IsFlatteningPort", "ROVFlatteningPortIsFlatteningPortProc", &isFlatteningPort},
            {"ShowPageB", "ROVFlatteningPortShowPageBProcV2", &showPageB},
        });
}

}  // namespace kivhost
