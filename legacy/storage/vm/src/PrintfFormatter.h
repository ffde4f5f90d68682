#pragma once

#include <stdarg.h>

#include <string>

namespace brkvm {

// The library's own printf dialect: numbers are 32-bit, every floating
// conversion is fixed-point with cut digits, "p" prints 16-bit halves, and line
// feeds inside converted fields become carriage return and line feed.
class PrintfFormatter {
public:
    static std::string format(const char* format, va_list arguments);

private:
    struct Spec {
        bool leftJustify = false;
        bool zeroPad = false;
        unsigned width = 0;
        bool hasPrecision = false;
        unsigned precision = 0;
        bool longForm = false;
        char conversion = '\0';
    };

    static const char* parseSpec(const char* at, Spec& spec);
    static std::string convert(const Spec& spec, va_list& arguments, bool& padWithSpaces);
    static std::string fixedPoint(double value, const Spec& spec);
    static std::string hexWord(unsigned value, const Spec& spec);
};

}  // namespace brkvm
