// The library's handles over the host's object model ZUD: any object
// (CVOREdivir), strings, arrays and dictionaries, with the exceptions the
// object model raises and the host-memory routines.
#pragma once

#include "kivhandles/ClientHandles.h"

#include <cstddef>
#include <exception>

// An exception with a message the thrower keeps alive (string literals).
class KSMException : public std::exception {
public:
    KSMException() = default;
    explicit KSMException(const char* message) : message_(message) {}
    const char* what() const noexcept override { return message_ ? message_ : ""; }

private:
    const char* message_ = nullptr;
};

namespace KIV_T_MT {

// Raised by the object-model handles.
class ZUROdevizozo : public KSMException {
public:
    using KSMException::KSMException;
};

[[noreturn]] void RaiseZUROdevizozo(const char* message);

// Host memory: a null answer throws std::bad_alloc.
void* KIVMemAlloc(size_t size);
void KIVMemFree(void* block);

// One counted reference to any object-model object and its object rows.
class CVOREdivir {
public:
    CVOREdivir() = default;
    // Takes a reference: a null or refused container raises "invalid
    // container", as does one whose object rows cannot be bound.
    explicit CVOREdivir(KIVContainer container);

    KIVContainer get() const { return ref_.get(); }
    explicit operator bool() const { return ref_.get() != nullptr; }
    // A new object equal to this one.
    CVOREdivir Clone() const;
    bool IsEqual(const CVOREdivir& other) const;

protected:
    // The downcast of the typed handles: a reference to the source's object
    // when isKind accepts it; otherwise the message is raised, or with quiet
    // the handle stays empty.
    CVOREdivir(const CVOREdivir& source, bool quiet, bool (*isKind)(KIVContainer), const char* message);
    void clear();

private:
    KIVContainerRef ref_;
    void* const* procedures_ = nullptr;
};

class CDIZUzovad : public CVOREdivir {
public:
    CDIZUzovad() = default;
    // A new string object of the text.
    explicit CDIZUzovad(const char* text);
    CDIZUzovad(const CVOREdivir& object, bool quiet);

    // The text ("" for an empty handle).
    const char* c_str() const;
};

class CRAZOzedo : public CVOREdivir {
public:
    // A new empty array.
    CRAZOzedo();
    // An array object: empty, without error, when the array rows cannot be bound.
    explicit CRAZOzedo(KIVContainer container);
    CRAZOzedo(const CVOREdivir& object, bool quiet);

    // The element; past the end raises "CRAZOzedo::GetAt subscript failed".
    CVOREdivir GetAt(KIVInt32 index) const;
    KIVInt32 Count() const;
    bool Append(const CVOREdivir& value);
};

class CRIZAzod : public CVOREdivir {
public:
    // A new empty dictionary.
    CRIZAzod();
    CRIZAzod(const CVOREdivir& object, bool quiet);

    // The value of the key; a missing one raises "CRIZAzod::Get failed"
    // unless quiet, which answers an empty handle.
    CVOREdivir Get(KIVAtom key, bool quiet) const;
    CRAZOzedo GetArray(KIVAtom key, bool quiet) const;
    // The array under a key named by a C string; missing raises.
    CRAZOzedo GetArray(const char* name) const;
    bool Put(KIVAtom key, const CVOREdivir& value);
};

}  // namespace KIV_T_MT
