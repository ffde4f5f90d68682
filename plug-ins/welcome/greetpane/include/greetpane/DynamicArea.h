#pragma once

// What the welcome screen's animation area plays: the start-page service's
// movie when online, else the movie installed with the host, else a blank
// movie over the fallback picture.
#include <array>
#include <optional>
#include <string>

namespace greetpane {

// Fills a template's parameters ^1 to ^9 with the given texts (missing ones
// empty). The inserted texts are not scanned again, so a parameter holding
// "^2" stays as it is; a '^' before anything but a digit 1 to 9 stays too.
std::wstring fillParameters(const std::wstring& text, const std::array<std::wstring, 7>& parameters);

// The host's full locale text ("enUS") with "_" after its second character.
std::wstring localeWithUnderscore(const std::wstring& fullLocale);

struct DynamicAreaTexts {
    std::wstring urlTemplate;   // kTSWDynamicAreaGoURLKey
    std::wstring startPageId;   // kTSWDynamicStartPageIDKey
    std::wstring productId;     // kTSWDynamicProductIDKey
    std::wstring platform;      // kTSWDynamicPlatformWin
    std::wstring productStatus; // kTSWDynamicProductStatusFull
};

std::wstring buildDynamicAreaUrl(const DynamicAreaTexts& texts, const std::wstring& fullLocale);

inline constexpr int kFallbackPictureId = 1067;

struct DynamicAreaChoice {
    std::wstring movie;
    bool movieFlag = false;
    // The fallback picture is set after the blank movie.
    bool fallbackPicture = false;
};

DynamicAreaChoice chooseDynamicArea(bool online, const std::wstring& url, const std::optional<std::wstring>& localShim);

}  // namespace greetpane
