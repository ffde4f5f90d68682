/*
 * Turns one value into the text a dump shows for it: a head made of parts, detail lines where a
 * value has them, and the bytes of a stream. Control enters at valueText, which first tries the
 * classes that fit in one string, then those that need element references, detail lines or stream
 * bytes, and ends with a fallback naming the class. The formatting helpers below it keep no state;
 * reading a stream is the one step that moves something in the value, and its position is put back
 * after a completed read.
 */
#include "marvosa/host/ValueText.h"

#include "marvosa/MVStream.h"
#include "marvosa/host/ExceptionText.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <typeinfo>

namespace mvhost {
namespace {

// The table is indexed by the kind's number in enumKindName, so the entries of the included list
// must stay in the order of the ValueEnumKind numbers, starting at 0.
constexpr const char* kEnumKindNames[] = {
#define MV_ENUM_KIND(kind, text) text,
#include "marvosa/MVEnumKinds.inc"
};

// A stream longer than this is shown up to here and said to be cut, so a stream that never
// ends cannot take the host's memory.
constexpr uint32_t kLongestStream = 64u << 20;
constexpr uint32_t kStreamChunk = 64u << 10;
constexpr std::size_t kBytesPerLine = 64;

ValueText plain(std::string text) { return ValueText{{{std::move(text), std::nullopt}}, {}, nullptr}; }

// Taking int64_t keeps the full range of uint32_t: 4294967295 prints as such, not as -1.
std::string integer(int64_t value) { return std::to_string(value); }

std::string unit(int32_t number) { return "u" + integer(number); }

std::string script(const IMVString& text) { return "s" + integer(text.GetScript()); }

std::string stringText(const IMVString& text) {
    // A null string prints the bare word null, an empty one prints a pair of quotes, so the two
    // stay apart. The length goes along with the pointer, so a zero byte inside the text shows as
    // \x00 instead of ending it.
    return script(text) + " " +
           (text.IsNull() ? std::string("null") : quoted({text.GrabCString(), text.Length()}));
}

std::string pointText(int32_t unitNumber, double x, double y) {
    return unit(unitNumber) + " (" + shortestReal(x) + ", " + shortestReal(y) + ")";
}

std::string enumKindName(ValueEnumKind kind) {
    // A negative kind wraps to a huge index, so the one comparison covers both ends of the table.
    // A kind outside it is shown by number, such as kind99.
    const auto index = static_cast<std::size_t>(kind);
    return index < std::size(kEnumKindNames) ? kEnumKindNames[index]
                                             : "kind" + integer(static_cast<int32_t>(kind));
}

struct StreamRead {
    std::string bytes;
    bool cut = false;
    std::string failure;  // why the bytes could not be read, or empty
};

// Reads from the start whatever the position was, so the same bytes are shown each time. When
// failure is set, streamText shows only that and drops the bytes gathered so far.
StreamRead readWhole(MVStream& stream) {
    StreamRead read;
    try {
        const uint32_t position = stream.Tell();
        if (stream.Seek(0, MVSeekFromStart) != 0) {
            read.failure = "seek to 0 refused";
            return read;
        }
        std::string chunk(kStreamChunk, '\0');
        for (;;) {
            // The subtraction cannot wrap, because a round never appends more than wanted; at the
            // limit wanted becomes 0 and the loop ends.
            const uint32_t wanted = std::min<uint32_t>(kStreamChunk, kLongestStream - read.bytes.size());
            if (wanted == 0) {
                read.cut = true;
                break;
            }
            // The count comes from the stream's own code, so it is capped at what was asked for; a
            // larger answer would make append run past the chunk. A short read does not end the
            // loop, only a read of 0 does.
            const uint32_t got = std::min(stream.Read(chunk.data(), wanted), wanted);
            if (got == 0) break;
            read.bytes.append(chunk.data(), got);
        }
        stream.Seek(static_cast<int32_t>(position), MVSeekFromStart);
    } catch (...) {
        read.failure = "exception " + currentExceptionText();
    }
    return read;
}

// The shown bytes in lines: a line ends after each 0x0D and after 64 bytes. Nothing shown says
// nothing of the rest either: the head has the length.
std::vector<std::string> byteLines(std::string_view bytes, uint32_t shown) {
    std::vector<std::string> lines;
    if (shown == 0) return lines;
    const std::string_view visible = bytes.substr(0, shown);
    std::size_t start = 0;
    while (start < visible.size()) {
        std::size_t end = std::min(visible.size(), start + kBytesPerLine);
        // The search may find a carriage return beyond this line's end, which is then left for a
        // later line. One at index 64 of a line falls just outside it and makes up the start of
        // the next line, where it ends that line at once.
        const std::size_t carriageReturn = visible.find('\r', start);
        if (carriageReturn != std::string_view::npos && carriageReturn < end) end = carriageReturn + 1;
        lines.push_back("| " + quoted(visible.substr(start, end - start)));
        start = end;
    }
    // With 1000 bytes and 256 shown, the last line says 744 more bytes.
    if (bytes.size() > visible.size())
        lines.push_back("| ... " + integer(bytes.size() - visible.size()) + " more bytes");
    return lines;
}

ValueText streamText(MVStream* stream, const ValueTextSettings& settings) {
    if (!stream) return plain("stream null");
    StreamRead read = readWhole(*stream);
    if (!read.failure.empty()) return plain("stream " + read.failure);
    // The length and checksum cover all the bytes read, not just those shown. Head and details
    // must be made before the bytes are moved into text.stream, which leaves read.bytes without
    // them.
    ValueText text =
        plain("stream " + integer(read.bytes.size()) + " bytes crc32 " + hexNumber(crc32Of(read.bytes), 8) +
              (read.cut ? " (cut at the longest stream shown)" : ""));
    text.details = byteLines(read.bytes, settings.streamBytes);
    text.stream = std::make_shared<const std::string>(std::move(read.bytes));
    return text;
}

ValueText referenceText(const ValueMVID& value) {
    // The reference is kept as identifier and declared type with no text of its own, because an
    // element's label is only settled once the reader has finished.
    return ValueText{
        {{"ref ", std::nullopt}, {"", ElementRef{value.GetID(), value.GetDeclaredType()}}}, {}, nullptr};
}

ValueText referenceListText(const ValueIdRefList& list) {
    ValueText text{{{"idrefs [", std::nullopt}}, {}, nullptr};
    for (uint32_t i = 0; i < list.GetCount(); ++i) {
        if (i) text.head.push_back({", ", std::nullopt});
        text.head.push_back({"", ElementRef{list.GetID(i), list.GetDeclaredType(i)}});
    }
    text.head.push_back({"]", std::nullopt});
    return text;
}

ValueText vertexText(const ValueVertexList& list) {
    ValueText text = plain("vertices " + integer(list.GetCount()));
    for (uint32_t i = 0; i < list.GetCount(); ++i) {
        const MVPoint point = list.GetPoint(i);
        text.details.push_back("| " + pointText(list.GetUnit(i), point.x, point.y));
    }
    return text;
}

std::string stringListText(const ValueStringList& list) {
    std::string text = "strings [";
    for (uint32_t i = 0; i < list.GetCount(); ++i) {
        if (i) text += ", ";
        text += stringText(*list.GetString(i));
    }
    return text + "]";
}

std::string rangeListText(const ValueRangeList& list) {
    std::string text = "ranges [";
    for (uint32_t i = 0; i < list.GetCount(); ++i) {
        if (i) text += ", ";
        text += "0x" + hexNumber(list.GetFirst(i), 4) + "-0x" + hexNumber(list.GetLast(i), 4);
    }
    return text + "]";
}

std::string dateTimeText(const MVDateTime& time) {
    // Six ints of up to 11 characters, 14 fixed characters and the terminator make 81 at most, so
    // even nonsense dates fit.
    char text[96];
    std::snprintf(text, sizeof text, "datetime %04d-%02d-%02d %02d:%02d:%02d", static_cast<int>(time.year),
                  static_cast<int>(time.month), static_cast<int>(time.day), static_cast<int>(time.hour),
                  static_cast<int>(time.minute), static_cast<int>(time.second));
    return text;
}

// Value classes are told apart by their class, not by their type number, which a reader could
// give any value.
std::optional<std::string> scalarText(const Value& value) {
    // The first cast that succeeds decides, so a class derived from another one tested here has to
    // be tested before its base.
    if (const auto* v = dynamic_cast<const ValueBool16*>(&value)) return "bool16 " + integer(v->GetValue());
    if (const auto* v = dynamic_cast<const ValueInteger16*>(&value)) return "int16 " + integer(v->GetValue());
    if (const auto* v = dynamic_cast<const ValueInteger32*>(&value)) return "int32 " + integer(v->GetValue());
    if (const auto* v = dynamic_cast<const ValueUInteger32*>(&value))
        return "uint32 " + integer(v->GetValue());
    if (const auto* v = dynamic_cast<const ValueReal*>(&value)) return "real " + shortestReal(v->GetValue());
    if (const auto* v = dynamic_cast<const ValueLength*>(&value)) {
        return "length " + unit(v->GetUnit()) + " " +
               (v->IsReal() ? "real " + shortestReal(v->GetReal()) : integer(v->GetInteger()));
    }
    if (const auto* v = dynamic_cast<const ValuePercent*>(&value)) {
        // The fraction is shown as its two stored numbers, not divided, so 50/100 and 1/2 remain
        // different in the dump.
        return v->IsReal() ? "percent real " + shortestReal(v->GetReal())
                           : "percent " + integer(v->GetValue()) + "/" + integer(v->GetBase());
    }
    if (const auto* v = dynamic_cast<const ValueString*>(&value))
        return "string " + stringText(v->GetString());
    if (const auto* v = dynamic_cast<const ValueChar*>(&value)) {
        // Without the cast to uint8_t, a signed char such as 0xE9 would widen to FFFFFFE9.
        return "char 0x" + hexNumber(static_cast<uint8_t>(v->GetValue()), 2);
    }
    if (const auto* v = dynamic_cast<const ValueEnum*>(&value)) {
        return "enum " + enumKindName(v->GetKind()) + " " + integer(v->GetNumber());
    }
    if (const auto* v = dynamic_cast<const ValueKinsokuShoriEnum*>(&value)) {
        return "kinsoku-shori " + integer(v->GetValue());
    }
    if (const auto* v = dynamic_cast<const ValueDateTime*>(&value)) return dateTimeText(v->GetValue());
    if (const auto* v = dynamic_cast<const ValueFileSpec*>(&value)) {
        return "filespec " + integer(v->GetFirst()) + " " + integer(v->GetSecond()) + " " +
               stringText(v->GetPath());
    }
    if (const auto* v = dynamic_cast<const ValueRectangle*>(&value)) {
        return "rect " + unit(v->GetUnit()) + " (" + shortestReal(v->GetLeft()) + ", " +
               shortestReal(v->GetTop()) + ", " + shortestReal(v->GetRight()) + ", " +
               shortestReal(v->GetBottom()) + ")";
    }
    if (const auto* v = dynamic_cast<const ValuePoint*>(&value)) {
        return "point " + pointText(v->GetUnit(), v->GetPoint().x, v->GetPoint().y);
    }
    if (const auto* v = dynamic_cast<const ValueAngle*>(&value)) {
        return "angle " + unit(v->GetUnit()) + " " + shortestReal(v->GetAngle());
    }
    if (const auto* v = dynamic_cast<const ValueStringList*>(&value)) return stringListText(*v);
    if (const auto* v = dynamic_cast<const ValueRangeList*>(&value)) return rangeListText(*v);
    // Nothing here tells valueText to go on with the remaining classes.
    return std::nullopt;
}

}  // namespace

ValueText valueText(const Value& value, const ValueTextSettings& settings) {
    if (auto text = scalarText(value)) return plain(std::move(*text));
    if (const auto* v = dynamic_cast<const ValueMVID*>(&value)) return referenceText(*v);
    if (const auto* v = dynamic_cast<const ValueIdRefList*>(&value)) return referenceListText(*v);
    if (const auto* v = dynamic_cast<const ValueVertexList*>(&value)) return vertexText(*v);
    if (const auto* v = dynamic_cast<const ValueStream*>(&value)) return streamText(v->GetValue(), settings);
    return plain("value of type " + integer(value.GetValueType()) + " (" +
                 demangledName(typeid(value).name()) + ")");
}

std::string shortestReal(double value) {
    char text[64];
    // Without a format or precision, to_chars gives the fewest digits that read back as the same
    // double, whatever the locale: 0.1 stays 0.1. It writes no terminator, hence the string built
    // up to result.ptr.
    const auto result = std::to_chars(std::begin(text), std::end(text), value);
    return std::string(text, result.ptr);
}

std::string quoted(std::string_view bytes) {
    std::string text = "\"";
    for (const char c : bytes) {
        const auto byte = static_cast<uint8_t>(c);
        // Escaping the backslash itself keeps a literal \x0D in the text, shown as \\x0D, distinct
        // from a carriage return, shown as \x0D.
        if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
        } else if (byte < 0x20 || byte > 0x7E) {
            text += "\\x" + hexNumber(byte, 2);
        } else {
            text += c;
        }
    }
    return text + "\"";
}

std::string hexNumber(uint32_t value, int digits) {
    char text[16];
    // The digits are a minimum width, not a limit: 0x20 with 4 gives 0020, while a larger value
    // keeps all its digits.
    std::snprintf(text, sizeof text, "%0*X", digits, static_cast<unsigned>(value));
    return text;
}

uint32_t crc32Of(std::string_view bytes) {
    // Called with Z_NULL, crc32 answers the starting value for a running checksum; no bytes leave
    // it at 0.
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib counts in uInt; a stream is at most kLongestStream bytes, well inside it.
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    return static_cast<uint32_t>(crc);
}

}  // namespace mvhost
