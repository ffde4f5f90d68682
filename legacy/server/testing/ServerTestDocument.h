#pragma once

#include "support/TempDir.h"

#include <filesystem>
#include <string>

namespace server_testing {

// A document of the canonical layout: the publication, two stories of 40
// bytes, and a byte stream of `streamBytes` bytes.
//   TID 0  class 24  size 2474  count 1
//   TID 1  class 26  size 40    count 2
//   TID 2  class 13  size 1     count streamBytes
std::filesystem::path writeServerDocument(const testing_support::TempDir& folder, uint32_t streamBytes = 5);

// A description of a document of `tables` tables of stories of various counts
// after the publication, and a byte stream of `streamBytes` bytes.
std::string manyTablesDescription(int tables, uint32_t streamBytes);

}  // namespace server_testing
