/*
 * Checks evaluate_arithmetic against tables of typed text and expected values, then against text
 * that is nested too deep, very long or random. The table tests state how operators, parentheses
 * and exponents bind. The later ones mark out which depth still evaluates and which gives 0, and
 * run parse_number on the same random text, where getting through without a crash is the main
 * result.
 */
#include "canvas_core/NumberText.h"
#include "support/TestDepth.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace zelcore;

TEST(Arithmetic, EvaluatesWhatUsersType) {
    // Operators of equal rank group from the left: 10-3-2 is (10-3)-2 = 5, where grouping from the
    // right would give 9. An unclosed parenthesis makes the whole result 0, while a stray closing
    // one keeps the 3 read before it.
    const std::pair<const wchar_t*, double> cases[] = {
        {L"2*(3+1)", 8},  {L"10-3-2", 5},
        {L"2.5e3", 2500}, {L"2^3", 8},
        {L"7/0", 7},  // a division by zero keeps the left side
        {L"(4)", 4},      {L"-5", -5},
        {L"*5+3", 8},  // the leading "*" is no operator
        {L"12 px", 12},   {L"\uFF12\uFF0A\uFF13", 6},
        {L"", 0},         {L"8/2*2", 8},
        {L"8/4/2", 1},    {L"1,000+1", 1001},
        {L"(1+2", 0},     {L"1+2)", 3} /* reading stops at the stray ")" */,
    };
    for (const auto& [text, expected] : cases)
        EXPECT_DOUBLE_EQ(evaluate_arithmetic(text), expected) << testing::PrintToString(std::wstring(text));
}

// Outer parentheses go only while one pair encloses the whole text, and an exponent
// written in a number belongs to that number.
TEST(Arithmetic, ParenthesesAndExponentsBindAsWritten) {
    // Stripping the first and last character of (1+2)*(3) would leave 1+2)*(3, so that row fails
    // if the two are taken for a pair. 1+2e3 is 1+2000, not 3e3.
    const std::pair<const wchar_t*, double> cases[] = {
        {L"((1+2)*(3))", 9}, {L"(1+2)*(3)", 9},  {L"((2))", 2},     {L"(1)+(2)", 3},
        {L"1+2e3", 2001},    {L"2e-3", 0.002},   {L"2e+3*2", 4000}, {L"1-2E2", -199},
        {L"(2)e3", 2000},    {L"1+(2)e3", 2001}, {L".5e1", 5},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_DOUBLE_EQ(evaluate_arithmetic(text), expected) << testing::PrintToString(std::wstring(text));
}

TEST(Arithmetic, TextNestedTooDeepGivesZeroWithoutExhaustingTheStack) {
    EXPECT_EQ(evaluate_arithmetic(std::wstring(100000, L'(')), 0);
    EXPECT_EQ(evaluate_arithmetic(std::wstring(100000, L'+')), 0);
    EXPECT_EQ(evaluate_arithmetic(std::wstring(50000, L'(') + L"1" + std::wstring(50000, L')')), 0);
    // A flat chain is limited too: the sum would be 50001, yet the answer is 0.
    std::wstring chain = L"1";
    for (int i = 0; i != 50000; ++i) chain += L"+1";
    EXPECT_EQ(evaluate_arithmetic(chain), 0);
    EXPECT_EQ(evaluate_arithmetic(std::wstring(100, L'(') + L"1" + std::wstring(100, L')')), 1);
    std::wstring shortChain = L"1";
    for (int i = 0; i != 99; ++i) shortChain += L"+1";
    EXPECT_EQ(evaluate_arithmetic(shortChain), 100);
}

TEST(Arithmetic, SurvivesRandomAndAdversarialText) {
    // The fixed seed yields the same texts on each run, so a failure can be repeated.
    std::mt19937 random(34);
    const std::wstring alphabet = L"0123456789()*+,-./Ee^ x\uFF11\u3002";
    int nonZero = 0;
    const int kRounds = testing_support::testDepth(3000, 30000);
    for (int round = 0; round != kRounds; ++round) {
        std::wstring text(random() % 60, L' ');
        for (wchar_t& c : text) c = alphabet[random() % alphabet.size()];
        if (evaluate_arithmetic(text) != 0) ++nonZero;
        parse_number(text, 0);
        parse_number(text, kParseDelocalized);
    }
    // Keeps the loop honest: an evaluator that answered 0 to everything would fail here.
    EXPECT_GT(nonZero, 0);
    std::wstring raw(1000, L'\0');
    for (wchar_t& c : raw) c = static_cast<wchar_t>(random() % 0x10000);
    evaluate_arithmetic(raw);
    parse_number(raw, 0);
}
