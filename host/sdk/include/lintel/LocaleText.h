#pragma once

// The host's text of a user-interface locale (as Product::GetLocale answers
// it: the feature set high, the language low): the language and the country
// as help files and web services name them, "enUS", "frFR", "deDE". A
// language the host has no text for reads as English, the host's own.
#include "lintel/TSString.h"

#include <cstdint>

inline TSString LocaleToText(std::uint32_t locale) {
    constexpr std::uint32_t kFrench = 3, kGerman = 7;
    const wchar_t* text = L"enUS";
    switch (locale & 0xFFFF) {
    case kFrench:
        text = L"frFR";
        break;
    case kGerman:
        text = L"deDE";
        break;
    default:
        break;
    }
    TSString answer(text);
    answer.SetTranslatable(kFalse);
    return answer;
}
