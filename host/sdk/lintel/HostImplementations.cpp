/*
 * Fills the host's implementation and class tables with the built-in parts that plug-ins expect to
 * find. registerHostClasses adds implementations under their IDs, then defines classes that pair
 * interface IDs with those implementations, and passes the tables on to the other registration
 * functions. Plug-ins add theirs at run time through ImplementationRegistry, an interface of the
 * session, which hands each registration to the current Host.
 */
#include "HostImplementations.h"

#include "ApplicationScriptProvider.h"
#include "CommandData.h"
#include "ExportFeature.h"
#include "ExportHelper.h"
#include "ExportPageRange.h"
#include "FileDialogs.h"
#include "Host.h"
#include "HostFonts.h"
#include "HostStreams.h"
#include "ImageClasses.h"
#include "ImageUtils.h"
#include "InterfaceFonts.h"
#include "LibraryService.h"
#include "Notifications.h"
#include "PackageUtils.h"
#include "PlugInListService.h"
#include "PortHolders.h"
#include "ResponderSwitch.h"
#include "ScriptErrorUtils.h"
#include "ViewGraphicsPort.h"
#include "WindowPorts.h"
#include "Services.h"
#include "Signals.h"
#include "IdleTasks.h"
#include "XMLOutput.h"
#include "lintel/CTSUnknown.h"
#include "lintel/IIntData.h"
#include "lintel/ISession.h"
#include "lintel/ImplementationCallbacks.h"

namespace lintel {
namespace {

// Has no behaviour of its own beyond CTSUnknown; callers use it to reach the other interfaces
// defined on kSessionBoss.
class Session final : public CTSUnknown<ISession> {
public:
    using CTSUnknown::CTSUnknown;
};

// Keeps no state: both calls go to the Host current at that moment, and without one they answer
// kFalse.
class ImplementationRegistry final : public CTSUnknown<IImplementationRegistry> {
public:
    using CTSUnknown::CTSUnknown;

    bool16 RegisterImplementation(PluginID plugin, ImplementationID id, ImplementationConstruct construct,
                                  ImplementationDestroy destroy, ImplementationSize size,
                                  ImplementationReadWrite readWrite, std::uint32_t reserved1,
                                  std::uint32_t reserved2) override {
        Host* host = Host::current();
        // The first six arguments form the record; the two reserved ones travel beside it for the
        // host to judge.
        return host && host->receiveRegistration({plugin, id, construct, destroy, size, readWrite}, reserved1,
                                                 reserved2)
                   ? kTrue
                   : kFalse;
    }

    bool16 RegisterValue(PluginID plugin, ImplementationID id, std::uint32_t value) override {
        Host* host = Host::current();
        return host && host->receiveValue(plugin, id, value) ? kTrue : kFalse;
    }
};

// One integer per object, 0 until set. It is registered without a read-write callback, so the
// value is not persistent data.
class IntData final : public CTSUnknown<IIntData> {
public:
    using CTSUnknown::CTSUnknown;
    std::int32_t Get() const override { return value_; }
    void Set(std::int32_t value) override { value_ = value; }

private:
    std::int32_t value_ = 0;
};

}  // namespace

// Implementations are added ahead of the classes here that name them; keep that order when adding
// a part.
void registerHostClasses(ImplementationTable& implementations, ClassTable& classes) {
    implementations.add(hostImplementation<Session>(kSessionImpl));
    implementations.add(hostImplementation<ImplementationRegistry>(kImplementationRegistryImpl));
    implementations.add(hostImplementation<IntData>(kIntDataImpl));

    registerServiceClasses(implementations);
    registerCommandData(implementations);
    registerPlugInListClasses(implementations);
    registerExportPageRange(implementations);
    registerViewGraphicsPort(implementations);
    registerHostFonts(implementations);
    registerInterfaceFonts(implementations);
    // The session's interfaces. Asking the session for kHostFontServiceIID, for example, leads to
    // the FontService that registerHostFonts added. A new session service needs both its
    // implementation above and a pair here.
    classes.define(kSessionBoss, kInvalidClass,
                   {{kSessionIID, kSessionImpl},
                    {kImplementationRegistryIID, kImplementationRegistryImpl},
                    {kServiceRegistryIID, kServiceRegistryImpl},
                    {kPlugInListIID, kPlugInListImpl},
                    {kPlugInFileServiceIID, kPlugInFileServiceImpl},
                    {kHostFontServiceIID, kHostFontServiceImpl},
                    {kLiveTextFontsIID, kLiveTextFontsImpl},
                    {IInterfaceFonts::kDefaultIID, kInterfaceFontsImpl}},
                   kHostPlugin);
    classes.define(kUtilsBoss, kInvalidClass, {}, kHostPlugin);
    // Comes before the workspace class, whose one interface here is the subject.
    registerSubject(implementations);
    classes.define(kSessionWorkspaceBoss, kInvalidClass, {{kSubjectIID, kSubjectImpl}}, kHostPlugin);
    classes.define(kSpreadBoss, kInvalidClass, {}, kHostPlugin);
    // From here most functions take both tables, so they can define their own classes next to
    // their implementations.
    registerStreamClasses(implementations, classes);
    registerImageClasses(implementations, classes);
    registerXMLClasses(implementations, classes);
    registerPackageClasses(implementations, classes);
    registerImageUtils(implementations, classes);
    registerPortHolders(implementations, classes);
    registerWindowPorts(implementations, classes);
    registerScriptErrorUtils(implementations, classes);
    registerApplicationScriptProvider(implementations, classes);
    registerLibraryService(implementations, classes);
    registerFileDialogs(implementations, classes);
    registerExportFeature(implementations, classes);
    registerExportHelper(implementations, classes);
    registerSignalClasses(implementations, classes);
    registerResponderSwitch(implementations);
    // Left until the registrations above are done.
    startIdleTasks();
}

}  // namespace lintel
