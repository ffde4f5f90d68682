#include "ResponderSwitch.h"

#include "Host.h"
#include "HostImplementations.h"
#include "lintel/CTSUnknown.h"
#include "lintel/CommandData.h"
#include "lintel/InterfacePtr.h"

#include <algorithm>
#include <map>

namespace lintel {
namespace {

// The switches that were set, by the class that carries each; unset is yes.
std::map<ClassID, bool16>& switches() {
    static std::map<ClassID, bool16> settings;
    return settings;
}

bool carriesSwitch(const ClassTable& classes, ClassID id) {
    const auto pairs = classes.resolve(id);
    return pairs && std::any_of(pairs->begin(), pairs->end(),
                                [](const auto& pair) { return pair.second == kResponderSwitchImpl; });
}

// The highest class of the boss's ancestry that still carries the switch: the
// one that put it there, and whose heirs share it.
ClassID carrierOf(ClassID id) {
    Host* host = Host::current();
    if (!host) return id;
    const ClassTable& classes = host->classes();
    for (ClassID parent = classes.parentOf(id); parent != kInvalidClass && carriesSwitch(classes, parent);
         parent = classes.parentOf(parent))
        id = parent;
    return id;
}

class ResponderSwitch final : public CTSUnknown<IBoolData> {
public:
    using CTSUnknown::CTSUnknown;
    bool16 Get() const override {
        const auto found = switches().find(carrier());
        return found == switches().end() ? kTrue : found->second;
    }
    void Set(bool16 value) override { switches()[carrier()] = value != kFalse ? kTrue : kFalse; }

private:
    ClassID carrier() const {
        const InterfacePtr<IBoss> boss(Boss(), kBossIID);
        return boss ? carrierOf(boss->GetClass()) : kInvalidClass;
    }
};

}  // namespace

void registerResponderSwitch(ImplementationTable& implementations) {
    switches().clear();
    implementations.add(hostImplementation<ResponderSwitch>(kResponderSwitchImpl));
}

}  // namespace lintel
