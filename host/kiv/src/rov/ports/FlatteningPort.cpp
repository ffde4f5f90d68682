// Flattening ports: graphics-state ports that draw nothing themselves and,
// asked to show their page, replay it into another port through the page
// source their maker gave (the host's painter over a document page), asking
// the progress object before and after.
#include "FlatteningPort.h"

#include "HostPort.h"
#include "core/Containers.h"
#include "core/Errors.h"
#include "core/HostLog.h"
#include "core/Registry.h"
#include "kiv/kiv_plugin.h"
#include "plugin/PlugInServices.h"

namespace kivhost {
namespace {

constexpr KIVInt32 kFlatteningPortType = 9;

class FlatteningPort : public HostPort {
public:
    FlatteningPort(void* page, ROVFlatteningPageDrawProc draw, ROVFlatteningPageDeleteProc destroy)
        : page_(page), draw_(draw), destroy_(destroy) {}
    ~FlatteningPort() override { destroy_(page_); }
    KIVInt32 portType() const override { return kFlatteningPortType; }
    void fill(bool) override { newPath(); }
    void image(KIVContainer, const KIVMatrix*, KIVInt32) override {}

    KIVErr showPage(KIVContainer target) const { return draw_(page_, target); }

private:
    void* page_;
    ROVFlatteningPageDrawProc draw_;
    ROVFlatteningPageDeleteProc destroy_;
};

FlatteningPort* flatteningPortOf(KIVContainer container, const char* procedure) {
    return dynamic_cast<FlatteningPort*>(hostPortOf(container, procedure));
}

KIVErr KIV_CALL newFlatPort(KIVContainer* out, void* page, ROVFlatteningPageDrawProc draw,
                            ROVFlatteningPageDeleteProc destroy) {
    static const char* procedure = "ROVFlatteningPortNewPortProc";
    if (out) *out = nullptr;
    if (out == nullptr || draw == nullptr || destroy == nullptr) {
        // The page is the host's from the call on: one it cannot use goes at once.
        if (destroy) destroy(page);
        return hostError(HostErrorCode::InvalidArgument, procedure);
    }
    *out = wrapHostPort(new FlatteningPort(page, draw, destroy), "ROVFlatteningPortInterface");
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
    registerHostInterface(
        "ROVFlatteningPortInterface",
        {
            {"NewFlatPort", "ROVFlatteningPortNewPortProc", &newFlatPort},
            {"IsFlatteningPort", "ROVFlatteningPortIsFlatteningPortProc", &isFlatteningPort},
            {"ShowPageB", "ROVFlatteningPortShowPageBProcV2", &showPageB},
        });
}

}  // namespace kivhost
