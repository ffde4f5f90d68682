/*
 * Holds the fixed facts of each table class and the order the validation pass follows. Lookups go
 * by class number and answer unknown classes with a shared default, so callers get a valid
 * reference for any value.
 */
#include "tsrecovery/TableClassTraits.h"

namespace {

constexpr bool Y = true;
constexpr bool N = false;

// Classes 4 to 53 in order: RID in the last four bytes, indexed by class,
// record size of a synthetic table.
constexpr TableClassTraits kTraits[] = {
    {Y, N, 104}, {Y, Y, 472}, {Y, Y, 22},  {Y, Y, 52},  {N, N, 1},   {N, N, 16},  {N, N, 1},     // 4-10
    {N, N, 92},  {N, N, 164}, {N, N, 1},   {N, N, 1},   {N, N, 1},   {Y, Y, 332}, {N, N, 4},     // 11-17
    {N, N, 294}, {N, Y, 94},  {Y, Y, 354}, {N, Y, 210}, {Y, N, 298}, {N, N, 38},  {N, Y, 2474},  // 18-24
    {Y, N, 258}, {Y, Y, 40},  {Y, N, 24},  {N, N, 38},  {N, N, 1},   {N, Y, 294}, {Y, Y, 62},    // 25-31
    {Y, Y, 14},  {Y, N, 28},  {N, N, 26},  {N, N, 20},  {N, N, 1},   {Y, Y, 562}, {N, N, 310},   // 32-38
    {N, N, 22},  {Y, Y, 26},  {N, N, 1},   {Y, Y, 162}, {N, N, 1},   {Y, Y, 31},  {N, N, 524},   // 39-45
    {N, Y, 1},   {Y, Y, 508}, {Y, Y, 64},  {Y, Y, 46},  {N, N, 64},  {N, Y, 72},  {N, N, 34},    // 46-52
    {N, N, 1},                                                                                   // 53
};
// Rows are found by position alone, so a missing or extra row would shift later classes; this
// catches a wrong number of rows, not a wrong order.
static_assert(std::size(kTraits) == kLastTableClass - kFirstTableClass + 1);

constexpr TableClassTraits kUnknownClass{};

}  // namespace

bool isKnownTableClass(uint8_t tableClass) {
    return tableClass >= kFirstTableClass && tableClass <= kLastTableClass;
}

const TableClassTraits& table_class_traits(uint8_t tableClass) {
    // Class 21 reads row 21 - 4 = 17, whose record size is 210.
    return isKnownTableClass(tableClass) ? kTraits[tableClass - kFirstTableClass] : kUnknownClass;
}

// Classes 4 to 53 appear once each, then four zeros, which are no known class, fill the array.
// Class 26 stands before its dependents 11, 12, 28 and 50.
const std::array<uint8_t, 54> validation_order = {
    24, 49, 4,  5,  6,  7,  8,  9,  10, 14, 15, 16, 17, 18, 19, 20, 21, 22,
    23, 25, 26, 11, 12, 13, 28, 50, 27, 29, 30, 31, 32, 33, 34, 35, 36, 37,
    38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 51, 52, 53, 0,  0,  0,  0,
};

// Pairs of parent class and dependent class; dependents are told in this order, not by number.
const std::array<ValidatorDependent, 4> validator_dependents = {{{26, 28}, {26, 12}, {26, 50}, {26, 11}}};
