#include "tsrecovery/TSReaderHolder.h"

#include "tsmodule/ModuleAllocator.h"

namespace {

// A reader's destructor is not public: only Close ends it.
void closeReader(ITSReader* reader) {
    if (reader) reader->Close();
}

}  // namespace

TSReaderHolder::TSReaderHolder(ITSReader* reader)
    : reader_(reader, closeReader, tsmodule::ModuleAllocator<ITSReader>()) {}
