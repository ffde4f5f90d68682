/*
 * Checks what the welcome screen's dynamic area shows: the address built from template texts and a
 * locale, and the choice between that address, a local movie and a fallback picture. Two tests
 * reach outside: one has Python parse the address, the other asks Windows for the connection
 * state. The others compare fixed values.
 */
#include "greetpane/DynamicArea.h"
#include "greetpane/HelpPage.h"
#include "greetpane/Online.h"
#include "lintel/LocaleText.h"

#include "support/Python.h"
#include "support/ShellQuote.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <wininet.h>

namespace greetpane {
namespace {

// After the template come the values for ^1, ^2, ^3 and ^6. The locale for ^4 and the version for
// ^5 are filled in by the builder, which makes lang=en_US and ver=6.0 out of enUS.
const DynamicAreaTexts kTexts{L"https://start.brivane.example/go/^1?prod=^2&plat=^3&lang=^4&ver=^5&stat=^6",
                              L"startpageid", L"bv", L"win", L"full"};

TEST(DynamicAreaUrl, CarriesTheLocaleWithItsUnderscore) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"enUS", L"/go/startpageid?prod=bv&plat=win&lang=en_US&ver=6.0&stat=full"},
        {L"frFR", L"/go/startpageid?prod=bv&plat=win&lang=fr_FR&ver=6.0&stat=full"},
    };
    for (const auto& [locale, tail] : cases) {
        const auto url = buildDynamicAreaUrl(kTexts, locale);
        EXPECT_EQ(url, std::wstring(L"https://start.brivane.example") + tail) << toUtf8(locale);
    }
}

// The host's locale texts the address and the help client are given.
TEST(DynamicAreaUrl, TheHostNamesEachInterfaceLocale) {
    const std::pair<std::uint32_t, const wchar_t*> cases[] = {
        {0x01FE0001, L"enUS"}, {0x01FE0003, L"frFR"}, {0x01FE0007, L"deDE"}, {0x01FE0009, L"enUS"}, {0, L"enUS"}};
    for (const auto& [locale, text] : cases) {
        const TSString answer = LocaleToText(locale);
        EXPECT_EQ(std::wstring(answer.GrabTString()), text) << locale;
        // The text goes into an address as it is, so it must not be marked for translation.
        EXPECT_FALSE(answer.IsTranslatable()) << locale;
    }
}

TEST(DynamicAreaUrl, PythonReadsTheQueryUnderFrench) {
    const auto url = toUtf8(buildDynamicAreaUrl(kTexts, L"frFR"));
    // With strict_parsing a malformed field raises an error, which shows as a nonzero exit code.
    // The pairs are sorted, so their order in the address does not matter.
    const auto result = testing_support::runPython(
        "import sys, urllib.parse\n"
        "u = urllib.parse.urlsplit(sys.argv[1])\n"
        "q = urllib.parse.parse_qs(u.query, strict_parsing=True)\n"
        "print(u.scheme, u.path, sorted((k, v[0]) for k, v in q.items()))\n",
        {testing_support::shellQuoted(url)});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output,
              "https /go/startpageid [('lang', 'fr_FR'), ('plat', 'win'), ('prod', 'bv'), ('stat', 'full'), "
              "('ver', '6.0')]\n");
}

TEST(DynamicAreaUrl, ParametersAreFilledOnce) {
    const std::array<std::wstring, 7> parameters{L"^2", L"b", L"", L"", L"", L"", L""};
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"^1-^2", L"^2-b"},       // an inserted "^2" is not filled again
        {L"^0^a^", L"^0^a^"},      // no parameter number: kept
        {L"^8^9x", L"x"},          // numbers beyond the seven given: empty
        {L"", L""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(fillParameters(text, parameters), expected) << toUtf8(text);
    // Too short to hold a language and a country, so it comes back unchanged.
    EXPECT_EQ(localeWithUnderscore(L"e"), L"e");
    EXPECT_EQ(localeWithUnderscore(L"deDE"), L"de_DE");
}

TEST(DynamicAreaChoiceTable, FollowsConnectionAndShim) {
    struct Case {
        bool online;
        std::optional<std::wstring> shim;
        DynamicAreaChoice expected;
    };
    const std::wstring url = L"https://start.brivane.example/go/startpageid";
    const std::wstring shim = L"C:\\Presets\\StartPage\\defaultdynswf.swf";
    // A connection wins over the local movie. With neither, the movie is a single space and its
    // flag is off, leaving the fallback picture.
    const Case cases[] = {
        {true, std::nullopt, {url, true, false}},
        {true, shim, {url, true, false}},
        {false, shim, {shim, true, false}},
        {false, std::nullopt, {L" ", false, true}},
    };
    for (const auto& c : cases) {
        const auto choice = chooseDynamicArea(c.online, url, c.shim);
        EXPECT_EQ(choice.movie, c.expected.movie);
        EXPECT_EQ(choice.movieFlag, c.expected.movieFlag);
        EXPECT_EQ(choice.fallbackPicture, c.expected.fallbackPicture);
    }
}

TEST(DynamicAreaChoiceTable, FollowsTheMachinesRealAnswer) {
    const auto url = buildDynamicAreaUrl(kTexts, L"enUS");
    DWORD flags = 0;
    // Asked of the machine itself, so the test holds with or without a network.
    const bool connected = InternetGetConnectedState(&flags, 0) != FALSE;
    EXPECT_EQ(isOnline(url), connected);
    // Without a local movie the picture must be the exact opposite of being connected.
    const auto choice = chooseDynamicArea(isOnline(url), url, std::nullopt);
    EXPECT_EQ(choice.fallbackPicture, !connected);
}

}  // namespace
}  // namespace greetpane
