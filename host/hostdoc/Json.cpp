/*
 * Parses JSON text into a tree of JsonValue by recursive descent, one method for each rule of the
 * grammar. The parser holds a single read position with its line and column; each method starts at
 * the first character of its rule and leaves the position just after it. Any failure records one
 * message and its place through the shared error, then false passes up through all the callers.
 * Strings are checked as UTF-8 while they are copied.
 */
#include "hostdoc/Json.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace hostdoc {

// A linear search in the order the members were written. The pointer leads into this value and is
// valid only while its members do not change.
const JsonValue* JsonValue::find(const std::string& key) const {
    for (const auto& [name, value] : members) {
        if (name == key) return &value;
    }
    return nullptr;
}

namespace {

// Keeps references to the text and the error, so both must outlive the parser. One object serves
// one parse, as nothing resets the position.
class JsonParser {
public:
    JsonParser(const std::string& text, JsonError& error) : text_(text), error_(error) {}

    // text = ws value ws
    bool parseDocument(JsonValue& value) {
        skipBlanks();
        if (!parseValue(value, 0)) return false;
        skipBlanks();
        // Only blanks may follow the value, so "1 2" is refused at the 2.
        return atEnd() || fail("text after the value");
    }

private:
    bool atEnd() const { return offset_ >= text_.size(); }
    // Gives '\0' at the end, so callers can compare without a bounds check. Where the end needs
    // its own message, they ask atEnd() too.
    char peek() const { return atEnd() ? '\0' : text_[offset_]; }
    TextPosition position() const { return {line_, column_}; }

    // Must not be called at the end, as it reads the current character unchecked.
    void advance() {
        if (text_[offset_] == '\n') {
            ++line_;
            column_ = 1;
        } else {
            ++column_;
        }
        ++offset_;
    }

    // Reports the current position, so it has to be called before moving on. It returns false so
    // that callers can fail and return in one statement.
    bool fail(const std::string& message) {
        error_ = {position(), message};
        return false;
    }

    void skipBlanks() {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) advance();
    }

    // Moves along as it matches, so "trap" is reported at the "a". What follows the word is left
    // to the caller: in "truex" the x is refused there.
    bool expectWord(const char* word) {
        for (const char* c = word; *c; ++c) {
            if (peek() != *c) return fail(std::string("expected '") + word + "'");
            advance();
        }
        return true;
    }

    bool parseValue(JsonValue& value, int depth) {
        // Taken before anything is consumed, so later errors about this value can point to its
        // start.
        value.at = position();
        if (atEnd()) return fail("unexpected end of text");
        switch (peek()) {
        case '{':
            // depth counts the arrays and objects around the value, so the outermost one is 1.
            return parseObject(value, depth + 1);
        case '[':
            return parseArray(value, depth + 1);
        case '"':
            value.kind = JsonValue::Kind::String;
            return parseString(value.string);
        case 't':
            value.kind = JsonValue::Kind::Boolean;
            value.boolean = true;
            return expectWord("true");
        case 'f':
            // boolean is not written here, so the value must be freshly made; parseJson,
            // parseObject and parseArray each pass a new one.
            value.kind = JsonValue::Kind::Boolean;
            return expectWord("false");
        case 'n':
            value.kind = JsonValue::Kind::Null;
            return expectWord("null");
        default:
            // Any other character goes to parseNumber, which refuses what cannot start a number
            // with "expected a value".
            return parseNumber(value);
        }
    }

    // object = '{' [ string ':' value *( ',' string ':' value ) ] '}'
    bool parseObject(JsonValue& value, int depth) {
        // Each level costs two nested calls, so the limit bounds the stack that a text of many
        // brackets can use.
        if (depth > kMaxJsonDepth) return fail("values nested too deeply");
        value.kind = JsonValue::Kind::Object;
        advance();
        skipBlanks();
        if (peek() == '}') {
            advance();
            return true;
        }
        for (;;) {
            skipBlanks();
            // Kept because the key is consumed before it can be compared; a repeated key is
            // reported where it begins.
            const TextPosition keyAt = position();
            if (peek() != '"') return fail("expected a key in quotes");
            std::string key;
            if (!parseString(key)) return false;
            if (value.find(key)) {
                error_ = {keyAt, "key \"" + key + "\" given twice"};
                return false;
            }
            skipBlanks();
            if (peek() != ':') return fail("expected ':'");
            advance();
            skipBlanks();
            // Added before its value is read, so that the value is built in place. Nested parsing
            // only adds to that value's own members, so the reference from back() stays valid.
            value.members.emplace_back(std::move(key), JsonValue{});
            if (!parseValue(value.members.back().second, depth)) return false;
            skipBlanks();
            if (peek() == '}') {
                advance();
                return true;
            }
            if (peek() != ',') return fail("expected ',' or '}'");
            // The loop then demands another key, so {"a":1,} fails at the closing brace.
            advance();
        }
    }

    // array = '[' [ value *( ',' value ) ] ']'
    bool parseArray(JsonValue& value, int depth) {
        if (depth > kMaxJsonDepth) return fail("values nested too deeply");
        value.kind = JsonValue::Kind::Array;
        advance();
        skipBlanks();
        if (peek() == ']') {
            advance();
            return true;
        }
        for (;;) {
            skipBlanks();
            value.items.emplace_back();
            // After a comma a value is required: in [1,] parseValue meets the bracket and fails.
            if (!parseValue(value.items.back(), depth)) return false;
            skipBlanks();
            if (peek() == ']') {
                advance();
                return true;
            }
            if (peek() != ',') return fail("expected ',' or ']'");
            advance();
        }
    }

    // number = [ '-' ] int [ frac ] [ exp ]
    bool parseNumber(JsonValue& value) {
        const std::size_t start = offset_;
        if (peek() == '-') advance();
        // A leading zero ends the integer part, so 01 is read as 0 and the caller refuses the 1.
        if (peek() == '0') {
            advance();
        } else if (peek() >= '1' && peek() <= '9') {
            while (peek() >= '0' && peek() <= '9') advance();
        } else {
            return fail("expected a value");
        }
        if (peek() == '.') {
            advance();
            // At least one digit is needed, so "1." is refused.
            if (!(peek() >= '0' && peek() <= '9')) return fail("expected a digit after '.'");
            while (peek() >= '0' && peek() <= '9') advance();
        }
        if (peek() == 'e' || peek() == 'E') {
            advance();
            if (peek() == '+' || peek() == '-') advance();
            if (!(peek() >= '0' && peek() <= '9')) return fail("expected a digit in the exponent");
            while (peek() >= '0' && peek() <= '9') advance();
        }
        // Read without the C locale, whose decimal point may not be '.'.
        value.kind = JsonValue::Kind::Number;
        // The scan above has already checked the form, so from_chars sees only these characters
        // and never a word such as "inf".
        const std::string_view digits(text_.data() + start, offset_ - start);
        const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), value.number);
        // Too small to tell from zero is zero; too large is refused.
        const bool underflow = read.ec == std::errc::result_out_of_range &&
                               (digits.find("e-") != digits.npos || digits.find("E-") != digits.npos);
        // from_chars leaves the number untouched when it is out of range, so zero is set here:
        // 1e-400 becomes 0, while 1e400 is refused below.
        if (underflow) value.number = 0;
        if ((read.ec != std::errc() && !underflow) || !std::isfinite(value.number)) {
            // Set directly because fail() would report the end of the number, not its start.
            error_ = {value.at, "number out of range"};
            return false;
        }
        return true;
    }

    // Each digit shifts the earlier ones up four bits, so "00e9" gives 0xE9. At the end of the
    // text peek() matches no digit, so a short escape fails.
    bool parseHex4(std::uint32_t& unit) {
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = peek();
            unit <<= 4;
            if (c >= '0' && c <= '9')
                unit |= static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                unit |= static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                unit |= static_cast<std::uint32_t>(c - 'A' + 10);
            else
                return fail("expected four hex digits after \\u");
            advance();
        }
        return true;
    }

    // Expects a code point that is no lone surrogate; parseEscape sees to that. 0xE9 becomes C3
    // A9.
    static void appendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    bool parseEscape(std::string& out) {
        // the backslash was consumed
        const char c = peek();
        if (atEnd()) return fail("unexpected end of text in a string");
        // The two strings go together by position: n is at index 5 in the first, and the newline
        // is at index 5 in the second.
        const char* simple = "\"\\/bfnrt";
        const char* meaning = "\"\\/\b\f\n\r\t";
        for (int i = 0; simple[i]; ++i) {
            if (c == simple[i]) {
                out += meaning[i];
                advance();
                return true;
            }
        }
        if (c != 'u') return fail("unknown escape in a string");
        advance();
        std::uint32_t unit = 0;
        if (!parseHex4(unit)) return false;
        // A high surrogate reads its partner itself further down, so a low one met here has none.
        if (unit >= 0xDC00 && unit <= 0xDFFF) return fail("lone low surrogate in a string");
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (peek() != '\\') return fail("lone high surrogate in a string");
            advance();
            if (peek() != 'u') return fail("lone high surrogate in a string");
            advance();
            std::uint32_t low = 0;
            if (!parseHex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return fail("lone high surrogate in a string");
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, unit);
        return true;
    }

    // One UTF-8 sequence, checked (no overlong forms, no surrogates, nothing past U+10FFFF).
    bool copyUtf8(std::string& out) {
        const auto lead = static_cast<unsigned char>(peek());
        int extra = 0;
        std::uint32_t code = 0;
        if (lead < 0x80)
            extra = 0, code = lead;
        else if (lead >= 0xC2 && lead <= 0xDF)
            extra = 1, code = lead & 0x1F;
        else if (lead >= 0xE0 && lead <= 0xEF)
            extra = 2, code = lead & 0x0F;
        else if (lead >= 0xF0 && lead <= 0xF4)
            extra = 3, code = lead & 0x07;
        else
            return fail("bytes that are not UTF-8 in a string");
        // The last continuation byte is at offset_ + extra, which must lie inside the text before
        // the loop reads it.
        if (offset_ + static_cast<std::size_t>(extra) >= text_.size())
            return fail("bytes that are not UTF-8 in a string");
        for (int i = 1; i <= extra; ++i) {
            const auto next = static_cast<unsigned char>(text_[offset_ + static_cast<std::size_t>(i)]);
            if ((next & 0xC0) != 0x80) return fail("bytes that are not UTF-8 in a string");
            code = (code << 6) | (next & 0x3F);
        }
        static constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        // Catches what the lead byte alone does not show: E0 80 80 decodes to 0, below the 0x800
        // that three bytes must reach.
        if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return fail("bytes that are not UTF-8 in a string");
        out.append(text_, offset_, static_cast<std::size_t>(extra) + 1);
        // One column for the whole sequence, whatever its length. The line needs no update, as
        // parseString refuses raw newlines before this call.
        ++column_;
        offset_ += static_cast<std::size_t>(extra) + 1;
        return true;
    }

    // string = '"' *char '"'
    bool parseString(std::string& out) {
        // Skips the opening quote, which the callers have already seen.
        advance();
        for (;;) {
            if (atEnd()) return fail("unexpected end of text in a string");
            const char c = peek();
            if (c == '"') {
                advance();
                return true;
            }
            // Tabs and newlines inside a string have to be written as escapes.
            if (static_cast<unsigned char>(c) < 0x20) return fail("control character in a string");
            if (c == '\\') {
                advance();
                if (!parseEscape(out)) return false;
                continue;
            }
            if (!copyUtf8(out)) return false;
        }
    }

    const std::string& text_;
    JsonError& error_;
    std::size_t offset_ = 0;
    // Lines and columns count from 1.
    std::int32_t line_ = 1;
    std::int32_t column_ = 1;
};

}  // namespace

bool parseJson(const std::string& text, JsonValue& value, JsonError& error) {
    // Drops what an earlier parse left, since members and items are only ever added to. After a
    // failure, value may hold the part read so far.
    value = JsonValue{};
    JsonParser parser(text, error);
    return parser.parseDocument(value);
}

}  // namespace hostdoc
