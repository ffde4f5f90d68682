#pragma once

#include "tsreader/ITSReader.h"

#include <optional>
#include <string>

namespace tsdump {

struct DumpOptions {
    bool records = false;          // the records of the tables, in hex
    std::optional<TID> onlyTable;  // the records of this table alone
};

// What a reader serves, as stable text:
//   format 0xVVVV
//   root TID
//   tables COUNT
//   table TID class C size S count N      (each table the reader knows)
//   records TID HEX                       (all records of the table, with records)
// A table whose records cannot be read gives "records TID status 0xSSSSSSSS";
// an empty table gives "records TID " with no hex.
std::string dumpReader(ITSReader& reader, const DumpOptions& options);

}  // namespace tsdump
