/*
 * Reads the source folder from the environment; unset gives an empty string.
 */
#include "support/SourceDir.h"

#include <cstdlib>

namespace testing_support {

std::string projectSourceDir() {
    const char* value = std::getenv("PROJECT_SOURCE_DIR");
    return value ? value : "";
}

}  // namespace testing_support
