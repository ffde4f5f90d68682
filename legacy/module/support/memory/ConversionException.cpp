/*
 * Turns failed checks into the module's exception classes. Constructing one always ends in the
 * constructor that traces the message, so the text goes out at that moment and the thrown object
 * keeps none of it. The condition helpers throw on zero, the read helpers on a nonzero result.
 */
#include "tsmodule/ConversionException.h"

#include "tsmodule/ModuleMemory.h"
#include "tsmodule/ModuleTrace.h"

namespace {
constexpr const char* kTraceFormat = "Conversion Exception: %s\n";
}

Exception::Exception() : Exception("") {}

Exception::Exception(const char* message) { tsmodule::trace(kTraceFormat, message); }

void ThrowIfFalse(uint16_t condition, const char* message) {
    if (condition == 0) throw Exception(message);
}

void ThrowIfNull(const void* pointer, const char* message) {
    if (pointer != nullptr) return;
    tsmodule::reportAllocationFailure();
    throw FailedAllocation(message);
}

// Zero is success here, the reverse of ThrowIfFalse: 0 returns, 0x5022 throws.
void ThrowIfReadFailed(uint16_t result, const char* message) {
    if (result != 0) throw TS65FailedRead(message);
}

void ThrowIfRunReadFailed(uint16_t result, const char* message) {
    if (result != 0) throw TS65RunFailedRead(message);
}

void RequireParameter(uint16_t condition, const char* message) {
    if (condition == 0) throw BadParameter(message);
}

void AssertThat(uint16_t condition, const char* message) {
    if (condition == 0) throw FailedAssertion(message);
}

void ThrowException(const char* message) { throw Exception(message); }
