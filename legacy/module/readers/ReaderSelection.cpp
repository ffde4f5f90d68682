#include "tsrecovery/ReaderSelection.h"

#include "ClientChannel.h"
#include "tsipcreader/TSIPCReader.h"
#include "tsreader/TSFileReader.h"
#include "tsrecovery/TSReaderHolder.h"
#include "tsrecovery/TSRecoveryReader.h"
#include "tsrecovery/TSValidationPass.h"

#include <memory>

namespace {

std::unique_ptr<TSIPCReader, void (*)(TSIPCReader*)> newProxy(const ReaderSources& sources) {
    auto* proxy =
        new TSIPCReader(sources.serverProgram.value_or(defaultServerProgram()),
                        sources.serverTimeoutMilliseconds.value_or(TSIPCReader::kDefaultTimeoutMilliseconds));
    return {proxy, [](TSIPCReader* reader) { reader->Close(); }};
}

}  // namespace

ITSReader* select_ts_reader(const char* path, int) {
    return path ? select_ts_reader(std::string(path), ReaderSources{}) : nullptr;
}

ITSReader* select_ts_reader(const std::string& path, const ReaderSources& sources) {
    auto proxy = newProxy(sources);
    if (proxy->open_in_server(path) != kReaderOK) return nullptr;
    if (proxy->read_all_in_server() != kReaderOK) return create_recovery_reader(TSReaderHolder(proxy.release()));
    // The server survived the whole document. Closing the document there ends
    // the server, and a process takes about as long to end as the document
    // takes to open and be validated here, so the two overlap: the proxy waits
    // for the server only as it goes, which frees the channel's names for the
    // next document.
    proxy->end_in_server();
    ITSReader* local = sources.openInProcess ? sources.openInProcess(path) : GetTSFileReader(path.c_str());
    if (!local) return nullptr;
    ITSReader* recovery = create_recovery_reader(TSReaderHolder(local));
    proxy.reset();
    return recovery;
}

bool is_reader_out_of_process(ITSReader* reader) {
    if (dynamic_cast<TSIPCReader*>(reader)) return true;
    const auto* recovery = dynamic_cast<TSRecoveryReader*>(reader);
    return recovery && dynamic_cast<TSIPCReader*>(recovery->inner());
}
