/*
 * Doubles ampersands for menus, where a single one marks the access key, and folds the pairs back.
 */
#include "canvas_utility/MenuText.h"

namespace zelui::utility {

std::u16string EscapeMenuText(const std::u16string& text) {
    std::u16string escaped;
    escaped.reserve(text.size());
    for (char16_t c : text) {
        escaped.push_back(c);
        if (c == u'&') escaped.push_back(u'&');
    }
    return escaped;
}

std::u16string UnescapeMenuText(const std::u16string& text) {
    std::u16string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        plain.push_back(text[i]);
        // Steps over the second of a pair, so "A&&B" gives "A&B".
        if (text[i] == u'&') ++i;
    }
    return plain;
}

}  // namespace zelui::utility
