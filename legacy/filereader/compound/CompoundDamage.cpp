/*
 * Turns damage codes of the compound-file check into English phrases, and a left-out stream into
 * one line of text. The phrases stand in a table at the position of their code's numeric value, so
 * a lookup is a plain index, and compile-time checks hold the table to the enumeration's count and
 * order. The line for a stream joins its path, converted to UTF-8, to the phrase for its damage.
 */
#include "tscompound/CompoundCheck.h"

#include <iterator>
#include <utility>

namespace tscompound {

namespace {

constexpr std::pair<CompoundDamage, const char*> kTexts[] = {
    {CompoundDamage::None, "no damage"},
    {CompoundDamage::Unreadable, "the file cannot be read"},
    {CompoundDamage::NotCompound, "it is no compound file"},
    {CompoundDamage::TooLarge, "the file is 4 GB or larger"},
    {CompoundDamage::Header, "its header is not a compound file's"},
    {CompoundDamage::SectorTables, "its sector tables lie outside the file or name a sector twice"},
    {CompoundDamage::Directory,
     "its directory lies outside the file or in other sectors' chains, or is longer than any document's"},
    {CompoundDamage::DirectoryLinks,
     "a directory entry links to an entry outside the directory or one reached before"},
    {CompoundDamage::DirectoryEntry,
     "a directory entry reached from the root is no storage or stream, or has no name"},
    {CompoundDamage::StreamSize, "a stream's size is 4 GB or more, or more than its sectors hold"},
    {CompoundDamage::StreamChain, "a stream's sectors lie outside the file or in another chain, or repeat"},
    {CompoundDamage::EntryKind, "an entry the reader knows by name is a stream where a storage belongs, or a "
                                "storage where a stream belongs"},
    {CompoundDamage::MiniStreamSize, "the root entry's size is no whole number of 64-byte mini sectors"},
};
// A code added to the count without a row here stops the build.
static_assert(std::size(kTexts) == kCompoundDamageCount);

// Compares each row's code with its position; two swapped rows would otherwise give each other's
// phrase without any error.
constexpr bool textsInOrder() {
    for (size_t i = 0; i < std::size(kTexts); ++i)
        if (static_cast<size_t>(kTexts[i].first) != i) return false;
    return true;
}
static_assert(textsInOrder());

// A name's UTF-16 units as UTF-8, control characters as \xHH.
void appendName(std::string& text, const std::wstring& name) {
    static const char kHex[] = "0123456789ABCDEF";
    for (const wchar_t unit : name) {
        // Units are 16 bits wide on Windows, so three bytes are enough: 0x05 becomes the text
        // \x05, 0xE9 the bytes C3 A9, and 0x20AC the bytes E2 82 AC.
        const auto code = static_cast<uint32_t>(unit);
        if (code < 0x20) {
            text += "\\x";
            text += kHex[code >> 4];
            text += kHex[code & 0xF];
        } else if (code < 0x80) {
            text += static_cast<char>(code);
        } else if (code < 0x800) {
            text += static_cast<char>(0xC0 | code >> 6);
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            text += static_cast<char>(0xE0 | code >> 12);
            text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
}

}  // namespace

const char* compoundDamageText(CompoundDamage damage) {
    const auto index = static_cast<size_t>(damage);
    // A number cast to the enumeration may lie past the table; it gets the fallback text instead
    // of a read beyond the end.
    return index < std::size(kTexts) ? kTexts[index].second : "unknown damage";
}

std::string leftOutText(const LeftOutStream& stream) {
    std::string text = "ObjectPool/";
    appendName(text, stream.object);
    // With no stream name the line names the object alone, without a trailing slash.
    if (!stream.stream.empty()) {
        text += '/';
        appendName(text, stream.stream);
    }
    return text + ": " + compoundDamageText(stream.damage);
}

}  // namespace tscompound
