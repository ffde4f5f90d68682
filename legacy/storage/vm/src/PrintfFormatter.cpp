/*
 * Expands a format string and its arguments into text, one conversion at a time. The format method
 * copies ordinary characters, hands what follows a percent sign to parseSpec, lets convert fetch
 * and render the arguments, then pads the result to the field width. lvsprintf copies the finished
 * text to the caller's buffer, and lsprintf wraps it for variable arguments. Arguments are
 * consumed in the order of the format, so a conversion that fetches the wrong type would upset
 * those after it.
 */
#include "PrintfFormatter.h"

#include "brkvm/BRKVM32CJK.h"

#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

namespace brkvm {

namespace {

constexpr unsigned kDefaultFractionDigits = 10;

std::string decimal(uint32_t value) {
    char digits[16];
    snprintf(digits, sizeof(digits), "%lu", static_cast<unsigned long>(value));
    return digits;
}

std::string hexadecimal(uint32_t value) {
    char digits[16];
    snprintf(digits, sizeof(digits), "%lx", static_cast<unsigned long>(value));
    return digits;
}

// Moves the caller's pointer past the digits. Without a digit it returns 0 and leaves the pointer
// alone, so "%.s" has a precision of 0.
unsigned readNumber(const char*& at) {
    unsigned value = 0;
    while (*at >= '0' && *at <= '9') value = value * 10 + static_cast<unsigned>(*at++ - '0');
    return value;
}

// Runs after padding, so the added carriage returns do not count towards the width. Line feeds
// written in the format itself do not pass through here.
void appendWithLineEnds(std::string& out, const std::string& field) {
    for (char c : field) {
        if (c == '\n') out += '\r';
        out += c;
    }
}

}  // namespace

// The parts are accepted in one fixed order: signs, a zero, width, precision, "l", letter.
// "-08.3lx" gives left justification, zero padding, width 8, precision 3, the long form and 'x'. A
// plus is skipped without effect.
const char* PrintfFormatter::parseSpec(const char* at, Spec& spec) {
    while (*at == '-' || *at == '+') {
        if (*at == '-') spec.leftJustify = true;
        ++at;
    }
    if (*at == '0') {
        spec.zeroPad = true;
        ++at;
    }
    spec.width = readNumber(at);
    if (*at == '.') {
        ++at;
        spec.hasPrecision = true;
        spec.precision = readNumber(at);
    }
    if (*at == 'l') {
        spec.longForm = true;
        ++at;
    }
    spec.conversion = *at;
    // The terminator is not stepped over, so format can still see the end of the text.
    return *at ? at + 1 : at;
}

std::string PrintfFormatter::fixedPoint(double value, const Spec& spec) {
    unsigned digits = spec.hasPrecision ? spec.precision : kDefaultFractionDigits;
    // A precision of 0 or above ten yields ten digits.
    if (digits == 0 || digits > kDefaultFractionDigits) digits = kDefaultFractionDigits;
    std::string text;
    if (value < 0) {
        text += '-';
        value = -value;
    }
    if (!(value == value)) value = 0;  // NaN prints as zero
    const double whole = floor(value);
    // Converting a double beyond the 32-bit range would be undefined, so larger whole parts stop
    // at 4294967295.
    text += decimal(whole >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(whole));
    text += '.';
    double fraction = value - whole;
    // Each turn brings the next digit in front of the point and removes it again. Nothing is
    // rounded: 1.99 with a precision of 1 prints 1.9.
    for (unsigned i = 0; i < digits; ++i) {
        fraction *= 10;
        int digit = static_cast<int>(fraction);
        if (digit > 9) digit = 9;
        if (digit < 0) digit = 0;
        text += static_cast<char>('0' + digit);
        fraction -= digit;
    }
    return text;
}

std::string PrintfFormatter::hexWord(unsigned value, const Spec& spec) {
    std::string digits = hexadecimal(value);
    const char pad = spec.zeroPad ? '0' : ' ';
    // Four is a minimum, not a limit: 0x2A becomes "002a" with zero padding, and longer values
    // keep their digits.
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), pad);
    return digits;
}

// The list comes by reference so that what is fetched here stays consumed for the next conversion.
std::string PrintfFormatter::convert(const Spec& spec, va_list& arguments, bool& padWithSpaces) {
    padWithSpaces = !spec.zeroPad;
    switch (spec.conversion) {
    case 'c':
        return std::string(1, static_cast<char>(va_arg(arguments, int)));
    case 'd': {
        const int32_t value = va_arg(arguments, int32_t);
        if (value >= 0) return decimal(static_cast<uint32_t>(value));
        // Negating as unsigned also covers the lowest value: -2147483648 has no positive int32_t
        // counterpart.
        return "-" + decimal(0u - static_cast<uint32_t>(value));
    }
    case 'u':
        return decimal(va_arg(arguments, uint32_t));
    case 'x':
    case 'o':
        return hexadecimal(va_arg(arguments, uint32_t));
    case 'e':
    case 'f':
    case 'g':
        return fixedPoint(va_arg(arguments, double), spec);
    case 'p': {
        const unsigned first = va_arg(arguments, unsigned);
        if (!spec.longForm) return hexWord(first, spec);
        const unsigned second = va_arg(arguments, unsigned);
        // The first argument is printed last: 0x10 followed by 0x20 gives "0020:0010" with zero
        // padding.
        return hexWord(second, spec) + ":" + hexWord(first, spec);
    }
    case 's': {
        // Texts are passed as full addresses: a flat address space has no
        // segment to borrow a high half from.
        padWithSpaces = true;
        const char* text = va_arg(arguments, const char*);
        if (!text) text = "(null)";
        // With a precision, no byte beyond it is read, so such a text needs no terminator within
        // that length.
        const size_t length = spec.hasPrecision ? strnlen(text, spec.precision) : strlen(text);
        return std::string(text, length);
    }
    default:
        // An unknown letter prints itself and takes no argument, which is also how "%%" yields one
        // percent sign.
        return std::string(1, spec.conversion);
    }
}

std::string PrintfFormatter::format(const char* format, va_list arguments) {
    std::string out;
    if (!format) return out;
    va_list walk;
    // convert needs a list it can take by reference and advance, while the caller's own stays
    // untouched.
    va_copy(walk, arguments);
    for (const char* at = format; *at;) {
        if (*at != '%') {
            out += *at++;
            continue;
        }
        Spec spec;
        at = parseSpec(at + 1, spec);
        if (spec.conversion == '\0') break;
        bool padWithSpaces = true;
        std::string field = convert(spec, walk, padWithSpaces);
        if (field.size() < spec.width) {
            const size_t padding = spec.width - field.size();
            if (spec.leftJustify) {
                field.append(padding, padWithSpaces ? ' ' : '0');
            } else {
                field.insert(0, padding, padWithSpaces ? ' ' : '0');
            }
        }
        appendWithLineEnds(out, field);
    }
    va_end(walk);
    return out;
}

}  // namespace brkvm

extern "C" {

// The buffer's size is not known here: it must hold the text and its terminator. With a null out,
// only the length is worked out, without the terminator.
int VMAPI lvsprintf(char* out, const char* format, va_list arguments) {
    const std::string text = brkvm::PrintfFormatter::format(format, arguments);
    if (out) memcpy(out, text.c_str(), text.size() + 1);
    return static_cast<int>(text.size());
}

int VMAPI lsprintf(char* out, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int length = lvsprintf(out, format, arguments);
    va_end(arguments);
    return length;
}

}  // extern "C"
