/*
 * Turns one page transition into one empty XML element. WriteTransition looks the kind up in a
 * table that gives the element name and the scheme of its direction attributes, then appends
 * frame, duration and directions in that order. A kind that the table lacks becomes a "none"
 * element with the frame alone.
 */
#include "vividoc_interactivity/TransitionElements.h"

#include "vividoc_yrf/XMLElementScope.h"

#include <array>
#include <string>

namespace vividoc {

namespace {

// How a kind spells its direction: Orientation writes h or v, InOut writes i or o, Split writes
// both, Code writes one of eight direction codes, and Zoom writes the table's letter plus such a
// code.
enum class Directions { None, Orientation, InOut, Code, Split, Zoom };

struct KindElement {
    std::uint32_t kind;
    const wchar_t* element;
    Directions directions;
    // A row with Directions::Zoom must set this, because addDirections builds a string from it.
    const wchar_t* zoom = nullptr;
};

constexpr std::array<KindElement, 13> kKinds{{
    {0x205C8, L"blinds", Directions::Orientation},
    {0x205C9, L"iris", Directions::InOut},
    {0x205CA, L"comb", Directions::Orientation},
    {0x205CB, L"cover", Directions::Code},
    {0x205CC, L"dissolve", Directions::None},
    {0x205CD, L"fade", Directions::None},
    {0x205CE, L"curl", Directions::None},
    {0x205CF, L"push", Directions::Code},
    {0x205D0, L"split", Directions::Split},
    {0x205D1, L"uncover", Directions::Code},
    {0x205D2, L"wipe", Directions::Code},
    {0x205D3, L"zoom", Directions::Zoom, L"i"},
    {0x205D4, L"zoom", Directions::Zoom, L"o"},
}};

// Any other direction, 0 included, is written as vertical; kInward below works the same way, with
// outward as the fallback.
constexpr std::int32_t kHorizontal = 11;
constexpr std::int32_t kInward = 9;

// Value 5 and whatever else is not listed, such as the 0 of a default SpreadTransition, falls to
// "r".
const wchar_t* directionCode(std::int32_t direction) {
    switch (direction) {
        case 1: return L"d";
        case 2: return L"l";
        case 3: return L"ld";
        case 4: return L"lu";
        case 6: return L"rd";
        case 7: return L"ru";
        case 8: return L"u";
        default: return L"r";
    }
}

IXMLOutStream::Attribute attribute(const wchar_t* name, const wchar_t* value) {
    return {TSString(name), TSString(value)};
}

IXMLOutStream::Attribute number(const wchar_t* name, std::int32_t value) {
    TSString text;
    text.AppendNumber(value);
    return {TSString(name), text};
}

// Split names the motion and the orientation together; any other direction names neither.
void addSplit(XMLAttributeList& attributes, std::int32_t direction) {
    // 13 gives i and h, 14 gives o and h, 15 gives i and v, 16 gives o and v.
    if (direction < 13 || direction > 16) return;
    attributes.push_back(attribute(L"d", direction % 2 == 1 ? L"i" : L"o"));
    attributes.push_back(attribute(L"o", direction <= 14 ? L"h" : L"v"));
}

void addDirections(XMLAttributeList& attributes, const KindElement& kind, std::int32_t direction) {
    switch (kind.directions) {
        case Directions::None: break;
        case Directions::Orientation:
            attributes.push_back(attribute(L"o", direction == kHorizontal ? L"h" : L"v"));
            break;
        case Directions::InOut: attributes.push_back(attribute(L"d", direction == kInward ? L"i" : L"o")); break;
        case Directions::Code: attributes.push_back(attribute(L"d", directionCode(direction))); break;
        case Directions::Split: addSplit(attributes, direction); break;
        case Directions::Zoom:
            attributes.push_back(attribute(L"i", kind.zoom));
            attributes.push_back(attribute(L"d", directionCode(direction)));
            break;
    }
}

// Dividing as double keeps the part of a second that integer division would lose: 30 gives 500,
// and the default speed of 40 gives 666, the cast dropping the fraction.
std::int32_t milliseconds(std::int32_t sixtieths) {
    if (sixtieths < 0) return 0;
    return static_cast<std::int32_t>(static_cast<double>(sixtieths) / 60.0 * 1000.0);
}

}  // namespace

void WriteTransition(IXMLOutStream* stream, std::int32_t direction, std::uint32_t kind, std::int32_t speed,
                     std::optional<std::uint32_t> frame) {
    if (!stream) return;
    XMLAttributeList attributes{number(L"f", frame ? static_cast<std::int32_t>(*frame) : -1)};
    const KindElement* known = nullptr;
    for (const auto& entry : kKinds) {
        if (entry.kind == kind) known = &entry;
    }
    if (!known) {
        stream->WriteEmptyElement(TSString(L"none"), attributes.data(), static_cast<std::int32_t>(attributes.size()));
        return;
    }
    attributes.push_back(number(L"s", milliseconds(speed)));
    addDirections(attributes, *known, direction);
    stream->WriteEmptyElement(TSString(known->element), attributes.data(),
                              static_cast<std::int32_t>(attributes.size()));
}

}  // namespace vividoc
