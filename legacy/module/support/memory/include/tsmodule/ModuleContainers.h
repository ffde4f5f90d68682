/*
 * Names the standard containers with ModuleAllocator filled in, so their elements and nodes come
 * from the linked memory provider and a failed allocation raises FailedAllocation.
 */
#pragma once

#include "tsmodule/ModuleAllocator.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tsmodule {

template <typename T>
using ModuleVector = std::vector<T, ModuleAllocator<T>>;

using ModuleString = std::basic_string<char, std::char_traits<char>, ModuleAllocator<char>>;

// The allocator is named for pair<const Key, Value> because the standard wants its value type to
// equal the container's.
template <typename Key, typename Value, typename Less = std::less<Key>>
using ModuleMap = std::map<Key, Value, Less, ModuleAllocator<std::pair<const Key, Value>>>;

template <typename Key, typename Value, typename Less = std::less<Key>>
using ModuleMultimap = std::multimap<Key, Value, Less, ModuleAllocator<std::pair<const Key, Value>>>;

template <typename Key, typename Less = std::less<Key>>
using ModuleSet = std::set<Key, Less, ModuleAllocator<Key>>;

// Keys are compared with std::equal_to, so a custom Hash must give equal keys equal hashes.
template <typename Key, typename Value, typename Hash = std::hash<Key>>
using ModuleHashMap =
    std::unordered_map<Key, Value, Hash, std::equal_to<Key>, ModuleAllocator<std::pair<const Key, Value>>>;

}  // namespace tsmodule
