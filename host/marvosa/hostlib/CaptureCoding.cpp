/*
 * Turns an element's captured getter answers and events into one flat run of bytes and back.
 * Numbers are four raw bytes, texts and lists carry their count in front, and optional parts
 * follow a 0 or 1. Nothing in the bytes says which field comes next, so each read function must
 * mirror its write function step by step, and a field added to one has to go into the other at the
 * same place. Storing and counting share the same write functions, which keeps the size and the
 * bytes in agreement.
 */
#include "CaptureCoding.h"

#include <cstring>
#include <stdexcept>

namespace mvhost {
namespace {

// Each field goes through one of these, in the same order both ways. A writer without bytes to
// write to only counts them.
class Writer {
public:
    explicit Writer(std::string* out) : out_(out) {}
    void number(uint32_t value) {
        written_ += sizeof value;
        if (out_) out_->append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    // The length goes first, so the text may hold any byte, zeros included: "abc" takes 4 + 3 = 7
    // bytes.
    void text(const std::string& value) {
        number(static_cast<uint32_t>(value.size()));
        written_ += value.size();
        if (out_) *out_ += value;
    }
    std::size_t written() const { return written_; }

private:
    std::string* out_;
    std::size_t written_ = 0;
};

class Reader {
public:
    explicit Reader(std::string_view bytes) : rest_(bytes) {}
    uint32_t number() {
        uint32_t value = 0;
        // Copied rather than read through a pointer, because texts of any length leave the numbers
        // after them unaligned.
        std::memcpy(&value, take(sizeof value).data(), sizeof value);
        return value;
    }
    std::string text() { return std::string(take(number())); }

private:
    std::string_view take(std::size_t count) {
        // Checked before anything is taken, so a length larger than what is left throws instead of
        // yielding a shortened text.
        if (count > rest_.size()) throw std::runtime_error("an import's captured values end early");
        const std::string_view taken = rest_.substr(0, count);
        rest_.remove_prefix(count);
        return taken;
    }
    // Only a view: the caller's bytes must stay alive while reading goes on. The texts handed out
    // are copies.
    std::string_view rest_;
};

void writeEvents(Writer& to, const std::vector<ImportEvent>& events) {
    to.number(static_cast<uint32_t>(events.size()));
    for (const ImportEvent& event : events) {
        to.number(static_cast<uint32_t>(event.kind));
        to.text(event.text);
    }
}

std::vector<ImportEvent> readEvents(Reader& from) {
    std::vector<ImportEvent> events(from.number());
    for (ImportEvent& event : events) {
        event.kind = static_cast<ImportEvent::Kind>(from.number());
        event.text = from.text();
    }
    return events;
}

void writeValue(Writer& to, const ValueText& value) {
    to.number(static_cast<uint32_t>(value.head.size()));
    for (const ValueText::Piece& piece : value.head) {
        to.text(piece.text);
        // The id and type follow only after a 1, so a piece without a reference costs just this
        // number.
        to.number(piece.ref.has_value());
        if (piece.ref) {
            to.number(piece.ref->id);
            to.number(piece.ref->declaredType);
        }
    }
    to.number(static_cast<uint32_t>(value.details.size()));
    for (const std::string& line : value.details) to.text(line);
    // Keeps a missing stream apart from an empty one: the first is a single 0, the second a 1
    // followed by the length 0.
    to.number(value.stream != nullptr);
    if (value.stream) to.text(*value.stream);
}

ValueText readValue(Reader& from) {
    ValueText value;
    value.head.resize(from.number());
    for (ValueText::Piece& piece : value.head) {
        piece.text = from.text();
        if (from.number()) {
            const uint32_t id = from.number();
            piece.ref = ElementRef{id, from.number()};
        }
    }
    value.details.resize(from.number());
    for (std::string& line : value.details) line = from.text();
    if (from.number()) value.stream = std::make_shared<const std::string>(from.text());
    return value;
}

// All parts are written whatever the kind, so the reader need not branch on it.
void writeAnswer(Writer& to, const GetterAnswer& answer) {
    to.number(static_cast<uint32_t>(answer.kind));
    writeValue(to, answer.value);
    to.text(answer.exception);
    writeEvents(to, answer.events);
}

GetterAnswer readAnswer(Reader& from) {
    GetterAnswer answer;
    answer.kind = static_cast<GetterAnswer::Kind>(from.number());
    answer.value = readValue(from);
    answer.exception = from.text();
    answer.events = readEvents(from);
    return answer;
}

void writeCapture(Writer& to, const ElementCapture& capture) {
    to.number(static_cast<uint32_t>(capture.getters.size()));
    for (const CapturedGetter& getter : capture.getters) {
        to.number(getter.slot);
        to.text(getter.name);
        writeAnswer(to, getter.first);
        writeAnswer(to, getter.again);
    }
    writeEvents(to, capture.events);
}

}  // namespace

// Appends to what the text already holds, so several captures can lie one behind another in it.
void encodeCapture(const ElementCapture& capture, std::string& out) {
    Writer to(&out);
    writeCapture(to, capture);
}

// Runs the real encoding without a target. A capture with no getters and no events counts 8 bytes,
// for its two list counts.
std::size_t encodedSize(const ElementCapture& capture) {
    Writer counter(nullptr);
    writeCapture(counter, capture);
    return counter.written();
}

ElementCapture decodeCapture(std::string_view bytes) {
    Reader from(bytes);
    ElementCapture capture;
    capture.getters.resize(from.number());
    for (CapturedGetter& getter : capture.getters) {
        getter.slot = from.number();
        getter.name = from.text();
        getter.first = readAnswer(from);
        getter.again = readAnswer(from);
    }
    capture.events = readEvents(from);
    return capture;
}

}  // namespace mvhost
