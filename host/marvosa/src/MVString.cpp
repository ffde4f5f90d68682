/*
 * Keeps text as a heap copy with a length, a script number and a null flag. Comparison uses only
 * the accessors, while construction and assignment go through set, which replaces the whole state
 * at once. Assigning to an IMVStringPtr stores a deep copy, so the source string stays with its
 * owner.
 */
#include "marvosa/MVString.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

IMVString::~IMVString() = default;

IMVString& IMVString::operator=(const IMVString& other) {
    Assign(other);
    return *this;
}

int32_t IMVString::Compare(const IMVString& other) const {
    const uint32_t length = Length();
    const uint32_t otherLength = other.Length();
    // Only the shared prefix is compared here, and the lengths settle a tie: "ab" against "abc"
    // matches over 2 bytes, then answers -1. Script and null flag play no part, so a null string
    // equals an empty one.
    if (const int order = std::memcmp(GrabCString(), other.GrabCString(), std::min(length, otherLength))) {
        return order < 0 ? -1 : 1;
    }
    if (length == otherLength) return 0;
    return length < otherLength ? -1 : 1;
}

bool IMVString::operator==(const IMVString& other) const { return Compare(other) == 0; }

CMVString::CMVString() = default;

CMVString::CMVString(const char* text, int32_t script) {
    set(text, text ? static_cast<uint32_t>(std::strlen(text)) : 0, script, text == nullptr);
}

CMVString::CMVString(const char* text, uint32_t length, int32_t script) {
    set(text, text ? length : 0, script, text == nullptr);
}

CMVString::CMVString(const CMVString& other) : IMVString(other) { Assign(other); }

CMVString::CMVString(const IMVString& other) { Assign(other); }

CMVString& CMVString::operator=(const CMVString& other) {
    Assign(other);
    return *this;
}

CMVString::~CMVString() { std::free(fText); }

const char* CMVString::GrabCString() const { return fText ? fText : ""; }

uint32_t CMVString::Length() const { return fLength; }

bool CMVString::IsNull() const { return fNull; }

int32_t CMVString::GetScript() const { return fScript; }

void CMVString::Assign(const IMVString& other) {
    if (&other == this) return;
    set(other.GrabCString(), other.Length(), other.GetScript(), other.IsNull());
}

void CMVString::Append(const IMVString& other) {
    const uint32_t extra = other.Length();
    // A new buffer is filled before the old one is freed, because other may be this same string.
    char* joined = static_cast<char*>(std::malloc(fLength + extra + 1));
    if (!joined) throw std::bad_alloc();
    std::memcpy(joined, GrabCString(), fLength);
    std::memcpy(joined + fLength, other.GrabCString(), extra);
    joined[fLength + extra] = '\0';
    std::free(fText);
    fText = joined;
    fLength += extra;
    fNull = false;
}

void CMVString::set(const char* text, uint32_t length, int32_t script, bool null) {
    // The copy is made before the old text goes, so a string may be set from itself.
    char* copy = static_cast<char*>(std::malloc(length + 1));
    // Thrown before any field changes, so a failed set leaves the old text in place.
    if (!copy) throw std::bad_alloc();
    // With length 0 the text may be null, which memcpy does not accept.
    if (length) std::memcpy(copy, text, length);
    copy[length] = '\0';
    std::free(fText);
    fText = copy;
    fLength = length;
    fScript = script;
    fNull = null;
}

namespace {

IMVString* deepCopy(const IMVString* string) { return string ? new CMVString(*string) : nullptr; }

}  // namespace

IMVStringPtr& IMVStringPtr::operator=(const IMVStringPtr& other) { return *this = other.fString; }

IMVStringPtr& IMVStringPtr::operator=(IMVString* string) {
    // Copied before the delete, since string may be the one already held.
    IMVString* copy = deepCopy(string);
    delete fString;
    fString = copy;
    return *this;
}
