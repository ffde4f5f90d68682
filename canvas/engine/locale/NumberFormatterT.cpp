/*
 * Numbers are written from two pieces of shared state: the dictionary of the last refresh and one
 * process-wide std::locale, which each new formatter renews through its connection.
 */
#include "canvas_locale/NumberFormatterT.h"

#include "LocaleSource.h"
#include "NumberText.h"
#include "canvas_locale/LocaleMonitor.h"

#include <locale>
#include <utility>

namespace tolvo {
inline namespace version_1 {

namespace {

// A copy of the global locale until a formatter is told the user's.
std::locale& number_locale() {
    static std::locale numbers;
    return numbers;
}

}  // namespace

number_formatter_t::number_formatter_t(std::string format)
    : format_(std::move(format)), locale_connection_(monitor_locale(&number_formatter_t::set_locale)) {}

std::string number_formatter_t::format(const any_regular_t& value) const {
    return formatter_format_number(value, format_);
}

// Being static, the callback holds no formatter pointer. Assignment replaces the shared locale, so
// other formatters see the new separators at their next call.
void number_formatter_t::set_locale(const dictionary_t& locale) {
    number_locale() = number_locale_of(locale);
}

std::string formatter_format_number(const any_regular_t& value, const std::string& format) {
    return format_number_text(value, format, locale_dictionary(), number_locale());
}

}  // namespace version_1
}  // namespace tolvo
