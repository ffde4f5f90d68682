// The members of IMVStringPtr that a reader module defines itself, as a module
// would write them, so the tests can use the framework's two assignments.
#include "marvosa/MVString.h"

IMVStringPtr::IMVStringPtr(IMVString* string) : fString(string) {}

IMVStringPtr::IMVStringPtr(const IMVStringPtr& other) { *this = other; }

IMVStringPtr::~IMVStringPtr() { delete fString; }

bool IMVStringPtr::operator==(const IMVStringPtr& other) const { return *fString == *other.fString; }

void IMVStringPtr::CopyString(IMVString& string) { *this = &string; }

IMVString* IMVStringPtr::GetPtr() { return fString; }

IMVStringPtr::operator IMVString*() { return fString; }

IMVString* IMVStringPtr::operator->() { return fString; }

const IMVString* IMVStringPtr::operator->() const { return fString; }

IMVString& IMVStringPtr::operator*() { return *fString; }
