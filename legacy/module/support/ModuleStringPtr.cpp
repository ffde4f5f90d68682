// The members of the framework's string holder that a reader module defines
// itself; the framework defines only the two assignments.
#include "marvosa/MVString.h"

IMVStringPtr::IMVStringPtr(IMVString* string) : fString(string) {}

IMVStringPtr::IMVStringPtr(const IMVStringPtr& other) { *this = other; }

IMVStringPtr::~IMVStringPtr() { delete fString; }

bool IMVStringPtr::operator==(const IMVStringPtr& other) const {
    if (fString == nullptr || other.fString == nullptr) return fString == other.fString;
    return *fString == *other.fString;
}

void IMVStringPtr::CopyString(IMVString& string) { *this = &string; }

IMVString* IMVStringPtr::GetPtr() { return fString; }

IMVStringPtr::operator IMVString*() { return fString; }

IMVString* IMVStringPtr::operator->() { return fString; }

const IMVString* IMVStringPtr::operator->() const { return fString; }

IMVString& IMVStringPtr::operator*() { return *fString; }
