// The classes of the host's form-field and behaviour plug-ins that other
// plug-ins extend with add-ins. Most hold no parts of their own yet: a plug-in's
// add-ins make the whole of them until those plug-ins' behaviour is served.
#include "ModelIDs.h"
#include "lintel/IFormFields.h"
#include "ModelRegistration.h"
#include "lintel/CTSUnknown.h"
#include "lintel/inspect/HostControl.h"

namespace model {

// The behaviour plug-in's suite, providers and command (BehaviorParts.cpp),
// and the form-field plug-in's tab order with the view it is read from
// (LayoutViewParts.cpp).
bool registerBehaviorParts();
bool registerLayoutViewParts();

namespace {

inline constexpr PluginID kFormFieldPlugin{0x14501};
inline constexpr PluginID kBehaviorPlugin{0x15601};

constexpr std::uint32_t kFormFieldClasses[] = {
    0x14501,                    // the form-field utilities
    0x14509, 0x1450A, 0x1450B,  // the place behaviours and the page-item event action
};

// The behaviour plug-in's data-panel classes beyond its action kinds.
constexpr std::uint32_t kBehaviorClasses[] = {0x15622, 0x1562D, 0x15637, 0x1567B, 0x15685, 0x1568F,
                                              0x156D2, 0x156D8, 0x156DC, 0x156E7, 0x156F5};

}  // namespace

bool registerOutsidePlugInClasses() {
    // The field kinds, which tell a new field's name and the defaults of its
    // settings; the service registry lists them in this order.
    for (const ClassID kind : {kGenericFieldBoss, kPushButtonFieldBoss, kCheckBoxFieldBoss})
        if (!defineClass(kind, {{kFieldKindIID, kFieldKindImpl},
                                {IFieldDataHolder::kDefaultIID, kFieldDataHolderImpl},
                                {kServiceProviderIID, kFieldKindProviderImpl}}))
            return false;
    for (const std::uint32_t id : kFormFieldClasses)
        if (!defineClass(ClassID(id), {})) return false;
    for (const std::uint32_t id : kBehaviorClasses)
        if (!defineClass(ClassID(id), {})) return false;
    LintelDeclareHostPlugin(kFormFieldPlugin.Get());
    LintelDeclareHostPlugin(kBehaviorPlugin.Get());
    return registerBehaviorParts() && registerLayoutViewParts();
}

}  // namespace model
