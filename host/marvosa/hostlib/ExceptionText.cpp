/*
 * Describes the exception being handled by its readable type name, plus its quoted message when it
 * derives from std::exception.
 */
#include "marvosa/host/ExceptionText.h"

#include "marvosa/host/ValueText.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <typeinfo>

namespace mvhost {

std::string demangledName(const char* mangled) {
    if (!mangled) return "unknown";
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    if (status != 0 || !plain) return mangled;
    std::string name(plain);
    std::free(plain);
    return name;
}

std::string currentExceptionText() {
    const std::type_info* type = abi::__cxa_current_exception_type();
    const std::string name = type ? demangledName(type->name()) : "unknown";
    try {
        // Rethrown only to learn its type. This needs an exception in flight: outside a handler, a
        // bare throw ends the program.
        throw;
    } catch (const std::exception& error) {
        return name + " " + quoted(error.what());
    } catch (...) {}
    return name;
}

}  // namespace mvhost
