/*
 * Converts text both ways between UTF-8 bytes and the UTF-16 units of an AString. Decoding takes
 * one sequence at a time, each step appending its units and returning how far to advance; encoding
 * walks the units and looks one ahead to join surrogate pairs. Both directions discard the
 * target's former content first and trim spare capacity at the end.
 */
#include "qrb/Utf8Conversion.h"

#include "qrb/AString.h"

namespace tolvo::qrb {

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

unsigned continuation(unsigned char byte) { return byte & 0x3Fu; }

// Appends one decoded sequence and returns how many bytes it took.
std::size_t decodeOne(const unsigned char* bytes, std::size_t at, std::size_t length, AString& target) {
    const unsigned lead = bytes[at];
    if (lead < 0x80) {
        target.Append(static_cast<wchar_t>(lead));
        return 1;
    }
    if (lead < 0xE0 && at + 1 < length) {
        target.Append(static_cast<wchar_t>(((lead & 0x1Fu) << 6) | continuation(bytes[at + 1])));
        return 2;
    }
    if (lead < 0xF0 && at + 2 < length) {
        // The marker bits of the lead land above bit 15, where the mask below drops them: E0 A0 80
        // gives 0xE0800, cut to 0x0800.
        const unsigned unit = (lead << 12) | (continuation(bytes[at + 1]) << 6) | continuation(bytes[at + 2]);
        target.Append(static_cast<wchar_t>(unit & 0xFFFFu));
        return 3;
    }
    if (lead < 0xF8 && at + 3 < length) {
        const unsigned codePoint = ((lead & 7u) << 18) | (continuation(bytes[at + 1]) << 12) |
                                   (continuation(bytes[at + 2]) << 6) | continuation(bytes[at + 3]);
        // Only the high half needs 0x10000 subtracted, since that leaves the low ten bits as they
        // are: 0x1F600 gives 0xD83D, then 0xDE00.
        target.Append(static_cast<wchar_t>(0xD800 | ((codePoint - 0x10000) >> 10)));
        target.Append(static_cast<wchar_t>(0xDC00 | (codePoint & 0x3FF)));
        return 4;
    }
    // A lead byte of no UTF-8 form, or a sequence cut off by the end of the text:
    // mark the damage rather than dropping it silently.
    target.Append(kReplacement);
    // Moving on by one byte keeps the loop advancing, so E2 82 at the end of the text yields two
    // replacement units.
    return 1;
}

void appendByte(std::string& target, unsigned value) { target.push_back(static_cast<char>(value)); }

}  // namespace

void Utf8ToAString(const char* bytes, std::size_t length, AString& target) {
    target.Clear();
    // Enough for the whole text, as no sequence yields more units than it has bytes.
    target.Reserve(static_cast<unsigned>(length));
    const auto* data = reinterpret_cast<const unsigned char*>(bytes);
    for (std::size_t at = 0; at < length;) at += decodeOne(data, at, length, target);
    target.Compact(false);
}

void AStringToUtf8(const AString& source, std::string& target) {
    target.clear();
    target.reserve(source.UnitLength() * 2);
    const wchar_t* units = source.Data();
    const unsigned length = source.UnitLength();
    for (unsigned at = 0; at < length; ++at) {
        const unsigned unit = static_cast<unsigned short>(units[at]);
        if (unit < 0x80) {
            appendByte(target, unit);
            continue;
        }
        if (unit < 0x800) {
            appendByte(target, 0xC0 | (unit >> 6));
            appendByte(target, 0x80 | (unit & 0x3F));
            continue;
        }
        // Zero stands in past the end, so a high surrogate in last place fails the pair test and
        // takes three bytes.
        const unsigned next = at + 1 < length ? static_cast<unsigned short>(units[at + 1]) : 0;
        if (unit >= 0xD800 && unit <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF) {
            const unsigned codePoint = 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00);
            appendByte(target, 0xF0 | (codePoint >> 18));
            appendByte(target, 0x80 | ((codePoint >> 12) & 0x3F));
            appendByte(target, 0x80 | ((codePoint >> 6) & 0x3F));
            appendByte(target, 0x80 | (codePoint & 0x3F));
            ++at;
            continue;
        }
        appendByte(target, 0xE0 | (unit >> 12));
        appendByte(target, 0x80 | ((unit >> 6) & 0x3F));
        appendByte(target, 0x80 | (unit & 0x3F));
    }
    target.shrink_to_fit();
}

}  // namespace tolvo::qrb
