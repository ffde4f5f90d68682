#pragma once

#include "lintel/ids.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace lintel {

// A plug-in's schema of older persistent formats (its LINTEL_SCHEMA resource,
// UTF-8 text): per implementation, numbered fields with a kind and the value
// a conversion fills in, and each format's fields in stream order.
//
//   implementation <ID>
//   field <number> <kind> <default>      kinds 2 boolean, 7 and 8 integer, 9 real, 19 UID
//   format <major>.<minor> <number>...
//
// Converts data saved in one format of the implementation to another: the
// fields both have keep their values, the others take their defaults. None
// when the schema does not describe both formats, does not parse, or the data
// is not exactly the older format's size.
std::optional<std::vector<std::uint8_t>> convertBySchema(std::string_view schema, ImplementationID implementation,
                                                         std::uint32_t fromMajor, std::uint32_t fromMinor,
                                                         std::uint32_t toMajor, std::uint32_t toMinor,
                                                         const std::vector<std::uint8_t>& data);

}  // namespace lintel
