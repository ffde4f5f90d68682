#include "LiteralText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace tolvo {
inline namespace version_1 {

namespace {

// Letters and digits of the "C" locale, as the tokenizer classifies them.
bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Identifiers the tokenizer reads as its own keywords.
bool is_keyword(std::string_view name) { return name == "empty" || name == "true" || name == "false"; }

bool is_identifier(std::string_view name) {
    if (name.empty() || !(is_alpha(name[0]) || name[0] == '_')) return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return is_alpha(c) || is_digit(c) || c == '_'; });
}

// The number the tokenizer reads from the text, bit for bit the value.
bool reads_back_as(std::string_view text, double value) {
    double read = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), read, std::chars_format::fixed);
    return error == std::errc() && end == text.data() + text.size() &&
           std::bit_cast<std::uint64_t>(read) == std::bit_cast<std::uint64_t>(value);
}

}  // namespace

std::string quoted_text(std::string_view text) {
    std::string literal;
    do {
        // Each segment takes the quote kind the rest does not hold, or else the
        // one that does not open it, and runs up to that quote's first use.
        const bool has_single = text.find('\'') != std::string_view::npos;
        const bool has_double = text.find('"') != std::string_view::npos;
        const char quote = !has_single ? '\'' : !has_double ? '"' : text[0] == '\'' ? '"' : '\'';
        const std::size_t end = std::min(text.find(quote), text.size());
        literal += quote;
        literal.append(text.substr(0, end));
        literal += quote;
        text.remove_prefix(end);
    } while (!text.empty());
    return literal;
}

std::string name_literal(std::string_view name) {
    if (is_identifier(name) && !is_keyword(name)) return std::string(name);
    return quoted_text(name);
}

std::string number_literal(double value) {
    if (std::isnan(value)) return "0/0";
    if (std::isinf(value)) return value < 0 ? "-1/0" : "1/0";
    if (value == 0 && std::signbit(value)) return "-0";
    // The largest double has 309 digits before the point; the smallest has 324
    // after it.
    std::array<char, 400> text;
    const auto sixteen =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 16);
    const std::string_view fixed(text.data(), static_cast<std::size_t>(sixteen.ptr - text.data()));
    if (reads_back_as(fixed, value)) return std::string(fixed);
    const auto shortest =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    return std::string(text.data(), shortest.ptr);
}

}  // namespace version_1
}  // namespace tolvo
