#pragma once

#include "kiv/kiv_types.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace kivhost {

struct NamedInstance {
    KIVAtom name = nullptr;
    void* instance = nullptr;
    KIVDestroyProc destroy = nullptr;
};

// What a container keeps beyond its public record.
struct ContainerPrivate {
    KIVAtom signature = nullptr;
    std::vector<KIVAtom> interfaces;  // bottom (primary) first
    std::vector<NamedInstance> named;
};

}  // namespace kivhost

// The layout clients read: the primary-instance record sits at offset 16.
struct KIVContainerRecord {
    KIVUInt32 magic;
    KIVInt32 references;
    KIVUInt32 flags;
    kivhost::ContainerPrivate* privateBlock;
    KIVPrimaryInstanceRecord primary;
};

namespace kivhost {

constexpr KIVInt32 kOffsetToPrimaryInstance = 16;

// The interface stack of a live container, newest first; false for a dead, foreign or null handle.
bool interfaceStackNewestFirst(KIVContainer container, const char* procedure,
                               std::vector<std::string>& names);
std::string methodTableKeyOf(KIVContainer container);

KIVContainer newFloatingContainer(const char* signature, const char* primaryInterface, void* instance,
                                  KIVDestroyProc destroy);
void failAddRef(KIVContainer container);
// On: a new container takes the record of the latest released one, at the
// same address; off: released records stay parked.
void reuseReleasedContainers(bool on);

// An object of the stand-in's services, its interfaces stacked first to last
// (the first is primary): owned with count 1, or floating with count 0 as the
// object-model constructors make them.
enum class Ownership { Owned, Floating };
KIVContainer newHostObject(const char* signature, std::initializer_list<const char*> interfaces,
                           void* instance, KIVDestroyProc destroy, Ownership ownership = Ownership::Owned);
// The instance behind a live container of that signature; null for anything
// else (a null, dead or foreign handle, or an object of another kind).
void* hostInstance(KIVContainer container, const char* signature, const char* procedure);
// Stacks the interface on a live container with an instance under the same
// name, as a client's RegisterInterface and RegisterInstance would; the error
// either answers, else null.
KIVErr stackHostInterface(KIVContainer container, const char* interfaceName, void* instance,
                          KIVDestroyProc destroy);
// The signature of a live container, "" for anything else; nothing is reported.
std::string liveSignature(KIVContainer container);
// An added reference, as AddRef gives it (null for a refused container).
KIVContainer retainContainer(KIVContainer container);
void dropContainer(KIVContainer container);

int liveContainers();
int liveContainersBySignature(const std::string& signature);
int floatingContainers();
void resetContainers();

}  // namespace kivhost
