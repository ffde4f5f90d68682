// Gives a workspace without sets the three built-in ones, the first current.
#include "ModularyAccess.h"
#include "lintel/CmdUtils.h"
#include "lintel/IServiceRegistry.h"
#include "shell/RegisterImplementation.h"

using namespace modulary;

class ModularyStartupShutdown final : public CTSUnknown<IStartupShutdownService> {
public:
    using CTSUnknown::CTSUnknown;

    void Startup() override {
        InterfacePtr<IPluginConfigList> list(QuerySetList());
        IDataBase* database = list ? GetDataBase(list.get()) : nullptr;
        if (!database) return;
        // Opened before the first change, so that adding the sets and selecting one fall into a
        // single sequence.
        CmdSequenceScope sequence;
        // Only an empty list is filled, so later starts add no second copy of the sets.
        if (list->Count() == 0) {
            for (const ClassID setClass :
                 {kAllPluginsSetBoss, kTolvoPluginsSetBoss, kRequiredPluginsSetBoss}) {
                InterfacePtr<IPluginConfig> set(
                    static_cast<IPluginConfig*>(CreateObject(database, setClass, kPluginConfigIID)));
                // A set that cannot be created is passed over and the others are still added.
                if (set) list->Append(set.get());
            }
        }
        // Also applies to a list that already had sets but no selection, which the list holds as
        // -1.
        if (list->GetCurrentIndex() < 0) list->SetCurrent(0);
    }
    void Shutdown() override {}
};

REGISTER_IMPLEMENTATION(ModularyStartupShutdown, 0xB102, false);
