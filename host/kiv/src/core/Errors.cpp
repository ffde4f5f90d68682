/*
 * Makes and tracks reference-counted error records, each with a message atom, a component atom and
 * a number. Ordinary errors start at count 1 and are marked dead and parked at the last release,
 * while the core errors are made on first use, shared and kept for the life of the process.
 * hostError logs a failure and answers a new record, so its caller owes one release. Client
 * handles are checked as live under the host lock before they are read.
 */
#include "Errors.h"

#include "Atoms.h"
#include "CoreInterfaces.h"
#include "HandleRegistry.h"
#include "HostLock.h"
#include "HostLog.h"
#include "BaseLists.h"
#include "ListedRows.h"
#include "Registry.h"
#include "kiv/kiv_base.h"

#include <array>
#include <iterator>
#include <utility>

struct KIVErrorRecord {
    KIVUInt32 magic = 0;
    KIVInt32 references = 0;
    KIVAtom message = nullptr;
    KIVAtom component = nullptr;
    KIVInt32 id = 0;
    // Set for core errors, for which count 0 means unreferenced and not dead.
    bool immortal = false;
};

namespace kivhost {
namespace {

constexpr KIVUInt32 kLiveMagic = 0x4B495645;  // 'KIVE'
constexpr KIVUInt32 kDeadMagic = 0x44454144;  // 'DEAD'

constexpr std::pair<HostErrorCode, const char*> kHostErrorTexts[] = {
    {HostErrorCode::InvalidContainer, "invalid container"},
    {HostErrorCode::InvalidArgument, "invalid argument"},
    {HostErrorCode::NotImplemented, "not implemented"},
    {HostErrorCode::OutOfRange, "out of range"},
    {HostErrorCode::StreamFailure, "stream failure"},
    {HostErrorCode::Unsupported, "unsupported"},
};
// Stops the build when the table and the number of codes differ; a code without an entry would
// come out of hostError as plain "error".
static_assert(std::size(kHostErrorTexts) == kHostErrorCodeCount);

struct CoreErrorText {
    KIVInt32 id;
    const char* message;
};
// The ids equal the positions, and getCoreError takes a position: outOfMemoryError and
// cancelledError rely on 1 and 2.
constexpr CoreErrorText kCoreErrors[] = {{0, "error"}, {1, "out of memory"}, {2, "cancelled"}};

struct ErrorState {
    HandleRegistry<KIVErrorRecord> handles{"error"};
    // Filled on demand by coreError. The pointers stay valid across resetErrors, which spares
    // these records.
    std::array<KIVErrorRecord*, std::size(kCoreErrors)> core{};
};

ErrorState& errors() {
    static auto* state = new ErrorState;
    return *state;
}

KIVErrorRecord* makeError(const char* message, const char* component, KIVInt32 id) {
    auto* error = new KIVErrorRecord;
    error->magic = kLiveMagic;
    error->references = 1;
    // A null text becomes the empty atom, so a live error has both atoms set. internAtom takes no
    // client reference, so the atoms that the getters answer are only lent.
    error->message = internAtom(message ? message : "");
    error->component = internAtom(component ? component : "");
    error->id = id;
    errors().handles.add(error);
    return error;
}

KIVErrorRecord* coreError(size_t number) {
    auto& slot = errors().core[number];
    if (slot == nullptr) {
        // makeError starts a record at 1, so the count is set back to 0 below; the first
        // getCoreError then makes it 1.
        slot = makeError(kCoreErrors[number].message, "KSM", kCoreErrors[number].id);
        slot->immortal = true;
        slot->references = 0;  // counts the clients' references only
    }
    return slot;
}

// A live error, or null after logging why the handle is refused.
KIVErrorRecord* liveError(KIVErr error, const char* procedure) {
    return errors().handles.checkLive(error, procedure) ? error : nullptr;
}

KIVErr KIV_CALL newError(const char* message, const char* component, KIVInt32 id, KIVInt32, KIVInt32) {
    HostLock lock(hostMutex());
    return makeError(message, component, id);
}

KIVErr KIV_CALL getCoreError(KIVInt32 number) {
    // Valid numbers are 0 to 2. Others give null without a log line.
    if (number < 0 || number >= static_cast<KIVInt32>(std::size(kCoreErrors))) return nullptr;
    HostLock lock(hostMutex());
    KIVErrorRecord* error = coreError(number);
    ++error->references;
    return error;
}

KIVErr KIV_CALL addRefError(KIVErr error) {
    if (error == nullptr) return nullptr;
    HostLock lock(hostMutex());
    if (!liveError(error, "KIVErrorAddRefProcV2")) return nullptr;
    ++error->references;
    return error;
}

void KIV_CALL releaseError(KIVErr error) {
    if (error == nullptr) return;
    HostLock lock(hostMutex());
    if (!liveError(error, "KIVErrorReleaseProc")) return;
    // Only a core error can be live at count 0, since an ordinary one is dead by then.
    if (error->references <= 0) {
        protocolViolation("KIVErrorReleaseProc: core error " + std::to_string(error->id) +
                          " released too often");
        return;
    }
    // An ordinary error going from 1 to 0 dies here; a core error stays live at 0 and can be
    // handed out again.
    if (--error->references > 0 || error->immortal) return;
    error->magic = kDeadMagic;
    error->message = error->component = nullptr;
    // Parked and not deleted, so the record's memory remains until resetErrors.
    errors().handles.park(error);
}

KIVAtom KIV_CALL getMessage(KIVErr error) {
    HostLock lock(hostMutex());
    return liveError(error, "KIVErrorGetMessageProc") ? error->message : nullptr;
}

KIVAtom KIV_CALL getComponent(KIVErr error) {
    HostLock lock(hostMutex());
    return liveError(error, "KIVErrorGetComponentProc") ? error->component : nullptr;
}

KIVInt32 KIV_CALL getID(KIVErr error) {
    HostLock lock(hostMutex());
    return liveError(error, "KIVErrorGetIDProc") ? error->id : 0;
}

// Any output may be null. The others are written even for a refused handle, as null atoms and 0,
// so none is left unset.
void KIV_CALL getErrorInfo(KIVErr error, KIVAtom* message, KIVAtom* component, KIVInt32* id) {
    HostLock lock(hostMutex());
    const bool live = liveError(error, "KIVGetErrorInfoProc") != nullptr;
    if (message) *message = live ? error->message : nullptr;
    if (component) *component = live ? error->component : nullptr;
    if (id) *id = live ? error->id : 0;
}

}  // namespace

// Each call adds a reference to the shared record, which the caller has to release.
KIVErr outOfMemoryError() { return getCoreError(1); }

KIVErr cancelledError() { return getCoreError(2); }

KIVErr hostError(HostErrorCode code, const std::string& detail) {
    const char* text = "error";
    for (const auto& [candidate, candidateText] : kHostErrorTexts)
        if (candidate == code) text = candidateText;
    // InvalidArgument with the detail "KIVNewContainerV2Proc" logs "KIVNewContainerV2Proc: invalid
    // argument". The detail goes only to the log; the record keeps just the general text.
    reportLine(detail + ": " + text);
    HostLock lock(hostMutex());
    return makeError(text, "KIVHost", static_cast<KIVInt32>(code));
}

void errorAddRef(KIVErr error) { addRefError(error); }

void errorRelease(KIVErr error) { releaseError(error); }

// Takes no reference. The cancelled core error reads "KSM/2: cancelled".
std::string errorText(KIVErr error) {
    HostLock lock(hostMutex());
    if (!errors().handles.isLive(error)) return "";
    return error->component->text + "/" + std::to_string(error->id) + ": " + error->message->text;
}

// Sums counts and not records: an ordinary error with two references adds 2, an unreferenced core
// error adds 0.
int liveErrorReferences() {
    HostLock lock(hostMutex());
    int references = 0;
    for (const KIVErrorRecord* error : errors().handles.live()) references += error->references;
    return references;
}

void resetErrors() {
    HostLock lock(hostMutex());
    // Clearing also drops the core errors from the registry. Their records are spared here and
    // must be added back below, or liveError would refuse the pointers that coreError still hands
    // out.
    errors().handles.clear(
        [](KIVErrorRecord* error) {
            if (!error->immortal) delete error;
        },
        [](KIVErrorRecord* error) { delete error; });
    // Core errors live on, with no client reference.
    for (KIVErrorRecord* error : errors().core)
        if (error) {
            error->references = 0;
            errors().handles.add(error);
        }
}

void registerErrorInterface() {
    registerHostInterface<KIVErrorList>("KIVErrorInterface",
                                        {
                                            {"NewError", "KIVNewErrorProc", &newError},
                                            {"GetCoreError", "KIVGetCoreErrorProc", &getCoreError},
                                            {"AddRef", "KIVErrorAddRefProcV2", &addRefError},
                                            {"Release", "KIVErrorReleaseProc", &releaseError},
                                            {"GetErrorMessage", "KIVErrorGetMessageProc", &getMessage},
                                            {"GetComponent", "KIVErrorGetComponentProc", &getComponent},
                                            {"GetID", "KIVErrorGetIDProc", &getID},
                                            {"GetErrorInfo", "KIVGetErrorInfoProc", &getErrorInfo},
                                        });
}

}  // namespace kivhost
