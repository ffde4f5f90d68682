/*
 * Puts the unit's bytes in a temporary file and has the external reader parse it.
 */
#include "ParsedUnit.h"

#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/TempDir.h"

#include <string>

namespace vividoc_abc_testing {

vividoc_runtime_testing::AbcInfo parsedUnit(const std::vector<std::uint8_t>& bytes) {
    // Stays in scope until the reader has returned its result.
    testing_support::TempDir dir(L"abc");
    const auto path = dir / L"unit.abc";
    testing_support::writeFileBytes(path, std::string(bytes.begin(), bytes.end()));
    return vividoc_runtime_testing::readAbcInfoOf(testing_support::hostPath(path));
}

}  // namespace vividoc_abc_testing
