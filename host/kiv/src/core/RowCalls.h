#pragma once

namespace kivhost {

// How often a row was called, by its full name, for rows whose choice by the
// client a test must see (two rows that answer the same data).
void countRowCall(const char* fullName);
int rowCalls(const char* fullName);
void resetRowCalls();

}  // namespace kivhost
