// The services sample's layout action: logs what it is told of the layout
// view, which tests read through the plug-in's exports.
#include "lintel/CTSUnknown.h"
#include "lintel/ILayoutAction.h"
#include "shell/RegisterImplementation.h"

#include <cstring>

namespace {

// A fixed buffer, not a string: the plug-in's heap is the host's Mortar, and a
// log that outlives one session would count against that session's blocks.
char told[512];

void append(const char* text) {
    const std::size_t used = std::strlen(told);
    const std::size_t room = sizeof(told) - 1 - used;
    std::strncat(told, text, room);
}

void log(const char* call, ITSUnknown* widget, ITSUnknown* view) {
    append(call);
    if (!widget || view != widget) append("(odd view)");
    append(" ");
}

}  // namespace

class ServicesLayoutAction final : public CTSUnknown<ILayoutAction> {
public:
    using CTSUnknown::CTSUnknown;
    void ViewOpening(ITSUnknown* widget) override { log("opening", widget, widget); }
    void ViewClosed(ITSUnknown* widget) override { log("closed", widget, widget); }
    void Attach(ITSUnknown* widget, ITSUnknown* view) override { log("attach", widget, view); }
    void Detach(ITSUnknown* widget, ITSUnknown* view) override { log("detach", widget, view); }
};

REGISTER_IMPLEMENTATION(ServicesLayoutAction, 0xFE0207, false);

extern "C" const char* ServicesLayoutActionLog() { return told; }
