/*
 * Fills the markers ^1 to ^7 of a string with the parameters given, building the result beside a
 * copy so that inserted text is not scanned again.
 */
#include "lintel/StringUtils.h"

#include <string>

void StringUtils::ReplaceStringParameters(TSString* target, const TSString* const* parameters,
                                          std::int32_t count) {
    if (!target) return;
    const std::wstring text(target->GrabTString(), static_cast<std::size_t>(target->UnitLength()));
    std::wstring result;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const wchar_t next = at + 1 < text.size() ? text[at + 1] : L'\0';
        const int number = next >= L'1' && next <= L'7' ? next - L'0' : 0;
        // A marker above count, or with a null parameter, is copied as written: with count 1, "^3"
        // stays.
        if (text[at] == L'^' && number && number <= count && parameters && parameters[number - 1]) {
            const TSString& parameter = *parameters[number - 1];
            result.append(parameter.GrabTString(), static_cast<std::size_t>(parameter.UnitLength()));
            ++at;
        } else {
            result.push_back(text[at]);
        }
    }
    target->SetTString(result.c_str());
}
