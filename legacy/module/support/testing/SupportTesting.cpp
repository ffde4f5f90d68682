/*
 * Lets a test hand its own reader to the file interface: openNext fills one global slot, and
 * takeNext empties it, so a second open without a new reader gets null.
 */
#include "testing/SupportTesting.h"

#include "marvosa/MVFileRef.h"

namespace support_testing {

namespace {
ITSReader* gNext = nullptr;
}

void openNext(ITSReader* reader) { gNext = reader; }

ITSReader* takeNext(const char*) {
    ITSReader* reader = gNext;
    gNext = nullptr;
    return reader;
}

SupportScope::SupportScope() : previous_(FSINTF::SetReaderOpener(takeNext)), support_(AcquireTS65Support()) {}

// The previous opener returns only after the support object is gone.
SupportScope::~SupportScope() {
    ReleaseTS65Support();
    DestroyTS65Support();
    FSINTF::SetReaderOpener(previous_);
}

uint16_t SupportScope::open(ITSReader* reader) {
    openNext(reader);
    return file().Open(MVSysFileRef("memory.tsd"));
}

}  // namespace support_testing
