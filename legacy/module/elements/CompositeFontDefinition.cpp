/*
 * Reads composite font definitions from text, one per line, into a list. Each pass of
 * ParseCompositeFonts takes the name, two fonts and optional percentages from the front of a line,
 * then ParseRanges takes the rest as font and code-range entries. All steps move one LineParser
 * forward, so their order is the grammar itself. Nothing is rejected: a missing or malformed part
 * leaves an empty string, a zero or a fallback code.
 */
#include "tsmodule/CompositeFontDefinition.h"

#include <cstdlib>

namespace tsmodule {

namespace {

// The kana and hiragana blocks of Shift-JIS, as the files name them.
constexpr uint16_t kKanaFirst = 0x8340, kKanaLast = 0x839E;
constexpr uint16_t kHiraganaFirst = 0x829F, kHiraganaLast = 0x82FC;

// Stops at the first delimiter or line end without consuming it, so the caller can look at it
// through Next() and must then call Skip().
class LineParser {
public:
    LineParser(const char* text, uint32_t length) : text_(text), length_(length) {}

    bool AtEnd() const { return pos_ >= length_; }
    bool AtLineEnd() const { return AtEnd() || text_[pos_] == '\r' || text_[pos_] == '\n'; }
    char Next() const { return AtEnd() ? '\0' : text_[pos_]; }

    void SkipLineEnds() {
        while (!AtEnd() && (text_[pos_] == '\r' || text_[pos_] == '\n')) ++pos_;
    }

    // One character, whatever it is; a line's end is never skipped, so one
    // line gives one definition whatever it holds.
    void Skip() {
        if (!AtLineEnd()) ++pos_;
    }

    // The name runs to the '=', or to the line's end when there is none.
    ModuleString Name() {
        const uint32_t start = pos_;
        while (!AtLineEnd() && text_[pos_] != '=') ++pos_;
        return ModuleString(text_ + start, pos_ - start);
    }

    // With endsAtDash false a '-' stays in the token, which font names and signed numbers need;
    // with true it splits a range such as 8340-839E.
    ModuleString Token(bool endsAtDash) {
        const uint32_t start = pos_;
        while (!AtLineEnd() && !EndsToken(text_[pos_], endsAtDash)) ++pos_;
        return ModuleString(text_ + start, pos_ - start);
    }

private:
    static bool EndsToken(char c, bool endsAtDash) {
        switch (c) {
        case '(':
        case ')':
        case ',':
        case ':':
        case ';':
        case '=': return true;
        case '-': return endsAtDash;
        default: return false;
        }
    }

    const char* text_;
    uint32_t length_;
    uint32_t pos_ = 0;
};

// Text that does not start with a number, an empty token included, gives 0.
int32_t Number(const ModuleString& token) { return static_cast<int32_t>(std::strtol(token.c_str(), nullptr, 10)); }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

// A code of exactly four hexadecimal digits; `otherwise` for any other token.
uint16_t Code(const ModuleString& token, uint16_t otherwise) {
    if (token.size() != 4) return otherwise;
    uint16_t code = 0;
    // Each digit shifts the code left by four bits: "829F" goes 8, 82, 829, 829F. A character that
    // is no hex digit counts as 0.
    for (char c : token) code = static_cast<uint16_t>(code << 4 | HexDigit(c));
    return code;
}

// Each pass consumes at least one character, by token or by Skip, so the loop ends even on a run
// of bare delimiters.
void ParseRanges(LineParser& line, CompositeFontDefinition& definition) {
    bool hasHiragana = false;
    CompositeFontRange hiragana;
    uint16_t previousLast = 0;
    while (!line.AtLineEnd()) {
        CompositeFontRange entry;
        entry.font = line.Token(false);
        line.Skip();
        entry.first = Code(line.Token(true), 0);
        entry.last = entry.first;
        if (line.Next() == '-') {
            line.Skip();
            // An unreadable end code falls back to the end of the entry before it, or 0 for the
            // first entry.
            entry.last = Code(line.Token(true), previousLast);
        }
        previousLast = entry.last;
        line.Skip();
        if (entry.first == kKanaFirst && entry.last == kKanaLast) {
            definition.kanaFont = entry.font;
        } else if (entry.first == kHiraganaFirst && entry.last == kHiraganaLast) {
            hiragana = entry;
            hasHiragana = true;
        } else {
            definition.ranges.push_back(entry);
        }
    }
    // Hiragana waits until the whole line is read, because its font stands in as the kana font
    // only when no kana entry gave one; otherwise it becomes the last ordinary range.
    if (!hasHiragana) return;
    if (definition.kanaFont.empty())
        definition.kanaFont = hiragana.font;
    else
        definition.ranges.push_back(hiragana);
}

}  // namespace

void ParseCompositeFonts(const char* text, uint32_t length, ModuleVector<CompositeFontDefinition>& definitions) {
    LineParser line(text, length);
    line.SkipLineEnds();
    while (!line.AtEnd()) {
        CompositeFontDefinition definition;
        definition.name = line.Name();
        line.Skip();
        definition.firstFont = line.Token(false);
        line.Skip();
        definition.secondFont = line.Token(false);
        line.Skip();
        // The third field is read only to move past it; its text is dropped.
        line.Token(true);
        if (line.Next() == '(') {
            line.Skip();
            definition.firstPercent = Number(line.Token(true));
            definition.secondPercent = 0;
            if (line.Next() == ',') {
                line.Skip();
                definition.secondPercent = Number(line.Token(false));
            }
            line.Skip();
        }
        line.Skip();
        ParseRanges(line, definition);
        definitions.push_back(definition);
        line.SkipLineEnds();
    }
}

}  // namespace tsmodule
