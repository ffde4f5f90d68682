#pragma once

#include "kiv/kiv_types.h"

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

int liveContainers();
int liveContainersBySignature(const std::string& signature);
int floatingContainers();
void resetContainers();

}  // namespace kivhost
