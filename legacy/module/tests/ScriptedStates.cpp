/*
 * Plays back a StateScript tree as engine states, so that a test can make a walk fail at a chosen
 * call. scriptNextRead stores the tree, makeScriptedRoot starts a state on its root, and
 * NextChildState opens a state for the next child script, while gLive counts the states not yet
 * destroyed.
 */
#include "ScriptedStates.h"

#include "marvosa/MVG.h"
#include "marvosa/inspect/MVHost.h"
#include "tsmodule/ConversionException.h"

#include <stdexcept>

namespace reader_testing {
namespace {

// States refer into this tree instead of copying it, so replacing it while they live would leave
// their references dangling.
StateScript gRoot;
int gLive = 0;

void raise(Failure failure) {
    switch (failure) {
    case Failure::None: return;
    case Failure::BadParameter: throw BadParameter("scripted");
    case Failure::RunFailedRead: throw TS65RunFailedRead("scripted");
    case Failure::FailedAssertion: throw FailedAssertion("scripted");
    case Failure::Foreign: throw std::runtime_error("scripted");
    case Failure::RefusedMemory: {
        mvhost::FailAllocationAt(1);
        // Throws std::bad_alloc; the delete only runs if the refusal missed.
        delete new MVGColorList;
        return;
    }
    }
}

class ScriptedState : public TS65State {
public:
    explicit ScriptedState(const StateScript& script) : script_(script) { ++gLive; }
    ~ScriptedState() override { --gLive; }

    Element* CreateElement() override {
        AssertThat(fInitialized, "Init() not called");
        raise(script_.onCreate);
        return script_.element ? new MVGColorList : nullptr;
    }

    TS65State* NextChildState() override {
        // Checked before the end of the list, so a failAtChild equal to the number of children
        // fails the call that would return null.
        if (static_cast<int>(next_) == script_.failAtChild) raise(script_.onNextChild);
        if (next_ == script_.children.size()) return nullptr;
        auto* child = new ScriptedState(script_.children[next_++]);
        child->Init();
        return child;
    }

private:
    const StateScript& script_;
    size_t next_ = 0;
};

}  // namespace

void scriptNextRead(const StateScript& root) { gRoot = root; }

TS65State* makeScriptedRoot() {
    auto* root = new ScriptedState(gRoot);
    root->Init();
    return root;
}

int liveScriptedStates() { return gLive; }

}  // namespace reader_testing
