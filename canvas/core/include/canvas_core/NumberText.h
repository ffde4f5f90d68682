#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

namespace zelcore {

// Flags of `format_number`.
enum NumberFormatFlags : unsigned {
    kFormatKeepSeparators = 0x01,  // leave "." and "," as they are, not the user's separators
    kFormatPadWithSpaces = 0x02,   // pad to the minimum digits with " " rather than "0"
    kFormatTrimZeros = 0x04,       // drop trailing zeros of the fraction, then a bare "."
    kFormatGroupThousands = 0x08,  // group the integer digits by three
    kFormatPlusSign = 0x10,        // "+" before a value that is not negative
    kFormatSpaceSign = 0x20,       // " " before a value that is not negative, unless kFormatPlusSign
};

// Flags of `parse_number`.
enum NumberParseFlags : unsigned {
    kParseDelocalized = 0x02,  // the text already uses "." and ","
};

// The value rounded to `precision` fraction digits (to an integer at 0), padded to
// `minimumDigits` integer digits, in the user's separators unless the flags say
// otherwise. Values too long for that form are written in the C library's "%e" form.
std::wstring format_number(int minimumDigits, int precision, unsigned flags, double value);

// The value must come last: a call with the arguments out of order does not compile
// rather than converting silently.
template <typename MinimumDigits, typename Precision, typename Flags, typename Value>
requires(!std::is_floating_point_v<Value> || std::is_floating_point_v<MinimumDigits> ||
         std::is_floating_point_v<Precision> || std::is_floating_point_v<Flags>) std::wstring
    format_number(MinimumDigits, Precision, Flags, Value)
= delete;

// Two fraction digits, at least one integer digit.
std::wstring format_number_2(double value);

std::wstring integer_to_utf16(std::int32_t value);

// Reads one number from the start of the text (after white space) in the user's
// separators, full-width digits included; 0 when there is none.
double parse_number(const std::wstring& text, unsigned flags);

// Evaluates what the user typed into a number field: + - * / ^, parentheses and
// exponent notation; other characters are ignored. Unreadable text, and text nested
// deeper than the evaluator follows, gives 0; a division by zero keeps the left side.
double evaluate_arithmetic(const std::wstring& text);

// Whether what the user typed reads as a whole expression: a digit at least,
// parentheses that close, and no operator or "e" left waiting for its operand.
// "=", "=2*" and "=(2" do not; "=2", "=2*3" and "=(2)" do.
bool is_complete_arithmetic(const std::wstring& text);

}  // namespace zelcore
