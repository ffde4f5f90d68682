// A port's trace as an asset, for debugging the export.
#include "kivclient/KIV_NT_NMT.h"
#include "lintel/TracingPort.h"
#include "vividoc_yrf/AssetManager.h"

namespace vividoc {

void AssetManager::TraceToAsset(CROVPort& port, const TSString& name, bool traceDetails, bool dumpImages) {
    TSString assetName, assetPath;
    bool tracing = false;
    {
        InterfacePtr<ITSStream> stream(OpenAsset(name, TSString(L"txt"), assetName, assetPath));
        if (!stream) return;
        const std::wstring folder = documentFolder().wstring();
        const TracingPortSettings settings{kFalse, traceDetails ? kTrue : kFalse, kTrue,
                                           dumpImages ? kTrue : kFalse, folder.c_str()};
        // The port holds the stream from here until it ends.
        tracing = !port.empty() &&
                  KIV_NT_NMT::CKIVError(InstallROVTracingPort(port.get(), stream.get(), settings)).handle() ==
                      nullptr;
        if (!tracing) stream->SetState(kStreamBad);
    }
    if (!tracing) {
        WithdrawLastStream();
        return;
    }
    port = CROVPort(port.get());
}

}  // namespace vividoc
