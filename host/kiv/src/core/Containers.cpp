/*
 * Implements reference-counted containers that carry a primary instance, named extra instances and
 * a stack of interface names. Creation runs through makeContainer, which registers the record as
 * live, and a handle from a client is checked against that registration before its record is read.
 * The last release goes through retire, which marks the record dead, parks it and returns the
 * destroy callbacks to run once the lock is dropped. The state is one process-wide object guarded
 * by the host mutex, which nested calls take again. Where a procedure answers an error, null means
 * success.
 */
#include "Containers.h"

#include "Atoms.h"
#include "CoreInterfaces.h"
#include "Errors.h"
#include "HandleRegistry.h"
#include "HostLock.h"
#include "HostLog.h"
#include "BaseLists.h"
#include "ListedRows.h"
#include "MethodResolution.h"
#include "Registry.h"
#include "kiv/kiv_base.h"

#include <cstddef>
#include <unordered_map>
#include <unordered_set>

namespace kivhost {
namespace {

// Clients find the primary record by a fixed offset: three 4-byte fields plus one 4-byte pointer
// make 16. With 8-byte pointers, or with a field added before primary, this stops the build.
static_assert(offsetof(KIVContainerRecord, primary) == kOffsetToPrimaryInstance);

constexpr KIVUInt32 kLiveMagic = 0x4B495643;  // 'KIVC'
constexpr KIVUInt32 kDeadMagic = 0x44454144;  // 'DEAD'

enum ContainerFlag : KIVUInt32 {
    kFloating = 1,  // count 0, owned by its first AddRef
    kUnowned = 2,   // brought to 0 by DecrementWithoutDelete
    // Set together with the dead magic in retire; a record taken for reuse gets fresh flags.
    kDestroyed = 4,
};

struct ContainerState {
    HandleRegistry<KIVContainerRecord> handles{"container"};
    // Live containers for which AddRef answers null, filled by failAddRef and emptied by
    // resetContainers.
    std::unordered_set<KIVContainer> addRefFails;
    // With reuse on, released records wait here by signature, the latest
    // last, for the next new container of that signature to take, as a real
    // heap hands a freed block out again for the next one of its size.
    bool reuseReleased = false;
    std::unordered_map<KIVAtom, std::vector<KIVContainer>> reusable;
};

ContainerState& containers() {
    static auto* state = new ContainerState;
    return *state;
}

bool isLive(KIVContainer container, const char* procedure) {
    return containers().handles.checkLive(container, procedure);
}

KIVErr invalidContainer(const char* procedure) {
    return hostError(HostErrorCode::InvalidContainer, procedure);
}
KIVErr invalidArgument(const char* procedure) { return hostError(HostErrorCode::InvalidArgument, procedure); }

bool isHostAtom(KIVAtom atom, const char* procedure) {
    // A null atom is refused without a log line, leaving the answer to the caller; a foreign
    // pointer is logged as a protocol violation.
    if (atom == nullptr) return false;
    if (isAtom(atom)) return true;
    protocolViolation(std::string(procedure) + ": not an atom of this host");
    return false;
}

// "signature|primary|interface 1|...": containers of one implementation with one
// stack share a key, and a newly registered interface changes it.
void updateMethodTableKey(KIVContainer container) {
    const ContainerPrivate& block = *container->privateBlock;
    // newContainer starts without an interface, so its key is null until registerInterface adds
    // the first one.
    if (block.interfaces.empty()) {
        container->primary.methodTableKey = nullptr;
        return;
    }
    std::string key = block.signature->text;
    for (KIVAtom name : block.interfaces) key += "|" + name->text;
    // Interning makes equal keys share one pointer and keeps it valid after the container is gone.
    // Signature "S" with "A" and then "B" stacked gives "S|A|B".
    container->primary.methodTableKey = internAtom(key)->text.c_str();
}

// The released record a new container of that signature takes, or null.
KIVContainer takeReusable(KIVAtom signature) {
    // Atoms are unique per text, so the pointer itself serves as the key.
    const auto found = containers().reusable.find(signature);
    if (found == containers().reusable.end() || found->second.empty()) return nullptr;
    const KIVContainer container = found->second.back();
    // Taking the record off the list keeps two live containers from sharing it.
    found->second.pop_back();
    return container;
}

KIVContainer makeContainer(void* instance, KIVAtom signature, KIVDestroyProc destroy,
                           KIVAtom primaryInterface, KIVInt32 references, KIVUInt32 flags) {
    auto* block = new ContainerPrivate;
    block->signature = signature;
    if (primaryInterface) block->interfaces.push_back(primaryInterface);
    // The caller decides count and flags: 1 and 0 for an owned container, 0 and kFloating for a
    // floating one. The signature's C string can be stored as a bare pointer because atoms are
    // never freed.
    const KIVContainerRecord record{
        kLiveMagic, references, flags, block, {signature->text.c_str(), nullptr, instance, destroy}};
    // A reused record is overwritten whole, which removes the dead magic and flags that retire
    // left in it. Its address, perhaps still held in old handles, then denotes a live container
    // again.
    KIVContainer container = takeReusable(signature);
    if (container)
        *container = record;
    else
        container = new KIVContainerRecord(record);
    // Needs the private block in place, since the key is built from its signature and interface
    // list.
    updateMethodTableKey(container);
    containers().handles.add(container);
    return container;
}

struct PendingDestroy {
    KIVDestroyProc destroy;
    void* instance;
};

// Poisons and parks the block, so a client reading a released container finds
// nulls, never reused memory (unless the test switch hands the record out
// again); answers the callbacks to run once unlocked.
std::vector<PendingDestroy> retire(KIVContainer container) {
    std::vector<PendingDestroy> pending;
    // Read now because the private block is deleted below, while the reuse list needs the
    // signature at the end.
    const KIVAtom signature = container->privateBlock->signature;
    const auto& named = container->privateBlock->named;
    // The newest instance comes first and the primary last: with A and B registered in that order,
    // the callbacks run B, A, primary. The entries are copies, so they outlive the private block.
    for (auto it = named.rbegin(); it != named.rend(); ++it)
        if (it->destroy) pending.push_back({it->destroy, it->instance});
    if (container->primary.destroy)
        pending.push_back({container->primary.destroy, container->primary.instance});
    delete container->privateBlock;
    *container = KIVContainerRecord{kDeadMagic, 0, kDestroyed, nullptr, {}};
    // Parking keeps the memory allocated, so a stale handle still points at a readable dead record
    // until resetContainers frees it.
    containers().handles.park(container);
    if (containers().reuseReleased) containers().reusable[signature].push_back(container);
    return pending;
}

// Called after the locked scope has ended, so this path does not hold the host mutex while client
// code runs. The container is already dead by then, so a callback has to work from its instance
// alone.
void runDestroyCallbacks(const std::vector<PendingDestroy>& pending) {
    for (const PendingDestroy& callback : pending) callback.destroy(callback.instance);
}

// The output is cleared first so that a refusal leaves null in it. The three trailing integers are
// ignored. On success the caller owns the one reference and gives it back through
// releaseContainer.
KIVErr KIV_CALL newFullContainer(KIVContainer* out, void* instance, KIVAtom signature, KIVDestroyProc destroy,
                                 KIVAtom primaryInterface, KIVInt32, KIVInt32, KIVInt32) {
    static const char* procedure = "KIVNewFullContainerV5Proc";
    if (out) *out = nullptr;
    HostLock lock(hostMutex());
    if (!out || !isHostAtom(signature, procedure) || !isHostAtom(primaryInterface, procedure))
        return invalidArgument(procedure);
    *out = makeContainer(instance, signature, destroy, primaryInterface, 1, 0);
    return nullptr;
}

KIVErr KIV_CALL newContainer(KIVContainer* out, void* instance, KIVAtom signature, KIVDestroyProc destroy) {
    static const char* procedure = "KIVNewContainerV2Proc";
    if (out) *out = nullptr;
    HostLock lock(hostMutex());
    if (!out || !isHostAtom(signature, procedure)) return invalidArgument(procedure);
    *out = makeContainer(instance, signature, destroy, nullptr, 1, 0);
    return nullptr;
}

KIVErr KIV_CALL cloneContainer(KIVContainer* out, KIVContainer source) {
    if (out) *out = nullptr;
    return hostError(HostErrorCode::NotImplemented, "not implemented: KIVContainerInterface.CloneContainer");
}

KIVContainer KIV_CALL addRefContainer(KIVContainer container) {
    if (container == nullptr) return nullptr;
    HostLock lock(hostMutex());
    if (!isLive(container, "KIVAddRefContainerV2Proc")) return nullptr;
    if (containers().addRefFails.count(container)) return nullptr;
    ++container->references;
    // The first reference ends both count-0 states, so a floating container goes from 0 to 1 and
    // no longer shows in floatingContainers.
    container->flags &= ~(kFloating | kUnowned);
    return container;
}

void KIV_CALL releaseContainer(KIVContainer container) {
    if (container == nullptr) return;
    std::vector<PendingDestroy> pending;
    {
        HostLock lock(hostMutex());
        if (!isLive(container, "KIVReleaseContainerProc")) return;
        // Floating and unowned containers have count 0, so releasing one without an AddRef is
        // reported instead of taking the count to -1.
        if (container->references <= 0) {
            protocolViolation("KIVReleaseContainerProc: over-release of a container of \"" +
                              container->privateBlock->signature->text + "\"");
            return;
        }
        // From 2 the count drops to 1 and the container lives on. From 1 it drops to 0 and is
        // retired under the same lock, so no other thread can add a reference in between.
        if (--container->references > 0) return;
        pending = retire(container);
    }
    runDestroyCallbacks(pending);
}

KIVErr KIV_CALL decrementWithoutDelete(KIVContainer container) {
    static const char* procedure = "KIVDecrementWithoutDeleteProc";
    HostLock lock(hostMutex());
    if (!isLive(container, procedure)) return invalidContainer(procedure);
    if (container->references <= 0) return invalidArgument(procedure);
    // At 0 the container stays live with its instances intact, until an AddRef takes it over or
    // deleteUnownedContainer retires it.
    if (--container->references == 0) container->flags |= kUnowned;
    return nullptr;
}

KIVErr KIV_CALL deleteUnownedContainer(KIVContainer container) {
    static const char* procedure = "KIVDeleteUnownedContainerProc";
    std::vector<PendingDestroy> pending;
    {
        HostLock lock(hostMutex());
        if (!isLive(container, procedure)) return invalidContainer(procedure);
        // The count alone is tested, not kUnowned, so a floating container is accepted as well.
        if (container->references != 0) return invalidArgument(procedure);
        pending = retire(container);
    }
    runDestroyCallbacks(pending);
    return nullptr;
}

KIVErr KIV_CALL registerInterface(KIVContainer container, KIVAtom interfaceName) {
    static const char* procedure = "KIVRegisterInterfaceV2Proc";
    HostLock lock(hostMutex());
    if (!isLive(container, procedure)) return invalidContainer(procedure);
    if (!isHostAtom(interfaceName, procedure)) return invalidArgument(procedure);
    auto& stack = container->privateBlock->interfaces;
    // Registering a name twice succeeds and leaves the stack as it was, including the position of
    // the name.
    for (KIVAtom present : stack)
        if (present == interfaceName) return nullptr;
    stack.push_back(interfaceName);
    // The key lists the stacked names, so a stale one would make this container look the same as
    // others without the new interface.
    updateMethodTableKey(container);
    return nullptr;
}

// Instance names and the signature share one namespace.
bool nameTaken(KIVContainer container, KIVAtom name) {
    if (name == container->privateBlock->signature) return true;
    for (const NamedInstance& named : container->privateBlock->named)
        if (named.name == name) return true;
    return false;
}

KIVErr KIV_CALL registerInstance(KIVContainer container, void* instance, KIVAtom name,
                                 KIVDestroyProc destroy) {
    static const char* procedure = "KIVRegisterInstanceV2Proc";
    HostLock lock(hostMutex());
    if (!isLive(container, procedure)) return invalidContainer(procedure);
    // Unlike a repeated interface, a repeated instance name is an error: instanceNamed answers the
    // first match, so a second entry could never be reached.
    if (!isHostAtom(name, procedure) || nameTaken(container, name)) return invalidArgument(procedure);
    container->privateBlock->named.push_back({name, instance, destroy});
    return nullptr;
}

void* instanceNamed(KIVContainer container, KIVAtom name) {
    // The signature names the primary instance, which is kept in the public record and not in the
    // named list.
    if (name == container->privateBlock->signature) return container->primary.instance;
    for (const NamedInstance& named : container->privateBlock->named)
        if (named.name == name) return named.instance;
    return nullptr;
}

void* KIV_CALL getInstance(KIVContainer container, KIVAtom name) {
    static const char* procedure = "KIVGetInstanceProc";
    HostLock lock(hostMutex());
    if (!isLive(container, procedure) || !isHostAtom(name, procedure)) return nullptr;
    return instanceNamed(container, name);
}

// An unknown name is no error here: both the answer and the output are null. Callers have to test
// the output as well as the error.
KIVErr KIV_CALL nGetInstance(void** out, KIVContainer container, KIVAtom name) {
    static const char* procedure = "KIVNGetInstanceProc";
    if (out) *out = nullptr;
    HostLock lock(hostMutex());
    if (!isLive(container, procedure)) return invalidContainer(procedure);
    if (!out || !isHostAtom(name, procedure)) return invalidArgument(procedure);
    *out = instanceNamed(container, name);
    return nullptr;
}

// The atom is lent without a client reference, so a caller that wants to delete it later has to
// add one first.
KIVAtom KIV_CALL getSignature(KIVContainer container) {
    HostLock lock(hostMutex());
    return isLive(container, "KIVGetSignatureProc") ? container->privateBlock->signature : nullptr;
}

// Reads through this address take no lock. It stays readable after the release because the parked
// record keeps its memory, and retire has then set the count to 0.
volatile KIVInt32* KIV_CALL getRefCountAddr(KIVContainer container) {
    HostLock lock(hostMutex());
    return isLive(container, "KIVGetRefCountAddrProc") ? &container->references : nullptr;
}

KIVInt32 KIV_CALL getOffsetToPrimaryInstance() { return kOffsetToPrimaryInstance; }

}  // namespace

// The names are copied, so the caller can use them after the lock is gone. A stack of A and then B
// gives B, A; on false the vector keeps its old content.
bool interfaceStackNewestFirst(KIVContainer container, const char* procedure,
                               std::vector<std::string>& names) {
    HostLock lock(hostMutex());
    if (!isLive(container, procedure)) return false;
    const auto& stack = container->privateBlock->interfaces;
    names.clear();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) names.push_back((*it)->text);
    return true;
}

std::string methodTableKeyOf(KIVContainer container) {
    HostLock lock(hostMutex());
    // Uses the check without a procedure name, so a dead handle gives the same empty string as a
    // live container without interfaces.
    const char* key = containers().handles.isLive(container) ? container->primary.methodTableKey : nullptr;
    return key ? key : "";
}

// The count starts at 0, so the first AddRef makes it 1 and the matching release destroys the
// container.
KIVContainer newFloatingContainer(const char* signature, const char* primaryInterface, void* instance,
                                  KIVDestroyProc destroy) {
    if (signature == nullptr || primaryInterface == nullptr) return nullptr;
    HostLock lock(hostMutex());
    return makeContainer(instance, internAtom(signature), destroy, internAtom(primaryInterface), 0,
                         kFloating);
}

KIVContainer newHostObject(const char* signature, std::initializer_list<const char*> interfaces,
                           void* instance, KIVDestroyProc destroy, Ownership ownership) {
    HostLock lock(hostMutex());
    const bool floating = ownership == Ownership::Floating;
    auto name = interfaces.begin();
    KIVContainer container = makeContainer(instance, internAtom(signature), destroy,
                                           name == interfaces.end() ? nullptr : internAtom(*name),
                                           floating ? 0 : 1, floating ? KIVUInt32{kFloating} : KIVUInt32{0});
    if (name == interfaces.end()) return container;
    // makeContainer has already stacked the first name as primary, so the loop starts at the
    // second. The key is rebuilt once after it, not for each name.
    for (++name; name != interfaces.end(); ++name)
        container->privateBlock->interfaces.push_back(internAtom(*name));
    updateMethodTableKey(container);
    return container;
}

void* hostInstance(KIVContainer container, const char* signature, const char* procedure) {
    HostLock lock(hostMutex());
    if (!isLive(container, procedure)) return nullptr;
    // The text is compared because the expected signature is a plain C string here and not an
    // atom.
    if (container->privateBlock->signature->text == signature) return container->primary.instance;
    reportLine(std::string(procedure) + ": a \"" + container->privateBlock->signature->text +
               "\" where a \"" + signature + "\" belongs");
    return nullptr;
}

std::string liveSignature(KIVContainer container) {
    HostLock lock(hostMutex());
    return containers().handles.isLive(container) ? container->privateBlock->signature->text : "";
}

KIVContainer retainContainer(KIVContainer container) { return addRefContainer(container); }

void dropContainer(KIVContainer container) { releaseContainer(container); }

void reuseReleasedContainers(bool on) {
    HostLock lock(hostMutex());
    containers().reuseReleased = on;
    // Records released so far stay parked. With the lists forgotten, switching reuse on again
    // offers only records released from then on.
    if (!on) containers().reusable.clear();
}

void failAddRef(KIVContainer container) {
    HostLock lock(hostMutex());
    containers().addRefFails.insert(container);
}

int liveContainers() {
    HostLock lock(hostMutex());
    return static_cast<int>(containers().handles.live().size());
}

int liveContainersBySignature(const std::string& signature) {
    HostLock lock(hostMutex());
    int count = 0;
    // Each comparison adds 1 or 0. Comparing text avoids interning a signature that was merely
    // asked about.
    for (KIVContainer container : containers().handles.live())
        count += container->privateBlock->signature->text == signature;
    return count;
}

int floatingContainers() {
    HostLock lock(hostMutex());
    int count = 0;
    // The flag is tested and not the count, because decrementWithoutDelete can leave a live
    // container at 0 as well.
    for (KIVContainer container : containers().handles.live()) count += (container->flags & kFloating) != 0;
    return count;
}

// Leaked containers are dropped without their destroy callbacks: the client
// that made them may be gone, and the leak was reported already.
void resetContainers() {
    HostLock lock(hostMutex());
    // Live records still own a private block. Released ones lost theirs in retire, so for them
    // only the record itself is freed.
    containers().handles.clear(
        [](KIVContainer container) {
            delete container->privateBlock;
            delete container;
        },
        [](KIVContainer container) { delete container; });
    containers().addRefFails.clear();
    containers().reuseReleased = false;
    // These lists point at records that were just freed, so a leftover entry would make
    // takeReusable hand out freed memory.
    containers().reusable.clear();
}

void registerContainerInterface() {
    registerHostInterface<KIVContainerList>(
        "KIVContainerInterface",
        {
            {"NewFullContainer", "KIVNewFullContainerV5Proc", &newFullContainer},
            {"NewContainer", "KIVNewContainerV2Proc", &newContainer},
            {"CloneContainer", "KIVCloneContainerProc", &cloneContainer},
            {"AddRef", "KIVAddRefContainerV2Proc", &addRefContainer},
            {"Release", "KIVReleaseContainerProc", &releaseContainer},
            {"DecrementWithoutDelete", "KIVDecrementWithoutDeleteProc", &decrementWithoutDelete},
            {"DeleteUnownedContainer", "KIVDeleteUnownedContainerProc", &deleteUnownedContainer},
            {"RegisterInterface", "KIVRegisterInterfaceV2Proc", &registerInterface},
            {"RegisterInstance", "KIVRegisterInstanceV2Proc", &registerInstance},
            {"GetMethod", "KIVGetMethodV3Proc", &getMethod},
            {"GetParentMethod", "KIVGetParentMethodV2Proc", &getParentMethod},
            {"GetInstance", "KIVGetInstanceProc", &getInstance},
            {"NGetInstance", "KIVNGetInstanceProc", &nGetInstance},
            {"GetSignature", "KIVGetSignatureProc", &getSignature},
            {"DebugGetRefCountAddr", "KIVGetRefCountAddrProc", &getRefCountAddr},
            {"GetOffsetToPrimaryInstance", "KIVGetOffsetToPrimaryInstProc", &getOffsetToPrimaryInstance},
        });
}

KIVErr stackHostInterface(KIVContainer container, const char* interfaceName, void* instance,
                          KIVDestroyProc destroy) {
    const KIVAtom name = internAtom(interfaceName);
    // The interface goes first. If the instance is then refused, for example because its name is
    // taken, the interface stays stacked. An interface already present is not an error, and either
    // error passes to the caller.
    if (KIVErr error = registerInterface(container, name)) return error;
    return registerInstance(container, instance, name, destroy);
}

}  // namespace kivhost
