#pragma once

#include "canvas_values/DictionaryT.h"

#include <boost/signals2/connection.hpp>

#include <string>

namespace tolvo {
inline namespace version_1 {

// Formats numbers after a format text in the user's locale, which it follows
// for as long as it lives. Every formatter shares the process's number locale.
class number_formatter_t {
public:
    explicit number_formatter_t(std::string format = std::string());

    const std::string& format() const noexcept { return format_; }
    void set_format(std::string format) { format_ = std::move(format); }
    std::string format(const any_regular_t& value) const;

    // Makes the dictionary's separators those of the process's number locale.
    static void set_locale(const dictionary_t& locale);

private:
    std::string format_;
    boost::signals2::scoped_connection locale_connection_;
};

// Writes a number with as many fractional digits as the format has characters
// after its first decimal point, and without thousands separators;
// "formatter_format_number error" for a value that is no number.
std::string formatter_format_number(const any_regular_t& value, const std::string& format);

}  // namespace version_1
}  // namespace tolvo
