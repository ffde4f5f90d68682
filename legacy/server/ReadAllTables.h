#pragma once

#include "tsreader/ITSReader.h"

// Passes every table of the document through the reader once, so that a
// document that crashes the reader does so in this process. Read results are
// not looked at; the status is always 0.
ReaderStatus read_all_tables(ITSReader& reader);

// Byte-stream tables are read in runs of this many bytes.
inline constexpr uint32_t kReadAllRunBytes = 10240;
