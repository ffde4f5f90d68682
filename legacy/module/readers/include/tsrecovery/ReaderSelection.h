#pragma once

#include "tsreader/ITSReader.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Where select_ts_reader reads a document: the server it tries the document
// in first, and the in-process reader it opens once the server survived.
struct ReaderSources {
    // TSReaderHost.exe beside the host program when not given.
    std::optional<std::string> serverProgram;
    std::optional<uint32_t> serverTimeoutMilliseconds;
    // GetTSFileReader when not given.
    std::function<ITSReader*(const std::string& path)> openInProcess;
};

// Opens a legacy document for the reader module: it is first read whole in a
// reader server; when the server survives, the document is read in this
// process, else every read goes through a server. Either way the reader is a
// validated TSRecoveryReader that the caller ends with Close; null when the
// document cannot be opened. `unused` has no effect.
ITSReader* select_ts_reader(const char* path, int unused = 0);
ITSReader* select_ts_reader(const std::string& path, const ReaderSources& sources);

// True for a TSIPCReader, and for a TSRecoveryReader over one.
bool is_reader_out_of_process(ITSReader* reader);
