#include "tsrecovery/TSReaderHolder.h"

namespace {

// A reader's destructor is not public: only Close ends it.
void closeReader(ITSReader* reader) {
    if (reader) reader->Close();
}

}  // namespace

TSReaderHolder::TSReaderHolder(ITSReader* reader) : reader_(reader, closeReader) {}
