#include "FullWidth.h"
#include "canvas_core/NumberText.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace zelcore {
namespace {

// Number fields hold short texts; anything nested deeper than this, in parentheses
// or in the chain of operators the evaluator splits on, is not a number and gives 0
// instead of exhausting the stack.
constexpr int kMaxNesting = 200;

struct TooDeep {};

bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

bool isKept(wchar_t c) {
    return isDigit(c) || std::wstring_view(L"()*+,-./Ee^").find(c) != std::wstring_view::npos;
}

bool isOperator(wchar_t c) { return std::wstring_view(L"*+-/Ee^").find(c) != std::wstring_view::npos; }

std::wstring keptCharacters(const std::wstring& text) {
    std::wstring kept;
    for (const wchar_t c : normalize_full_width(text))
        if (isKept(c)) kept += c;
    return kept;
}

int deepestNesting(std::wstring_view text) {
    int depth = 0;
    int deepest = 0;
    for (const wchar_t c : text) {
        if (c == L'(')
            deepest = std::max(deepest, ++depth);
        else if (c == L')')
            --depth;
    }
    return deepest;
}

// Removes outer parentheses only while one pair encloses the whole text, so that
// "(1+2)*(3)" keeps its parentheses.
std::wstring_view withoutEnclosingParentheses(std::wstring_view text) {
    const std::size_t size = text.size();
    std::vector<std::size_t> closing(size, std::wstring_view::npos);
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i != size; ++i) {
        if (text[i] == L'(') open.push_back(i);
        if (text[i] != L')' || open.empty()) continue;
        closing[open.back()] = i;
        open.pop_back();
    }
    std::size_t layers = 0;
    while (2 * layers + 1 < size && closing[layers] == size - 1 - layers) ++layers;
    return text.substr(layers, size - 2 * layers);
}

// An "e" after a digit or point, then an optional sign and a digit, is the exponent
// of a number ("2.5e-3"), not an operator. Answers how many characters it takes.
std::size_t numberExponentLength(std::wstring_view text, std::size_t at) {
    if (at == 0 || (text[at] != L'e' && text[at] != L'E')) return 0;
    if (!isDigit(text[at - 1]) && text[at - 1] != L'.') return 0;
    std::size_t next = at + 1;
    if (next < text.size() && (text[next] == L'+' || text[next] == L'-')) ++next;
    return next < text.size() && isDigit(text[next]) ? next - at : 0;
}

enum Split { kPlus, kMinus, kMultiply, kDivide, kPower, kExponent, kSplitCount };

// The operators at depth 0, each at its last occurrence, in the text as rewritten
// without the characters that cannot be operators where they stand.
struct Scan {
    std::wstring text;
    std::size_t positions[kSplitCount];
};

Scan scanOperators(std::wstring_view text) {
    Scan scan{{}, {}};
    for (std::size_t& position : scan.positions) position = std::wstring::npos;
    int depth = 0;
    for (std::size_t i = 0; i != text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'(') ++depth;
        if (c == L')') --depth;
        if (depth != 0 || c == L'(' || c == L')') {
            scan.text += c;
            continue;
        }
        if (const std::size_t length = numberExponentLength(text, i)) {
            scan.text.append(text.substr(i, length));
            i += length - 1;
            continue;
        }
        const std::size_t here = scan.text.size();
        if (c == L'+') {
            scan.positions[kPlus] = here;
            scan.positions[kMinus] = std::wstring::npos;
        } else if (c == L'-') {
            scan.positions[kMinus] = here;
            scan.positions[kPlus] = std::wstring::npos;
        } else if (isOperator(c)) {
            // with no operand before it, it cannot be an operator
            if (i == 0 || isOperator(text[i - 1])) continue;
            const Split split = c == L'*' ? kMultiply : c == L'/' ? kDivide : c == L'^' ? kPower : kExponent;
            scan.positions[split] = here;
        }
        scan.text += c;
    }
    return scan;
}

double evaluate(std::wstring_view text, int nesting);

double combine(Split split, double left, double right) {
    switch (split) {
    case kPlus:
        return left + right;
    case kMinus:
        return left - right;
    case kMultiply:
        return left * right;
    case kDivide:
        return right != 0 ? left / right : left;
    case kPower:
        return std::pow(left, right);
    default:
        return left * std::pow(10.0, right);
    }
}

double evaluate(std::wstring_view text, int nesting) {
    if (nesting > kMaxNesting) throw TooDeep();
    if (text.size() < 2) return parse_number(std::wstring(text), 0);
    const Scan scan = scanOperators(withoutEnclosingParentheses(text));
    // Additive operators split first, the exponent last, so it binds tightest.
    for (int split = kPlus; split != kSplitCount; ++split) {
        const std::size_t at = scan.positions[split];
        if (at == std::wstring::npos) continue;
        const std::wstring_view whole = scan.text;
        return combine(static_cast<Split>(split), evaluate(whole.substr(0, at), nesting + 1),
                       evaluate(whole.substr(at + 1), nesting + 1));
    }
    return parse_number(scan.text, 0);
}

}  // namespace

double evaluate_arithmetic(const std::wstring& text) {
    const std::wstring kept = keptCharacters(text);
    if (deepestNesting(kept) > kMaxNesting) return 0;
    try {
        return evaluate(kept, 0);
    } catch (const TooDeep&) {
        return 0;
    }
}

bool is_complete_arithmetic(const std::wstring& text) {
    const std::wstring kept = keptCharacters(text);
    bool digit = false;
    int depth = 0;
    for (const wchar_t c : kept) {
        digit = digit || isDigit(c);
        if (c == L'(') ++depth;
        if (c == L')' && --depth < 0) return false;
    }
    if (!digit || depth != 0) return false;
    const wchar_t last = kept.back();
    return isDigit(last) || last == L')' || last == L'.';
}

}  // namespace zelcore
