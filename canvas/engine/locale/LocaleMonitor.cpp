/*
 * Keeps a dictionary with the user's Windows locale and tells connected callbacks when it changes.
 * The first call of monitor_locale or current_locale creates a timer and reads the locale; from
 * then on each expiry runs refresh_locale, which compares identifiers, replaces the dictionary and
 * then fires the signal. The state lives in function-local statics shared by the whole process.
 */
#include "canvas_locale/LocaleMonitor.h"

#include "LocaleSource.h"
#include "WindowsLocaleText.h"
#include "canvas_locale/WindowlessTimerT.h"

#include <boost/signals2/signal.hpp>

#include <map>
#include <string>

namespace tolvo {
inline namespace version_1 {

const name_t key_locale_identifier("key_locale_identifier");
const name_t key_locale_decimal_point("key_locale_decimal_point");
const name_t key_locale_thousands_separator("key_locale_thousands_separator");

namespace {

dictionary_t& the_locale_dictionary() {
    static dictionary_t dictionary;
    return dictionary;
}

std::string& last_identifier() {
    static std::string identifier;
    return identifier;
}

std::map<std::string, std::string>& groupings() {
    static std::map<std::string, std::string> by_identifier;
    return by_identifier;
}

boost::signals2::signal<void(const dictionary_t&)>& locale_changed() {
    static boost::signals2::signal<void(const dictionary_t&)> signal;
    return signal;
}

// The first character of a separator: a standard number locale holds one.
std::string first_character(const std::string& text) { return text.substr(0, 1); }

// A failing refresh keeps the dictionary it had; the next expiry tries again.
periodical_t& locale_periodical() {
    static periodical_t periodical([] { refresh_locale(); });
    return periodical;
}

void start_locale_machinery() {
    static bool started = false;
    if (started) return;
    locale_periodical();
    refresh_locale();
    // Set last, so that when the first refresh throws, the next caller tries again; the timer is
    // not created twice.
    started = true;
}

}  // namespace

// Starts nothing: before the first successful refresh the dictionary is empty.
const dictionary_t& locale_dictionary() { return the_locale_dictionary(); }

locale_source_t& user_locale_source() noexcept {
    static locale_source_t source = ::GetUserDefaultLCID;
    return source;
}

// An identifier that was never read gets groups of three, as in 1,234,567.
std::string locale_grouping(const std::string& identifier) {
    auto found = groupings().find(identifier);
    return found == groupings().end() ? std::string(1, '\3') : found->second;
}

// The identifier is remembered only once everything for it was read, so that
// a locale that failed is read again at the next expiry.
void refresh_locale() {
    const LCID locale = user_locale_source()();
    const std::string identifier = windows_locale_text(locale, LOCALE_SENGLANGUAGE) + "_" +
                                   windows_locale_text(locale, LOCALE_SENGCOUNTRY);
    // Language and country alone decide whether the locale has changed.
    if (identifier == last_identifier()) return;
    const std::string decimal = first_character(windows_locale_text(locale, LOCALE_SDECIMAL));
    const std::string thousands = first_character(windows_locale_text(locale, LOCALE_STHOUSAND));
    groupings()[identifier] = numpunct_grouping(windows_locale_text(locale, LOCALE_SGROUPING));
    last_identifier() = identifier;

    dictionary_t dictionary;
    dictionary.insert(key_locale_identifier, any_regular_t(identifier));
    dictionary.insert(key_locale_decimal_point, any_regular_t(decimal));
    dictionary.insert(key_locale_thousands_separator, any_regular_t(thousands));
    // Replaced before the signal, so a callback that asks for the current locale already gets the
    // new one.
    the_locale_dictionary() = dictionary;
    locale_changed()(dictionary);
}

boost::signals2::connection monitor_locale(const locale_callback_t& callback) {
    // Started before connecting: otherwise the first refresh would reach the callback as well, and
    // it would be told twice.
    start_locale_machinery();
    callback(locale_dictionary());
    return locale_changed().connect(callback);
}

const dictionary_t& current_locale() {
    start_locale_machinery();
    return locale_dictionary();
}

}  // namespace version_1
}  // namespace tolvo
