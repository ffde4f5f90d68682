#pragma once

#include "tsreader/ITSReader.h"

#include <cstdint>
#include <map>

// The readers this server handed out, by the handle the client knows them by.
// A handle the server never gave, or one already closed, finds nothing, so a
// client can never make the server use an arbitrary value as a reader.
class ServedReaders {
public:
    // The handle is the reader's address widened with its sign, as clients
    // have always seen it.
    uint64_t add(ITSReader* reader);
    ITSReader* find(uint64_t handle) const;
    void remove(uint64_t handle);

private:
    std::map<uint64_t, ITSReader*> readers_;
};

// The server's one table of readers.
ServedReaders& served_readers();
