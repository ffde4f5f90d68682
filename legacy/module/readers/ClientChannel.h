#pragma once

#include "ServerTempFolder.h"
#include "tsmodule/ModuleMemory.h"

#include <windows.h>

#include <cstdint>
#include <string>

// The client's side of the channel to one reader server at a time: the two
// events and the shared buffer, which live as long as the object, and the
// server process, which is started again whenever it is lost. Every wait for
// the server has a limit, so a server that loops on a damaged document cannot
// hold the caller for ever: it is ended and the wait fails as if it had crashed.
// Whatever way a server goes, the working copies it left in its temporary
// folder go with it.
class ClientChannel : public tsmodule::ModuleAllocated {
public:
    // No wait lasts longer than the ceiling, whatever its caller asks.
    ClientChannel(std::string serverProgram, uint32_t ceilingMilliseconds);
    ~ClientChannel();
    ClientChannel(const ClientChannel&) = delete;
    ClientChannel& operator=(const ClientChannel&) = delete;

    // Creates the events and the mapping under this process's names. Fails
    // when any of them already exists: another proxy of this process, or
    // someone else, holds the names.
    bool create();
    bool ready() const { return view_ != nullptr; }

    // Starts a server and waits up to `limit` for its ready signal; false
    // when it cannot start, ends first or stays silent.
    bool launch(uint32_t limit);
    bool serverRunning() const { return serverRunning_; }

    // The shared buffer, to be touched only outside exchange().
    uint8_t* view() const { return view_; }

    // Hands the request written in the buffer to the server and waits up to
    // `limit`: true when it answered, false when it was not running, ended,
    // or was ended for want of an answer.
    bool exchange(uint32_t limit);
    // Whether the last wait ended because the server stayed silent, rather
    // than because it answered or died.
    bool timedOut() const { return timedOut_; }
    // The last request of a document, which the server answers by ending, in
    // two halves so that the caller can work while the server closes its
    // document: sendFinal hands the request over without waiting, awaitFinal
    // waits for the end (the destructor does too). Until then the channel's
    // names stay taken.
    void sendFinal(uint32_t limit);
    void awaitFinal();

    uint32_t serverProcessId() const { return process_.dwProcessId; }

private:
    // True when the reply event came first; otherwise the server is ended.
    bool waitForServer(uint32_t limit);
    void closeObjects();
    void terminate();
    void forgetServer();

    std::string serverProgram_;
    uint32_t ceiling_;
    uint32_t finalLimit_ = 0;
    bool timedOut_ = false;
    HANDLE requestEvent_ = nullptr;
    HANDLE replyEvent_ = nullptr;
    HANDLE mapping_ = nullptr;
    uint8_t* view_ = nullptr;
    PROCESS_INFORMATION process_{};
    bool serverRunning_ = false;
    bool finalSent_ = false;
    ServerTempFolder temp_;
};

// The reader server beside the host program: its folder plus "TSReaderHost.exe".
std::string defaultServerProgram();
