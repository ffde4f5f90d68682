#pragma once

#include <string>

namespace mvhost {

// The exception being handled, for the dump: its class, demangled, and for a std::exception
// its message in quotes. Called only inside a catch block; a module's exceptions of any class
// are named this way, not only those derived from std::exception.
std::string currentExceptionText();

// A class name as the compiler mangled it, demangled.
std::string demangledName(const char* mangled);

}  // namespace mvhost
