#pragma once

#include <string>

namespace tolvo::testing {

// A number, a format and the text formatter_format_number makes of them.
struct NumberCase {
    double value;
    const char* format;
    const char* text;
};

// With the decimal point "." and the thousands separator ",".
inline constexpr NumberCase kPointCases[] = {
    {3.14159, "0.00", "3.14"},
    {2.25, "0", "2"},
    {1234.5, "#,##0.000", "1234.500"},  // the grouping the locale inserts is taken out again
    {1234567.891, "0.0", "1234567.9"},
    {-0.5, "0.0", "-0.5"},
    {2.75, "#,##0", "3"},     // no decimal point: no fraction, no trailing point
    {7, "0.", "7"},           // nothing after the point
    {0.126, "x.yz", "0.13"},  // only the point's place in the format counts
};

// With the decimal point "," and the thousands separator ".".
inline constexpr NumberCase kCommaCases[] = {
    {3.14159, "0.00", "3"},  // "0.00" has no decimal point here
    {3.14159, "0,00", "3,14"}, {1234.5, "#.##0,000", "1234,500"}, {1234567.891, "0,0", "1234567,9"},
    {-0.5, "0,0", "-0,5"},
};

}  // namespace tolvo::testing
