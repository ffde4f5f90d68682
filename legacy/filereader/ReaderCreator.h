#pragma once

#include "TSAppIDGen.h"
#include "TSAppIDHolder.h"
#include "tsreader/ITSReader.h"

#include <brkfs/FSApi.h>

#include <memory>
#include <string>

// Makes a reader of type Reader on the block of `generator` and opens the
// document with it; null when the open fails. The reader keeps its own
// reference to the generator.
template <typename Reader>
ITSReader* openReader(const std::string& path, std::shared_ptr<TSAppIDGen> generator) {
    auto reader = std::make_unique<Reader>(generator);
    TSAppIDHolder* holder = nullptr;
    generator->GetAppID(holder);
    const ReaderStatus status = reader->Open(path, holder, kFSOpenAsClosed);
    ReleaseAppID(holder);
    generator.reset();
    return status == kReaderOK ? reader.release() : nullptr;
}
