#pragma once

#include "tsreader/ITSReader.h"

#include <memory>

// A counted reference to one reader. The last reference to go closes the
// reader, which deletes it; a holder of a null reader holds nothing to close.
// The count lives in module memory; when there is none for it, the reader is
// closed and FailedAllocation raised.
class TSReaderHolder {
public:
    TSReaderHolder() = default;
    explicit TSReaderHolder(ITSReader* reader);

    ITSReader* get() const { return reader_.get(); }
    ITSReader* operator->() const { return reader_.get(); }
    explicit operator bool() const { return reader_ != nullptr; }
    long references() const { return reader_.use_count(); }
    void release() { reader_.reset(); }

private:
    std::shared_ptr<ITSReader> reader_;
};
