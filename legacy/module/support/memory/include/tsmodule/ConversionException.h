#pragma once

#include <cstdint>

// The reader module's failures. An exception carries nothing but its class:
// what went wrong is told to the diagnostic trace when it is made.
class Exception {
public:
    Exception();
    explicit Exception(const char* message);
    virtual ~Exception() = default;
};

class FailedAllocation : public Exception {
public:
    explicit FailedAllocation(const char* message) : Exception(message) {}
};

class TS65FailedRead : public Exception {
public:
    explicit TS65FailedRead(const char* message) : Exception(message) {}
};

class TS65RunFailedRead : public Exception {
public:
    explicit TS65RunFailedRead(const char* message) : Exception(message) {}
};

class BadParameter : public Exception {
public:
    explicit BadParameter(const char* message) : Exception(message) {}
};

class FailedAssertion : public Exception {
public:
    explicit FailedAssertion(const char* message) : Exception(message) {}
};

void ThrowIfFalse(uint16_t condition, const char* message);
// Reports the failure through the memory provider (to the framework, global
// error code 1, under tsmodule_memory_service) before raising.
void ThrowIfNull(const void* pointer, const char* message);
void ThrowIfReadFailed(uint16_t result, const char* message);
void ThrowIfRunReadFailed(uint16_t result, const char* message);
void RequireParameter(uint16_t condition, const char* message);
void AssertThat(uint16_t condition, const char* message);
[[noreturn]] void ThrowException(const char* message);
