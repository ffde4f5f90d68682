#pragma once

#include "canvas_values/DictionaryT.h"

#include <boost/signals2/connection.hpp>

#include <functional>

namespace tolvo {
inline namespace version_1 {

// The keys of the locale dictionary; their values are texts.
extern const name_t key_locale_identifier;           // as "English_United States"
extern const name_t key_locale_decimal_point;        // one character
extern const name_t key_locale_thousands_separator;  // one character

using locale_callback_t = std::function<void(const dictionary_t&)>;

// Calls callback at once with the locale dictionary, then again each time the
// user's Windows locale changes, until the connection is dropped. The locale
// is checked once a second from the message loop of the thread that first
// asked for it.
boost::signals2::connection monitor_locale(const locale_callback_t& callback);

const dictionary_t& current_locale();

}  // namespace version_1
}  // namespace tolvo
