// Progress objects: a null progress that always goes on, and a client's
// progress that asks its update callback. Neither holds the host lock while
// the client runs.
#include "PlugInServices.h"
#include "core/Containers.h"
#include "core/HostLog.h"
#include "core/ListedRows.h"
#include "core/PlugInLists.h"
#include "core/Registry.h"
#include "kiv/kiv_plugin.h"

namespace kivhost {
namespace {

constexpr const char* kSignature = "KIVHostProgress";

// A null update marks the null progress; newClientProgress refuses a null callback, so the two
// kinds cannot be confused.
struct Progress {
    void* object = nullptr;
    KIVProgressUpdateCallbackProc update = nullptr;
    KIVProgressDeleteCallbackProc destroy = nullptr;
};

// Handed to newHostObject as the destroyer of both kinds. The client's object goes first, through
// the client's own callback; a null progress has no callback and only frees the struct.
void KIV_CALL destroyProgress(void* instance) {
    auto* progress = static_cast<Progress*>(instance);
    if (progress->destroy) progress->destroy(progress->object);
    delete progress;
}

KIVContainer wrap(Progress* progress) {
    return newHostObject(kSignature, {"KIVProgressInterface"}, progress, &destroyProgress);
}

KIVContainer KIV_CALL newNullProgress() { return wrap(new Progress); }

KIVContainer KIV_CALL newClientProgress(void* object, KIVProgressUpdateCallbackProc update,
                                        KIVProgressDeleteCallbackProc destroy) {
    // A missing update would otherwise turn the object into a null progress without a word. On
    // refusal neither callback runs, so the object stays with the caller.
    if (object == nullptr || update == nullptr || destroy == nullptr) {
        reportLine("KIVProgressNewClientProgressProc: a client progress needs its object and both callbacks");
        return nullptr;
    }
    return wrap(new Progress{object, update, destroy});
}

KIVContainer KIV_CALL addRef(KIVContainer progress) {
    // The signature is tested before the count is touched, so a container of another kind gives
    // null here and is not retained.
    if (hostInstance(progress, kSignature, "KIVProgressAddRefProc") == nullptr) return nullptr;
    return retainContainer(progress);
}

void KIV_CALL release(KIVContainer progress) {
    if (progress == nullptr) return;
    if (hostInstance(progress, kSignature, "KIVProgressReleaseProc") == nullptr) return;
    dropContainer(progress);
}

KIVInt32 KIV_CALL update(KIVContainer container, float fraction, KIVInt32 first, KIVInt32 second) {
    auto* progress = static_cast<Progress*>(hostInstance(container, kSignature, "KIVProgressUpdateProc"));
    if (progress == nullptr) return 0;
    // No callback means the null progress: 1 tells the caller to go on, while 0 above also serves
    // for a container that is no progress.
    if (progress->update == nullptr) return 1;
    // The client's answer is narrowed to 0 or 1, so an answer of 5 comes back as 1. The fraction
    // is passed on as given, without clamping.
    return progress->update(progress->object, fraction, first, second) ? 1 : 0;
}

}  // namespace

// For the host's own work, which has no use for the two integers and sends zeros.
KIVInt32 updateProgress(KIVContainer progress, float fraction) { return update(progress, fraction, 0, 0); }

bool isProgress(KIVContainer container) { return liveSignature(container) == kSignature; }

void registerProgressInterface() {
    registerHostInterface<KIVProgressList>(
        "KIVProgressInterface",
        {
            {"NewNullProgress", "KIVProgressNewNullProgressProc", &newNullProgress},
            {"NewClientProgress", "KIVProgressNewClientProgressProc", &newClientProgress},
            {"AddRef", "KIVProgressAddRefProc", &addRef},
            {"Release", "KIVProgressReleaseProc", &release},
            {"Update", "KIVProgressUpdateProc", &update},
        });
}

}  // namespace kivhost
