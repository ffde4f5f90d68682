#pragma once

#include "CommandRegistry.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace brivane {

// Every command ends with one of these.
enum ExitStatus : int {
    kDone = 0,         // the work was done
    kFailed = 1,       // the work was tried and failed
    kWrongUsage = 2,   // the command line was wrong; nothing was tried
};

// "brivane <command>: <problem>", then the command's usage, on standard error;
// answers kWrongUsage.
int usageError(const CommandContext& context, const std::string& problem);

// The one wording for a file that cannot be read or written: the path and the
// system's reason.
std::string cannotRead(const std::filesystem::path& path, const std::string& reason);
std::string cannotWrite(const std::filesystem::path& path, const std::string& reason);
// The system's text for an error code of the platform or of the C library.
std::string systemReason(unsigned long lastError);
std::string systemReason(const std::error_code& error);

// "brivane <command>: <problem>" on standard error; answers kFailed.
int failure(const CommandContext& context, const std::string& problem);

// A number given on the command line, taken whole or not at all: no sign
// where the type has none, no trailing text, nothing out of the type's range.
// With `prefixedHex`, "0x..." is read in base 16.
template <class Number>
std::optional<Number> wholeNumber(const std::string& text, bool prefixedHex = false) {
    std::string_view digits = text;
    int base = 10;
    if (prefixedHex && digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits.remove_prefix(2);
        base = 16;
    }
    if (digits.empty() || digits.front() == '+') return std::nullopt;
    Number value{};
    const char* end = digits.data() + digits.size();
    const auto [at, error] = std::from_chars(digits.data(), end, value, base);
    if (error != std::errc() || at != end) return std::nullopt;
    return value;
}

// The value after an option, or nothing with "<option> needs a value" said as
// a usage error; `at` moves onto the value.
std::optional<std::string> optionValue(const CommandContext& context, std::size_t& at, int& status);

}  // namespace brivane
