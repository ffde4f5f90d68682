/*
 * Reads fields out of a raw hyper content entry and turns braced link text into a plain name. The
 * word readers share one helper that copies from a fixed byte offset, while the name is taken from
 * the bytes after those words. The link rewriting works on strings alone and keeps no state.
 */
#include "tsmodule/HyperContent.h"

#include "tsmodule/RecordText.h"

#include <cstring>
#include <string>

namespace hyper_content {

namespace {

constexpr uint32_t kObjectOffset = 4;
constexpr uint32_t kTypeOffset = 8;
constexpr uint32_t kKindOffset = 36;
constexpr uint32_t kFirstReferenceOffset = 40;
constexpr uint32_t kSecondReferenceOffset = 44;
constexpr uint32_t kNameOffset = 48;

// Entries hold their words in host order.
uint32_t wordAt(const tsmodule::HyperContentEntry& entry, uint32_t offset) {
    uint32_t word = 0;
    // Copied rather than cast, so the bytes need no alignment; offset plus four must stay inside
    // the entry.
    std::memcpy(&word, entry.bytes + offset, sizeof word);
    return word;
}

// The brace, three letters, separators, a name and a closing character.
std::string rewritten(const std::string& text, std::size_t separators) {
    constexpr std::size_t kLetters = 3;
    // Keeps the unsigned length below from wrapping. With one separator, the shortest text
    // rewritten has six characters and yields an empty name.
    if (text.size() < 1 + kLetters + separators + 1) return text;
    // Joined from its parts: an insert into the shortened string made GCC 12 see
    // a copy of 2 GB overlap itself (-Wrestrict).
    const std::size_t name = 1 + kLetters + separators;
    // With two separators, {IMG::12} has its name at 6 with length 9 - 1 - 6 = 2, giving IMG_12.
    return text.substr(1, kLetters) + '_' + text.substr(name, text.size() - 1 - name);
}

}  // namespace

uint32_t objectOf(const tsmodule::HyperContentEntry& entry) { return wordAt(entry, kObjectOffset); }
uint32_t typeOf(const tsmodule::HyperContentEntry& entry) { return wordAt(entry, kTypeOffset); }
uint32_t kindOf(const tsmodule::HyperContentEntry& entry) { return wordAt(entry, kKindOffset); }
uint32_t firstReference(const tsmodule::HyperContentEntry& entry) {
    return wordAt(entry, kFirstReferenceOffset);
}
uint32_t secondReference(const tsmodule::HyperContentEntry& entry) {
    return wordAt(entry, kSecondReferenceOffset);
}

const char* nameOf(const tsmodule::HyperContentEntry& entry) {
    return reinterpret_cast<const char*>(entry.bytes + kNameOffset);
}

CMVString nameString(const tsmodule::HyperContentEntry& entry) {
    // The limit is what remains of the entry after the name's offset.
    return tsmodule::RecordText(entry.bytes + kNameOffset, tsmodule::HyperContentEntry::kSize - kNameOffset);
}

bool namesDrawingObject(const tsmodule::HyperContentEntry& entry) {
    const uint32_t kind = kindOf(entry);
    return kind != kTextKind && kind != kNoObjectKind;
}

std::string rewriteURL(const std::string& text) {
    if (text.rfind("{DBF", 0) == 0) return rewritten(text, 1);
    if (text.rfind("{IMG", 0) == 0) return rewritten(text, 2);
    return text;
}

}  // namespace hyper_content
