/*
 * Draws random values for round-trip tests and compares what was read back with what was written.
 * value() picks a kind and calls itself for the contents of arrays and dictionaries, while
 * number(), text() and name() supply the leaves. Each draw advances the one generator, so adding
 * or reordering draws changes every value after that point. same_value() is the matching
 * comparison, stricter than == on zeros and looser on NaN.
 */
#pragma once

#include "canvas_values/AnyRegularT.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace tolvo_test {

// Equal as values that went out and came back: doubles bit for bit (so -0 is
// not 0), any NaN equal to any other, containers element by element.
inline bool same_value(const tolvo::any_regular_t& x, const tolvo::any_regular_t& y) {
    if (x.is_type<double>() && y.is_type<double>()) {
        const double a = x.cast<double>(), b = y.cast<double>();
        // NaN payloads are ignored, but a NaN against a number is still a difference.
        if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
        return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
    }
    if (x.is_type<tolvo::array_t>() && y.is_type<tolvo::array_t>()) {
        const tolvo::array_t &a = x.cast<tolvo::array_t>(), &b = y.cast<tolvo::array_t>();
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i != a.size(); ++i)
            if (!same_value(a[i], b[i])) return false;
        return true;
    }
    if (x.is_type<tolvo::dictionary_t>() && y.is_type<tolvo::dictionary_t>()) {
        const tolvo::dictionary_t &a = x.cast<tolvo::dictionary_t>(), &b = y.cast<tolvo::dictionary_t>();
        // With the sizes equal, looking up a's keys in b is enough, and the order of the two
        // tables plays no part.
        if (a.size() != b.size()) return false;
        for (const auto& entry : a) {
            const auto found = b.find(entry.first);
            if (found == b.end() || !same_value(entry.second, found->second)) return false;
        }
        return true;
    }
    // Reached by the other kinds and by pairs of different kinds. Containers must not get here, or
    // a NaN inside them would be compared with == instead of the rule above.
    return x == y;
}

// Values of every kind the literal syntax carries, drawn so that the awkward
// ones come often: doubles from the whole range and its edges, strings with
// both quote kinds, line ends and NUL, names that are keywords or no
// identifiers, arrays and dictionaries nested a few levels.
class random_values {
public:
    // A seed repeats its values within one build only: the standard leaves the results of
    // uniform_real_distribution and the order in which arguments are evaluated to the
    // implementation.
    explicit random_values(unsigned seed) : random_m(seed) {}

    // depth counts the containers around the value. From depth 4 on only the five leaf kinds are
    // drawn, so the recursion ends with at most four containers nested in each other.
    tolvo::any_regular_t value(int depth) {
        switch (pick(depth > 3 ? 5 : 7)) {
        case 0:
            return tolvo::any_regular_t(number());
        case 1:
            return tolvo::any_regular_t(pick(2) == 0);
        case 2:
            return tolvo::any_regular_t();
        case 3:
            return tolvo::any_regular_t(tolvo::string_t(text(true)));
        case 4:
            return tolvo::any_regular_t(name());
        case 5: {
            tolvo::array_t a;
            for (int n = pick(5); n-- != 0;) a.push_back(value(depth + 1));
            return tolvo::any_regular_t(std::move(a));
        }
        default: {
            tolvo::dictionary_t d;
            for (int n = pick(5); n-- != 0;) d.insert(name(), value(depth + 1));
            return tolvo::any_regular_t(std::move(d));
        }
        }
    }

private:
    // Gives 0 to n - 1; n must be positive, as it is the divisor.
    int pick(int n) { return static_cast<int>(random_m() % static_cast<unsigned>(n)); }
    double uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_m);
    }

    double number() {
        // The entries near 2147483648 lie on both sides of the writer's choice of form:
        // 2147483647.0 and -2147483648.0 go out as integers, 2147483647.5, 2147483648.0 and
        // -2147483649.0 as doubles. -0.0 also takes the double form, to keep its sign.
        static const double edges[] = {0.0,
                                       -0.0,
                                       1e-300,
                                       -1e-300,
                                       std::numeric_limits<double>::denorm_min(),
                                       std::numeric_limits<double>::min(),
                                       std::numeric_limits<double>::max(),
                                       std::numeric_limits<double>::lowest(),
                                       std::numeric_limits<double>::infinity(),
                                       -std::numeric_limits<double>::infinity(),
                                       std::nan(""),
                                       2147483647.0,
                                       2147483647.5,
                                       2147483648.0,
                                       -2147483648.0,
                                       -2147483649.0,
                                       0.1,
                                       1e15,
                                       1e-6};
        const double sign = pick(2) ? -1.0 : 1.0;
        switch (pick(6)) {
        case 0: {
            // Any bit pattern: every exponent, subnormals, NaN payloads.
            const std::uint64_t bits = (std::uint64_t{random_m()} << 32) | random_m();
            return std::bit_cast<double>(bits);
        }
        case 1:
            return edges[pick(static_cast<int>(std::size(edges)))];
        case 2:
            // The exponent is what is drawn evenly, so small magnitudes come as often as large
            // ones between 1e-6 and 1e15.
            return sign * std::pow(10.0, uniform(-6, 15));
        case 3:
            // Any 32-bit integer, which the writer puts out without decimals.
            return static_cast<double>(static_cast<std::int32_t>(random_m()));
        case 4:
            // Whole numbers from 2^32 up, all too large for the integer form; the scaling by a
            // power of two is exact.
            return sign * std::ldexp(static_cast<double>(random_m() % 1000000 + 1), 32 + pick(20));
        default:
            // The exponent runs from -1074 to 2097 - 1074 = 1023, which spans the subnormals up to
            // the largest finite doubles.
            return sign * std::ldexp(uniform(1, 2), pick(2098) - 1074);
        }
    }

    std::string text(bool may_hold_nul) {
        // The length is given because the literal holds a NUL, where the constructor without a
        // length would stop. Characters are drawn byte by byte, so the multi-byte ones at the end
        // can come out in pieces.
        static const std::string alphabet(
            "abc XYZ 019 ''''\"\"\"\t\n\r\r\n/*{}[]@,:;.-+\xC3\xA9\xE4\xB8\xAD\0", 43);
        // The NUL is the last character, so a size one smaller leaves it out.
        const std::size_t size = alphabet.size() - (may_hold_nul ? 0 : 1);
        std::string s;
        for (int n = pick(12); n-- != 0;)
            s += alphabet[static_cast<std::size_t>(pick(static_cast<int>(size)))];
        return s;
    }

    tolvo::name_t name() {
        static const char* const keywords[] = {"empty", "true", "false"};
        switch (pick(4)) {
        case 0:
            return tolvo::name_t(keywords[pick(3)]);
        case 1:
            // Draws again while the text begins with ".", because the writer refuses such a name.
            // NUL is left out since the name is built from c_str(), which would end there; an
            // empty name is allowed.
            for (;;) {
                const std::string s = text(false);
                if (s.empty() || s[0] != '.') return tolvo::name_t(s.c_str());
            }
        // Two of the four picks land here, so about half the names are plain identifiers.
        default:
            return tolvo::name_t(identifier().c_str());
        }
    }

    std::string identifier() {
        static const std::string first = "abcdefghijklmnopqrstuvwxyz_ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        static const std::string rest = first + "0123456789";
        // One first character without digits, then up to seven that may be digits.
        std::string s(1, first[static_cast<std::size_t>(pick(static_cast<int>(first.size())))]);
        for (int n = pick(8); n-- != 0;)
            s += rest[static_cast<std::size_t>(pick(static_cast<int>(rest.size())))];
        return s;
    }

    std::mt19937 random_m;
};

}  // namespace tolvo_test
