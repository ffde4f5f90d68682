#include "canvas_core/xml/InternalEntities.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace zelcore::xml {
namespace {

constexpr std::size_t kMaxExpansion = std::size_t(16) << 20;
// Entities within entities, below the document's own text.
constexpr std::size_t kMaxNesting = 40;
// References expanded beyond the document's own.
constexpr std::size_t kReferenceAllowance = 100'000;
// Characters scanned in all, the document's own text once and each entity's
// text at every expansion, the names of its references included: the larger
// of this allowance and the document's length times the factor.
constexpr std::size_t kScanAllowance = std::size_t(1) << 20;
constexpr std::size_t kScanFactor = 4;

using Entities = std::map<std::string, std::string, std::less<>>;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.' || c == ':' || static_cast<unsigned char>(c) >= 0x80;
}

[[noreturn]] void fail(const char* what) { throw std::runtime_error(what); }

// The end of the quoted literal that starts at `at`.
std::size_t skipQuoted(std::string_view text, std::size_t at) {
    const std::size_t end = text.find(text[at], at + 1);
    if (end == std::string_view::npos) fail("The document type declaration does not end.");
    return end + 1;
}

// The end of the markup declaration, comment or processing instruction at `at`.
std::size_t skipDeclaration(std::string_view text, std::size_t at) {
    if (text.substr(at, 4) == "<!--") {
        const std::size_t end = text.find("-->", at + 4);
        if (end == std::string_view::npos) fail("The document type declaration does not end.");
        return end + 3;
    }
    if (text.substr(at, 2) == "<?") {
        const std::size_t end = text.find("?>", at + 2);
        if (end == std::string_view::npos) fail("The document type declaration does not end.");
        return end + 2;
    }
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] == '"' || text[i] == '\'') {
            i = skipQuoted(text, i) - 1;
            continue;
        }
        if (text[i] == '>') return i + 1;
    }
    fail("The document type declaration does not end.");
}

std::string_view readName(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    while (at < text.size() && isNameCharacter(text[at])) ++at;
    return text.substr(start, at - start);
}

void skipSpace(std::string_view text, std::size_t& at) {
    while (at < text.size() && isSpace(text[at])) ++at;
}

// <!ENTITY name "value">: a general entity with a literal value. Parameter
// entities and external ones are left to the reader.
void readEntity(std::string_view declaration, Entities& entities) {
    std::size_t at = std::string_view("<!ENTITY").size();
    skipSpace(declaration, at);
    if (at < declaration.size() && declaration[at] == '%') return;
    const std::string_view name = readName(declaration, at);
    skipSpace(declaration, at);
    if (name.empty() || at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\'')) return;
    const std::size_t end = skipQuoted(declaration, at);
    // The first declaration of a name binds.
    entities.emplace(std::string(name), std::string(declaration.substr(at + 1, end - at - 2)));
}

// Where the internal subset's closing "]" stands, reading its declarations.
std::size_t readInternalSubset(std::string_view text, std::size_t at, Entities& entities) {
    while (at < text.size()) {
        if (text[at] == ']') return at;
        if (text[at] != '<') {
            ++at;
            continue;
        }
        const std::size_t end = skipDeclaration(text, at);
        const std::string_view declaration = text.substr(at, end - at);
        if (declaration.substr(0, 8) == "<!ENTITY") readEntity(declaration, entities);
        at = end;
    }
    fail("The document type declaration does not end.");
}

// Expands references with a stack of its own, so a long chain of entities
// costs no stack of the thread's. Besides the size of its output it bounds the
// nesting of entities within entities, the number of references expanded and
// the characters scanned, as XML readers do: entities that expand to nothing
// cost no output, yet eleven levels of ten references each would take 10^11
// look-ups, and five levels of them whose names are a million characters long
// would read 10^11 characters in some 111,000 references.
class Expander {
public:
    // A reference takes at least three characters of the document, so a
    // reference limit above the document's length lets every reference of the
    // document itself through and bounds only those within entities.
    Expander(const Entities& entities, std::size_t documentLength)
        : entities_(entities),
          referenceLimit_(kReferenceAllowance + documentLength),
          scanLimit_(std::max(kScanAllowance, scaledLength(documentLength))) {}

    // Appends the text with its references expanded.
    void expand(std::string_view text, std::string& out) {
        scan(text);
        std::vector<Frame> stack{{text, 0, nullptr}};
        while (!stack.empty()) {
            Frame& frame = stack.back();
            const std::size_t amp = frame.text.find('&', frame.at);
            if (amp == std::string_view::npos) {
                append(out, frame.text.substr(frame.at));
                stack.pop_back();
                continue;
            }
            append(out, frame.text.substr(frame.at, amp - frame.at));
            std::size_t nameEnd = amp + 1;
            const std::string_view name = readName(frame.text, nameEnd);
            const auto entity = entities_.find(name);
            if (name.empty() || nameEnd >= frame.text.size() || frame.text[nameEnd] != ';' ||
                entity == entities_.end()) {
                append(out, "&");
                frame.at = amp + 1;
                continue;
            }
            frame.at = nameEnd + 1;
            enter(stack, *entity);
        }
    }

private:
    // An entity's text being expanded, and how far.
    struct Frame {
        std::string_view text;
        std::size_t at;
        const Entities::value_type* entity;  // null for the document's own text
    };

    void enter(std::vector<Frame>& stack, const Entities::value_type& entity) {
        for (const Frame& open : stack)
            if (open.entity == &entity) fail("An entity of the document refers to itself.");
        if (stack.size() > kMaxNesting || ++references_ > referenceLimit_) failBeyondLimits();
        scan(entity.second);
        stack.push_back({entity.second, 0, &entity});
    }

    // Counts a text about to be scanned, before any of it is read.
    void scan(std::string_view text) {
        if (text.size() > scanLimit_ - scanned_) failBeyondLimits();
        scanned_ += text.size();
    }

    // The document's length times the factor, or the most a size holds.
    static std::size_t scaledLength(std::size_t documentLength) {
        const std::size_t most = static_cast<std::size_t>(-1);
        return documentLength > most / kScanFactor ? most : documentLength * kScanFactor;
    }

    static void append(std::string& out, std::string_view text) {
        if (out.size() + text.size() > kMaxExpansion) failBeyondLimits();
        out.append(text);
    }

    [[noreturn]] static void failBeyondLimits() {
        fail("The document's entities expand beyond every limit.");
    }

    const Entities& entities_;
    const std::size_t referenceLimit_;
    const std::size_t scanLimit_;
    std::size_t references_ = 0;
    std::size_t scanned_ = 0;
};

// The document's content after the declaration: references expanded, except
// inside comments, CDATA sections and processing instructions.
void expandContent(std::string_view text, Expander& expander, std::string& out) {
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t next = text.find('<', at);
        if (next == std::string_view::npos) next = text.size();
        expander.expand(text.substr(at, next - at), out);
        if (next == text.size()) return;
        std::string_view closing;
        if (text.substr(next, 4) == "<!--") closing = "-->";
        else if (text.substr(next, 9) == "<![CDATA[") closing = "]]>";
        else if (text.substr(next, 2) == "<?") closing = "?>";
        if (closing.empty()) {
            // A tag: its attribute values may hold references as well.
            out += '<';
            at = next + 1;
            continue;
        }
        const std::size_t end = text.find(closing, next);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end + closing.size();
        out.append(text.substr(next, stop - next));
        at = stop;
    }
}

}  // namespace

std::string expand_internal_entities(const std::string& document) {
    const std::string_view text = document;
    const std::size_t doctype = text.find("<!DOCTYPE");
    if (doctype == std::string_view::npos) return document;
    // The declaration's internal subset opens with the first "[" outside a quoted literal.
    std::size_t at = doctype + 9;
    while (at < text.size() && text[at] != '[' && text[at] != '>') {
        if (text[at] == '"' || text[at] == '\'') at = skipQuoted(text, at);
        else ++at;
    }
    if (at >= text.size()) fail("The document type declaration does not end.");
    if (text[at] == '>') return document;
    Entities entities;
    const std::size_t subsetEnd = readInternalSubset(text, at + 1, entities);
    const std::size_t declarationEnd = text.find('>', subsetEnd);
    if (declarationEnd == std::string_view::npos) fail("The document type declaration does not end.");
    if (entities.empty()) return document;
    std::string out(text.substr(0, declarationEnd + 1));
    Expander expander(entities, document.size());
    expandContent(text.substr(declarationEnd + 1), expander, out);
    return out;
}

}  // namespace zelcore::xml
