/*
 * Static nodes link themselves into two singly linked lists as they are built, and registerChains
 * later walks both lists and passes their contents to the host's registry. The lists hold bare
 * pointers and allocate nothing, so a node must outlive every walk. Prepending takes no lock,
 * which suits nodes built one after another by static initialisers.
 */
#include "shell/ImplementationRegistration.h"

#include "lintel/ISession.h"
#include "lintel/InterfacePtr.h"

namespace {

// Constant-initialised, so nodes built by any file's static initialiser find
// them ready.
constinit const ImplementationRegistration* chainHead = nullptr;
constinit const ImplementationValueRegistration* valueChainHead = nullptr;

}  // namespace

ImplementationRegistration::ImplementationRegistration(ImplementationID id, ImplementationConstruct construct,
                                                       ImplementationDestroy destroy, ImplementationSize size,
                                                       ImplementationReadWrite readWrite)
    : id(id), construct(construct), destroy(destroy), size(size), readWrite(readWrite), next(chainHead) {
    // The initialiser list has already copied the old head into next, so this order keeps the
    // chain whole: after A and then B, the head is B, B.next is A and A.next is null.
    chainHead = this;
}

ImplementationValueRegistration::ImplementationValueRegistration(ImplementationID id, std::uint32_t value)
    : id(id), value(value), next(valueChainHead) {
    valueChainHead = this;
}

namespace plugin_shell {

const ImplementationRegistration* registrationChain() { return chainHead; }

const ImplementationValueRegistration* valueChain() { return valueChainHead; }

void registerChains(PluginID plugin) {
    const InterfacePtr<IImplementationRegistry> registry(GetExecutionContextSession(), UseDefaultIID());
    if (!registry) return;
    // The registry's answers are not examined: one refusal does not stop the others.
    for (auto* pair = valueChain(); pair; pair = pair->next) {
        // A zero value is passed over: its node stays in the chain but never reaches the registry.
        if (pair->value != 0) registry->RegisterValue(plugin, pair->id, pair->value);
    }
    for (auto* node = registrationChain(); node; node = node->next) {
        registry->RegisterImplementation(plugin, node->id, node->construct, node->destroy, node->size,
                                         node->readWrite, node->reserved1, node->reserved2);
    }
}

}  // namespace plugin_shell
