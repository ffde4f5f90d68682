#pragma once

#include <functional>

// Forward declarations of the language engine's value library, so that headers
// which only pass values around include little.

namespace tolvo {
inline namespace version_1 {

struct allocator_routines_t;
template <typename T>
class capture_allocator;
template <typename T>
class vector;
template <typename Key, typename Value, typename Hash = std::hash<Key>, typename Equal = std::equal_to<Key>>
class closed_hash_map;

class name_t;
struct aggregate_name_t;
class string_t;
class string16_t;
struct empty_t;
struct null_t;
struct date_t;
struct class_t;
struct type_info_t;
class any_regular_t;
class bad_cast;

using array_t = vector<any_regular_t>;
using dictionary_t = closed_hash_map<name_t, any_regular_t>;

class line_position_t;
class stream_error_t;

// Records of the eve layout engine that placeables fill and read.
struct extents_t;
struct place_data_t;

}  // namespace version_1
}  // namespace tolvo
