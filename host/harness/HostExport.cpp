/*
 * Exports a document by asking the registered export providers in turn whether they can handle the
 * format, and lets the first that accepts write the file.
 */
#include "harness/HostSession.h"
#include "lintel/BVPath.h"
#include "lintel/IExportProvider.h"
#include "lintel/IServiceRegistry.h"
#include "lintel/ISession.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/ExportControl.h"

namespace harness {

void HostSession::QueueCheckStop(bool stop) { LintelQueueExportCheckStop(stop ? 1 : 0); }

std::uint32_t HostSession::Export(IDataBase* document, const std::string& format,
                                  const std::filesystem::path& file, std::int32_t uiFlags) {
    // The service registry is an interface of the current session, so without it no provider can
    // be found.
    const InterfacePtr<IServiceRegistry> registry(GetExecutionContextSession(), UseDefaultIID());
    if (!registry) return kFailure.Get();
    const TSString formatName = TSString::FromUTF8(format.c_str());
    for (std::int32_t i = 0; i < registry->GetServiceProviderCount(kExportProviderService); ++i) {
        const InterfacePtr<ITSUnknown> boss(registry->QueryNthServiceProvider(kExportProviderService, i));
        const InterfacePtr<IExportProvider> provider(boss.get(), UseDefaultIID());
        // Registration order decides when several providers accept the same format, since the loop
        // returns from the first one.
        if (!provider || !provider->CanExportThisFormat(document, nullptr, formatName)) continue;
        const BVFile target{BVPath(file.wstring().c_str())};
        return provider->ExportToFile(target, document, nullptr, formatName, uiFlags).Get();
    }
    return kFailure.Get();
}

}  // namespace harness
