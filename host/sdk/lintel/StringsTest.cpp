// The host's strings: translation through the plug-ins' tables and locales,
// parameters, numbers, encodings, comparison and white space.
#include "ServicesContract.h"
#include "harness/HostSession.h"
#include "lintel/IInterfaceFonts.h"
#include "lintel/ISession.h"
#include "lintel/InterfacePtr.h"
#include "lintel/StringUtils.h"
#include "lintel/inspect/DrawingControl.h"
#include "support/TempDir.h"
#include "support/TestDepth.h"
#include "testing/ResourceBytes.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <random>

namespace {

using harness::HostSession;

std::wstring text(const TSString& value) { return ToWide(value); }

std::wstring translate(const char* key) { return text(Translated(key)); }

// Both plug-ins are loaded so that keys can be looked up across the two tables.
std::vector<std::filesystem::path> samples() {
    return {HostSession::plugin(L"SampleShell.dll"), HostSession::plugin(L"ServicesSample.dll")};
}

TEST(Translation, KeysTranslateByLocaleWithFallbackToTheDefaultTableThenToThemselves) {
    struct Case {
        harness::Locale locale;
        const char* key;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {harness::kEnglish, "ServicesOnlyInEnglish", L"Only in English"},
        {harness::kEnglish, "SampleName", L"Sample"},  // the other plug-in's table joins the dictionary
        {harness::kEnglish, "NoSuchKey", L"NoSuchKey"},
        {harness::kGerman, "ServicesGreeting", L"Hallo, ^1! Sie haben ^2 neue ^3."},
        {harness::kGerman, "ServicesOnlyInEnglish", L"Only in English"},  // missing in German
        {harness::kGerman, "NoSuchKey", L"NoSuchKey"},
        {{0x01FE, 9}, "ServicesGreeting", L"Hello, ^1! You have ^2 new ^3."},  // no table: the default
        // A key with a default shows the key's translation, else its default.
        {harness::kEnglish, "$$$/SampleShell/Greeting=Hi", L"Hello from the sample"},
        {harness::kGerman, "$$$/SampleShell/Greeting=Hi", L"Hello from the sample"},
        {harness::kEnglish, "$$$/SampleShell/Missing=Count: 2 = two", L"Count: 2 = two"},
        {harness::kEnglish, "$$$/SampleShell/Missing=", L""},
        {harness::kEnglish, "NoSuchKey=Text", L"NoSuchKey=Text"},  // a plain text with "=" is no key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " in language " + std::to_string(c.locale.language));
        // The locale is handed over when the host starts, so every case runs a session of its own
        // and stops it before the next begins.
        HostSession session(samples(), c.locale);
        EXPECT_EQ(translate(c.key), c.expected);
        EXPECT_EQ(session.Stop(), "");
    }
}

TEST(Translation, AStringTranslatesOnceAndAnUntranslatableOneStaysAsWritten) {
    HostSession session(samples());
    {
        TSString key = TSString::FromUTF8("ServicesOnlyInEnglish");
        key.SetTranslatable(kFalse);
        // With the flag off, Translate returns before it asks the host, although the key has a
        // translation in the loaded table.
        key.Translate();
        EXPECT_EQ(text(key), L"ServicesOnlyInEnglish");

        // Once translated, a text that happens to be a key is not translated again.
        TSString chained = TSString::FromUTF8("SampleName");
        chained.Translate();
        EXPECT_EQ(chained.IsTranslatable(), kFalse);
        // SetTString replaces the units only and leaves the flag cleared by the first Translate,
        // so the second call does nothing even though the new text is a key.
        chained.SetTString(L"ServicesOnlyInEnglish");
        chained.Translate();
        EXPECT_EQ(text(chained), L"ServicesOnlyInEnglish");
    }  // strings are Mortar blocks: they go before the host's leak check
    EXPECT_EQ(session.Stop(), "");
}

// No session is alive here, so there is no current host to ask and the key comes back unchanged.
TEST(Translation, WithoutAHostAKeyStaysItself) { EXPECT_EQ(translate("SampleName"), L"SampleName"); }

TEST(Translation, InvalidUtf8InAStringTableBecomesReplacementCharactersNotACutText) {
    testing_support::TempDir folder;
    const auto copy = folder / L"ServicesSample.dll";
    // The resource is patched in a temporary copy, which leaves the built plug-in as it is for the
    // other tests.
    std::filesystem::copy_file(HostSession::plugin(L"ServicesSample.dll"), copy);
    lintel_testing::ResourceBytes table;
    // The literal is split after the escapes because a hex escape takes in all hex digits that
    // follow: "\xFFcd" would be read as one number.
    table.u32(1).u32(312).u32(1).string("Broken").string("ab\xFF"
                                                         "cd\xC0\xAF"
                                                         "ef\xE2\x82");
    // FALSE keeps the resources already in the copy, so the plug-in can still be loaded with just
    // this table put in.
    HANDLE update = BeginUpdateResourceW(copy.c_str(), FALSE);
    ASSERT_NE(update, nullptr);
    ASSERT_TRUE(UpdateResourceW(
        update, MAKEINTRESOURCEW(504), MAKEINTRESOURCEW(services_sample::kEnglishTableID), 0,
        const_cast<std::uint8_t*>(table.bytes().data()), static_cast<DWORD>(table.bytes().size())));
    // FALSE here means that the update is written, not discarded. It must be finished before the
    // session loads the copy.
    ASSERT_TRUE(EndUpdateResourceW(update, FALSE));

    HostSession session({copy});
    // Each bad byte gives one replacement: one for FF, two for C0 AF, two for the unfinished E2
    // 82. The letters between them survive.
    EXPECT_EQ(translate("Broken"), L"ab\uFFFD"
                                   L"cd\uFFFD\uFFFD"
                                   L"ef\uFFFD\uFFFD");
    EXPECT_EQ(session.Stop(), "");
}

TEST(Translation, OnAClashTheFirstLoadedPlugInWinsAndTheHostSaysSo) {
    testing_support::TempDir folder;
    const auto copy = folder / L"SampleShell.dll";
    std::filesystem::copy_file(HostSession::plugin(L"SampleShell.dll"), copy);
    lintel_testing::ResourceBytes table;
    table.u32(1).u32(312).u32(1).string("ServicesOnlyInEnglish").string("Mine");
    HANDLE update = BeginUpdateResourceW(copy.c_str(), FALSE);
    ASSERT_NE(update, nullptr);
    ASSERT_TRUE(UpdateResourceW(update, MAKEINTRESOURCEW(504), MAKEINTRESOURCEW(1001), 0,
                                const_cast<std::uint8_t*>(table.bytes().data()),
                                static_cast<DWORD>(table.bytes().size())));
    ASSERT_TRUE(EndUpdateResourceW(update, FALSE));

    // The order of the list decides the outcome: ServicesSample.dll comes first, so its text stays
    // and "Mine" from the patched copy is refused.
    HostSession session({HostSession::plugin(L"ServicesSample.dll"), copy});
    EXPECT_EQ(translate("ServicesOnlyInEnglish"), L"Only in English");
    const auto log = session.Log();
    // The message names the plug-in that lost first and the one that keeps the key second.
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "string \"ServicesOnlyInEnglish\" of SampleShell.dll is already translated by "
                        "ServicesSample.dll"),
              log.end());
    EXPECT_EQ(session.Stop(), "");
}

// The session's interface fonts by identifier, and texts measured, shortened
// and shown in the font given.
void checkInterfaceFonts() {
    // These checks sit in a function of their own so that the interface pointers and strings are
    // released on return, before the test stops the session and its leak check runs.
    const InterfacePtr<IInterfaceFonts> fonts(GetExecutionContextSession(), IInterfaceFonts::kDefaultIID);
    ASSERT_TRUE(fonts);
    const struct {
        std::int32_t id;
        double size;
    } known[] = {{kInterfacePanelFont, 8}, {kInterfaceSmallFont, 7}, {kInterfaceLargeFont, 10}};
    for (const auto& font : known) {
        const InterfaceFontSpec* spec = fonts->GetFont(font.id);
        ASSERT_TRUE(spec) << font.id;
        EXPECT_STREQ(spec->family, "Tahoma") << font.id;
        EXPECT_EQ(spec->size, font.size) << font.id;
    }
    // Identifiers outside the known ones give a null pointer, not a default font.
    EXPECT_EQ(fonts->GetFont(0), nullptr);
    EXPECT_EQ(fonts->GetFont(99), nullptr);

    // Both pointers can be dereferenced because the loop above has already asserted that these
    // identifiers give a font.
    const InterfaceFontSpec& small = *fonts->GetFont(kInterfaceSmallFont);
    const InterfaceFontSpec& large = *fonts->GetFont(kInterfaceLargeFont);
    const TSString name(L"Rollover state");
    const double smallWidth = StringUtils::TSStringWidth(name, small);
    EXPECT_LT(smallWidth, StringUtils::TSStringWidth(name, large));
    // The overload without a font measures in the panel font, so the constant in the drawing code
    // and the session's panel entry have to agree.
    EXPECT_EQ(StringUtils::TSStringWidth(name),
              StringUtils::TSStringWidth(name, *fonts->GetFont(kInterfacePanelFont)));
    // Room for the text in the small font is too little in the large one.
    EXPECT_EQ(text(StringUtils::TSEllipsizeString(name, smallWidth, small)), L"Rollover state");
    const std::wstring cut = text(StringUtils::TSEllipsizeString(name, smallWidth, large));
    // Asserted, not expected, because back() on an empty string is undefined.
    ASSERT_FALSE(cut.empty());
    EXPECT_EQ(cut.back(), L'\u2026');

    const InterfacePtr<IGraphicsPort> bitmap(LintelNewBitmapPort(100, 20));
    const InterfacePtr<IGraphicsPort> port(LintelNewRecordingPort(bitmap.get()));
    StringUtils::TSDrawString(port.get(), name, 0, 12, large);
    StringUtils::TSDrawString(port.get(), name, 0, 12);
    // The first call passes no buffer and only asks for the length; one more char is added for a
    // terminator, and the second call fills the string.
    std::string log(static_cast<std::size_t>(LintelRecordingPortLog(port.get(), nullptr, 0)) + 1, '\0');
    LintelRecordingPortLog(port.get(), log.data(), static_cast<std::int32_t>(log.size()));
    // The line break is part of the search so that the size is matched to its end: "Tahoma 8"
    // alone would also be found in a line with size 80.
    const auto largeAt = log.find("selectfont Tahoma 10\n"), panelAt = log.find("selectfont Tahoma 8\n");
    EXPECT_NE(largeAt, std::string::npos) << log;
    EXPECT_NE(panelAt, std::string::npos) << log;
    // The large font was drawn with first, so its selection must stand earlier in the log. This
    // also shows that the call without a font selects the panel font anew.
    EXPECT_LT(largeAt, panelAt);
}

TEST(InterfaceFonts, TheSessionNamesItsFontsAndTextsAreMeasuredAndShownInTheOneGiven) {
    HostSession session(samples());
    checkInterfaceFonts();
    EXPECT_EQ(session.Stop(), "");
}

TEST(StringParameters, CaretMarkersOneToSevenAreReplacedInOnePass) {
    struct Case {
        const wchar_t* pattern;
        std::vector<const wchar_t*> parameters;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"Hello, ^1! You have ^2 new ^3.", {L"Ann", L"3", L"mails"}, L"Hello, Ann! You have 3 new mails."},
        {L"^2^1^2", {L"a", L"b"}, L"bab"},
        {L"^1 ^2 ^3 ^4 ^5 ^6 ^7", {L"1", L"2", L"3", L"4", L"5", L"6", L"7"}, L"1 2 3 4 5 6 7"},
        {L"^1 and ^3", {L"one"}, L"one and ^3"},  // no text for ^3
        {L"^0 ^8 ^a ^", {L"x"}, L"^0 ^8 ^a ^"},   // not markers
        {L"^^1", {L"x"}, L"^x"},                  // the caret before the marker stays
        {L"^1 ^2", {L"^2", L"b"}, L"^2 b"},       // a replacement is not searched again
        {L"", {L"x"}, L""},
    };
    for (const Case& c : cases) {
        // A failure is labelled with the length of the pattern, not with its text.
        SCOPED_TRACE(std::wstring(c.pattern).size());
        TSString target(c.pattern);
        std::vector<TSString> values;
        // All values are stored before any address is taken: a vector that grows moves its
        // elements, and pointers collected in the same loop would dangle.
        for (const wchar_t* parameter : c.parameters) values.emplace_back(parameter);
        std::vector<const TSString*> pointers;
        for (const auto& value : values) pointers.push_back(&value);
        StringUtils::ReplaceStringParameters(&target, pointers.data(),
                                             static_cast<std::int32_t>(pointers.size()));
        EXPECT_EQ(text(target), c.expected);
    }
    TSString greeting(L"^1 has ^2");
    // This overload takes the parameters directly, without an array of pointers.
    StringUtils::ReplaceStringParameters(&greeting, TSString(L"Bo"), TSString(L"two"));
    EXPECT_EQ(text(greeting), L"Bo has two");
}

TEST(StringNumbers, IntegersInDecimalRealsInTheShortestFormThatReadsBack) {
    // The edge values are a negative zero, which keeps its sign, a number large enough for an
    // exponent, and 5e-324, the smallest positive double.
    const std::pair<double, const wchar_t*> reals[] = {
        {0.1, L"0.1"},    {100.0, L"100"}, {-2.5, L"-2.5"},     {1.0 / 3, L"0.3333333333333333"},
        {1e21, L"1e+21"}, {-0.0, L"-0"},   {5e-324, L"5e-324"},
    };
    for (const auto& [value, expected] : reals) {
        // The prefix shows that AppendNumber adds to the text and does not replace it.
        TSString number(L"x=");
        number.AppendNumber(value);
        EXPECT_EQ(text(number), std::wstring(L"x=") + expected);
    }
    // The smallest value is written as a subtraction because 2147483648 does not fit a 32-bit int,
    // so the negated literal would have a wider type or an unsigned one.
    const std::pair<std::int32_t, const wchar_t*> integers[] = {
        {0, L"0"}, {42, L"42"}, {-2147483647 - 1, L"-2147483648"}};
    for (const auto& [value, expected] : integers) {
        TSString number;
        number.AppendNumber(value);
        EXPECT_EQ(text(number), expected);
    }
    // The fixed seed gives the same sequence in every run, so a failure can be repeated.
    std::mt19937_64 random(7);
    const int kReals = testing_support::testDepth(2000, 20000);
    for (int i = 0; i < kReals; ++i) {
        double value;
        const std::uint64_t bits = random();
        // Random bits taken as a double spread over the whole range of exponents, which random
        // numbers from an interval would not.
        std::memcpy(&value, &bits, sizeof value);
        // An exponent with all bits set means infinity or NaN, about one draw in 2048, and these
        // have no digits to read back.
        if (!std::isfinite(value)) continue;
        TSString number;
        number.AppendNumber(value);
        // Read back exactly: the platform's wcstod rounds some 16- and 17-digit
        // forms to a neighbour (6.284296195271325e+218 among them).
        const std::string written = ToUTF8(number);
        double read = 0;
        std::from_chars(written.data(), written.data() + written.size(), read);
        EXPECT_EQ(read, value) << written;
    }
}

TEST(StringEncodings, Utf8AndCodePageFormsRoundTripAndBadBytesBecomeReplacements) {
    const std::string utf8 = "Gr\xC3\xBC\xC3\x9F"
                             "e \xF0\x9F\x98\x80";  // an accented word and a non-BMP character
    const TSString fromUtf8 = TSString::FromUTF8(utf8.c_str());
    // The last character is a surrogate pair in UTF-16, D83D DE00, and the next check needs the
    // encoder to join the two units into four bytes again.
    EXPECT_EQ(text(fromUtf8), L"Gr\u00FC\u00DFe \U0001F600");
    EXPECT_EQ(ToUTF8(fromUtf8), utf8);

    char small[3] = {};
    // The text takes 12 bytes and the buffer holds 3: the result is 12, so a caller can tell that
    // the copy was cut.
    EXPECT_EQ(fromUtf8.GetUTF8(small, 3), static_cast<std::int32_t>(utf8.size()));  // the whole length
    // The cut is made by bytes and falls inside the two-byte character after "Gr". No terminator
    // is written, hence the explicit length.
    EXPECT_EQ(std::string(small, 3), "Gr\xC3");

    // 80 is a continuation byte with nothing before it. ED A0 80 would encode the surrogate D800,
    // which UTF-8 forbids, so its three bytes become three replacements.
    EXPECT_EQ(text(TSString::FromUTF8("a\x80"
                                      "b\xED\xA0\x80")),
              L"a\uFFFD"
              L"b\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(text(TSString::FromUTF8("abc", 2)), L"ab");

    // In code page 1252 the byte E9 is the accented e and 80 is the euro sign, whose code point
    // U+20AC differs from its byte.
    const TSString fromLatin = TSString::FromCodePage(1252, "caf\xE9 \x80");
    EXPECT_EQ(text(fromLatin), L"caf\u00E9 \u20AC");
    char latin[8] = {};
    // Six characters give six bytes; the assertion guards the next line, which reads that many
    // from the buffer.
    ASSERT_EQ(fromLatin.GetCodePage(1252, latin, 8), 6);
    EXPECT_EQ(std::string(latin, 6), "caf\xE9 \x80");
}

TEST(StringCompare, OrdersByUnitsAndIgnoresCaseOnRequest) {
    EXPECT_EQ(TSString(L"abc").Compare(TSString(L"abd")), -1);
    EXPECT_EQ(TSString(L"abd").Compare(TSString(L"abc")), 1);
    // When one text is the beginning of the other, the shorter one comes first.
    EXPECT_EQ(TSString(L"ab").Compare(TSString(L"abc")), -1);
    // Ignoring case must also work beyond ASCII, here for the capital and small A with diaeresis.
    EXPECT_EQ(TSString(L"\u00C4rger").Compare(TSString(L"\u00E4RGER"), kFalse), 0);
    EXPECT_NE(TSString(L"Abc").Compare(TSString(L"abc")), 0);
    EXPECT_TRUE(TSString(L"x") == TSString(L"x"));
    // The translatable flag is not part of the text.
    TSString literal(L"x");
    literal.SetTranslatable(kFalse);
    EXPECT_TRUE(literal == TSString(L"x"));
}

TEST(StringWhiteSpace, StripsBothEndsOfAnyUnicodeSpace) {
    // The second case mixes an ideographic space, a no-break space and an em space; the first
    // shows that a space between words stays.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {{L" \t a b \r\n", L"a b"},
                                                               {L"\u3000\u00A0word\u2003", L"word"},
                                                               {L"   ", L""},
                                                               {L"", L""},
                                                               {L"x", L"x"}};
    for (const auto& [input, expected] : cases) {
        TSString value(input);
        // An empty expected text means that the input had nothing but white space, and the empty
        // input counts as such too.
        EXPECT_EQ(value.IsWhiteSpace(), *expected ? kFalse : kTrue);
        value.StripWhiteSpace();
        EXPECT_EQ(text(value), expected);
    }
}

}  // namespace
