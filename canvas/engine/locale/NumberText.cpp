/*
 * A locale dictionary becomes a std::locale, and a double is then written through a stream imbued
 * with it. The stream inserts the thousands separators of that locale, and they are taken out
 * again afterwards. The format text gives only the count of fractional digits; its other
 * characters are never copied to the result.
 */
#include "NumberText.h"

#include "LocaleSource.h"
#include "canvas_locale/LocaleMonitor.h"

#include <iomanip>
#include <ios>
#include <sstream>

namespace tolvo {
inline namespace version_1 {

namespace {

// An absent key gives an empty text, which the callers treat as "no separator given".
std::string text_at(const dictionary_t& d, name_t key) {
    std::string text;
    auto found = d.find(key);
    if (found != d.end()) found->second.cast(text);
    return text;
}

// The standard library of this platform builds no locale by name, so the
// separators come from Windows through the dictionary.
class windows_numpunct : public std::numpunct<char> {
public:
    windows_numpunct(char decimal, char thousands, std::string grouping)
        : decimal_(decimal), thousands_(thousands), grouping_(std::move(grouping)) {}

protected:
    char do_decimal_point() const override { return decimal_; }
    char do_thousands_sep() const override { return thousands_; }
    std::string do_grouping() const override { return grouping_; }

private:
    char decimal_;
    char thousands_;
    std::string grouping_;
};

}  // namespace

// The new locale owns the facet and deletes it with its last copy. The facet replaces the classic
// one because it inherits the id of std::numpunct<char>. Without a thousands separator the
// grouping stays empty, so the stream inserts none.
std::locale number_locale_of(const dictionary_t& locale) {
    const std::string identifier = text_at(locale, key_locale_identifier);
    const std::string decimal = text_at(locale, key_locale_decimal_point);
    const std::string thousands = text_at(locale, key_locale_thousands_separator);
    return std::locale(std::locale::classic(),
                       new windows_numpunct(decimal.empty() ? '.' : decimal[0],
                                            thousands.empty() ? ',' : thousands[0],
                                            thousands.empty() ? std::string() : locale_grouping(identifier)));
}

std::string format_number_text(const any_regular_t& value, const std::string& format,
                               const dictionary_t& locale, const std::locale& numbers) {
    // Only a value that holds exactly a double passes; an integer or a text gives the error text.
    if (!value.is_type<double>()) return "formatter_format_number error";
    const std::string decimal = text_at(locale, key_locale_decimal_point);
    const std::string thousands = text_at(locale, key_locale_thousands_separator);

    std::ostringstream out;
    out.imbue(numbers);
    out << std::fixed;
    // An empty decimal point is found at the start of any format, even an
    // empty one, which then has no characters after it.
    const std::size_t point = format.find(decimal);
    // With "." and "0.00" the point is at 1, so the precision is 4 - 1 - 1 = 2. A format without
    // the point keeps 0 and the number is rounded to a whole one.
    std::size_t precision = 0;
    if (point == std::string::npos)
        out.unsetf(std::ios::showpoint);
    else if (point < format.size())
        precision = format.size() - point - 1;
    out << std::setprecision(static_cast<int>(precision)) << value.cast<double>();

    std::string text = out.str();
    if (thousands.empty()) return text;
    // The search goes on from the place of the erasure, since the rest of the text has moved
    // there.
    for (std::size_t at = text.find(thousands); at != std::string::npos; at = text.find(thousands, at))
        text.erase(at, thousands.size());
    return text;
}

}  // namespace version_1
}  // namespace tolvo
