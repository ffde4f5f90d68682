/*
 * Formats numbers as text in the user's separators. format_number strips the sign, prints the
 * magnitude, pads and groups it, puts the sign back, trims zeros and localizes last. Until that
 * last step the text uses "." and ",", and the helpers rely on this to find the integer part. Text
 * in exponent form skips padding, grouping and trimming.
 */
#include "LocaleSeparators.h"
#include "canvas_core/NumberText.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace zelcore {
namespace {

template <typename... Args>
std::string printed(const char* format, Args... args) {
    // The first call only measures; the second needs one byte more for the terminating zero, which
    // is then popped off.
    const int size = std::snprintf(nullptr, 0, format, args...);
    if (size <= 0) return {};
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, args...);
    text.pop_back();
    return text;
}

// Rounds half away from zero on the magnitude; a result beyond the 32-bit range
// (or not a number) has no integer form and is written as "%e" instead.
std::string printedMagnitude(double magnitude, int precision, bool& exponentForm) {
    std::string text;
    if (precision == 0) {
        const double rounded = std::floor(magnitude + 0.5);
        // Written so that a NaN fails the comparison too and leaves the text empty. 2147483647.5
        // rounds to 2147483648, one past the limit, and also stays empty.
        if (rounded <= std::numeric_limits<std::int32_t>::max())
            text = printed("%li", static_cast<long>(rounded));
    } else {
        // A negative precision counts as omitted for printf and gives six decimals.
        text = printed("%1.*lf", precision, magnitude);
    }
    constexpr std::size_t kLongestPlainText = 22;
    // The limit is tested before padding and grouping. At precision 2, 1e18 takes 19 digits plus 3
    // characters and just fits in 22; 1e19 takes 23 and switches to the exponent form.
    exponentForm = text.empty() || text.size() > kLongestPlainText || text[0] == '-';
    return exponentForm ? printed("%e", magnitude) : text;
}

std::size_t integerDigits(const std::string& text) {
    const std::size_t point = text.find('.');
    return point == std::string::npos ? text.size() : point;
}

void pad(std::string& text, int minimumDigits, unsigned flags) {
    const std::size_t digits = integerDigits(text);
    if (minimumDigits <= 0 || digits >= static_cast<std::size_t>(minimumDigits)) return;
    // Only integer digits count towards the minimum: 4.2 with a minimum of 3 becomes 004.2, and
    // the sign comes on top later.
    text.insert(0, static_cast<std::size_t>(minimumDigits) - digits,
                flags & kFormatPadWithSpaces ? ' ' : '0');
}

void groupThousands(std::string& text) {
    const std::size_t digits = integerDigits(text);
    if (digits <= 3) return;
    std::string grouped;
    // The first group takes the remainder, or a full three when there is none, so no comma leads:
    // 1234567 starts with "1", 123456 with "123".
    std::size_t first = digits % 3 == 0 ? 3 : digits % 3;
    grouped.append(text, 0, first);
    for (std::size_t at = first; at < digits; at += 3) {
        grouped += ',';
        grouped.append(text, at, 3);
    }
    grouped.append(text, digits, std::string::npos);
    text.swap(grouped);
}

void trimZeros(std::string& text) {
    // Without a point the zeros are significant, and trimming would turn 100 into 1.
    if (text.find('.') == std::string::npos) return;
    text.erase(text.find_last_not_of('0') + 1);
    // "2.000" has shrunk to "2." by now, so the bare point goes as well.
    if (text.back() == '.') text.pop_back();
}

bool isDigit(wchar_t unit) { return unit >= L'0' && unit <= L'9'; }

std::wstring localized(const std::string& text, unsigned flags) {
    std::wstring wide(text.begin(), text.end());
    if (flags & kFormatKeepSeparators) return wide;
    const LocaleSeparators& separators = locale_separators();
    // One pass decides each character once. Two replacement passes would undo each other where the
    // locale swaps the two separators. Writing i + 1 on the left keeps empty text from wrapping
    // the unsigned size.
    for (std::size_t i = 0; i + 1 < wide.size(); ++i) {
        if (!isDigit(wide[i + 1])) continue;
        if (wide[i] == L'.')
            wide[i] = separators.decimal;
        else if (wide[i] == L',')
            wide[i] = separators.thousands;
    }
    return wide;
}

}  // namespace

std::wstring format_number(int minimumDigits, int precision, unsigned flags, double value) {
    if (value == 0) value = 0;  // no "-0"
    const bool negative = value < 0;
    if (negative) value = -value;
    bool exponentForm = false;
    std::string text = printedMagnitude(value, precision, exponentForm);
    if (!exponentForm) {
        // Padding comes before grouping so that the added zeros are grouped too: 42 with a minimum
        // of 4 gives 0,042.
        pad(text, minimumDigits, flags);
        if (flags & kFormatGroupThousands) groupThousands(text);
    }
    if (negative)
        text.insert(0, 1, '-');
    else if (flags & kFormatPlusSign)
        text.insert(0, 1, '+');
    else if (flags & kFormatSpaceSign)
        text.insert(0, 1, ' ');
    // Trimming the exponent form would damage the exponent: 1.000000e+10 would lose its last
    // digit.
    if (!exponentForm && (flags & kFormatTrimZeros)) trimZeros(text);
    return localized(text, flags);
}

std::wstring format_number_2(double value) { return format_number(1, 2, 0u, value); }

std::wstring integer_to_utf16(std::int32_t value) {
    const std::string text = printed("%ld", static_cast<long>(value));
    return std::wstring(text.begin(), text.end());
}

}  // namespace zelcore
