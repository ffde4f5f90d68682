#pragma once

#include "tsmodule/ModuleContainers.h"
#include "tsmodule/ModuleMemory.h"
#include "tsreader/ITSReader.h"

#include <cstdint>
#include <memory>
#include <string>

class ClientChannel;
namespace tsipc {
struct HandleRequest;
}

// A reader whose document is read in a reader server of its own, so that a
// crash while reading a damaged document ends only that process. A server
// that is lost is started again on the next request, and the document
// reopened there, unless the server fell silent opening it or fell silent
// twice. Each wait is sized to its request's work, under a ceiling. Only one proxy may live in a process at a time: the
// channel's names depend on the process alone. The proxy and its channel live
// in module memory; the document's path stays a std::string, as
// GetFileName hands it out.
class TSIPCReader : public ITSReader, public tsmodule::ModuleAllocated {
public:
    // The ceiling of every wait for the server, which the host may set lower:
    // five minutes, far beyond any read of a sound document.
    static constexpr uint32_t kDefaultTimeoutMilliseconds = 5 * 60 * 1000;
    // The wait for a server's start and for a reply whose work is bounded by
    // the reply buffer (a count, a table's description, a record or a range).
    static constexpr uint32_t kDefaultRequestWaitMilliseconds = 60 * 1000;
    // What the wait for the requests that go over the whole document (open,
    // read every table, close) adds per MiB of it.
    static constexpr uint32_t kWaitPerMebibyteMilliseconds = 10 * 1000;

    // The default server is TSReaderHost.exe beside the host program.
    explicit TSIPCReader(std::string serverProgram = defaultProgram(),
                         uint32_t timeoutMilliseconds = kDefaultTimeoutMilliseconds,
                         uint32_t requestWaitMilliseconds = kDefaultRequestWaitMilliseconds);
    // Closes the document in the server, which then ends.
    ~TSIPCReader() override;
    TSIPCReader(const TSIPCReader&) = delete;
    TSIPCReader& operator=(const TSIPCReader&) = delete;

    // 0, or kReaderRefused when no server could open the document.
    ReaderStatus open_in_server(const std::string& path);
    // Makes the server read every table once; kReaderRefused when it died doing so.
    ReaderStatus read_all_in_server();
    // Closes the document in the server, if it holds one, without waiting
    // for the server to end; the proxy's end waits for it. Every request
    // after it is refused.
    void end_in_server();

    ReaderStatus GetRootTable(TID& root) override;
    ReaderStatus GetTableCount(uint32_t& count) override;
    ReaderStatus GetTableInfo(TID tid, TableInfo& info) override;
    ReaderStatus RIDToRIX(TID tid, RID rid, RIX& rix) override;
    ReaderStatus RIXToRID(TID tid, RIX rix, RID& rid) override;
    ReaderStatus ReadRecordByRID(TID tid, RID rid, void* buffer) override;
    ReaderStatus ReadRecordByRIX(TID tid, RIX rix, void* buffer) override;
    ReaderStatus ReadRange(TID tid, RIX first, uint32_t count, void* buffer) override;
    ReaderStatus GetFormatVersion(uint16_t& version) override;
    ReaderStatus Close() override;
    IStorage* GetObjectPool() override;
    const std::string& GetFileName() override;

    // The running server's process id, 0 when none runs.
    uint32_t serverProcessId() const;

private:
    static std::string defaultProgram();

    bool reopen_in_server();
    // How long a request over the whole document may take.
    uint32_t documentWait() const;
    // Counts a wait the server let run out, giving the document up at the last.
    void noteSilence();
    // The document's handle in a running server, reopening it when the last
    // exchange failed; false when there is none to send.
    bool serverHandle(uint64_t& handle);
    // Sends a request of the document and reads the reply of type Reply.
    template <typename Reply>
    ReaderStatus ask(tsipc::HandleRequest request, Reply& reply);
    // A read whose reply must carry exactly `expected` bytes, copied to `buffer`.
    ReaderStatus fetch(const tsipc::HandleRequest& request, uint32_t expected, void* buffer);
    ReaderStatus readRecord(uint32_t code, TID tid, uint32_t index, void* buffer);

    std::string path_;
    bool open_ = false;
    bool lastExchangeOK_ = false;
    // end_in_server closed the document there: nothing is sent any more.
    bool ended_ = false;
    uint64_t handle_ = 0;
    uint32_t requestWait_;
    uint64_t documentBytes_ = 0;
    // A document whose server fell silent on opening it, or fell silent twice,
    // is not opened again: each attempt would cost another full wait.
    uint32_t silences_ = 0;
    bool givenUp_ = false;
    std::unique_ptr<ClientChannel> channel_;
    tsmodule::ModuleMap<TID, TableInfo> tableInfo_;
    IStorage* root_ = nullptr;
    IStorage* objectPool_ = nullptr;
};
