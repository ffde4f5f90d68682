#pragma once

#include "marvosa/host/ValueText.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace mvhost {

// Something the framework or the host noticed at a point of the import. Elements are named in
// the text as "element <identifier> (type <number>)", the way the framework's contract notes
// name them; the dump replaces each mention with the element's label.
struct ImportEvent {
    enum class Kind { ErrorCode, ContractNote, Exception };
    Kind kind;
    std::string text;
};

// What one call of a getter answered.
struct GetterAnswer {
    enum class Kind { FrameworkDefault, None, Value, Exception };
    Kind kind = Kind::None;
    ValueText value;                  // for Value
    std::string exception;            // for Exception: the class (and message)
    std::vector<ImportEvent> events;  // error codes and contract notes made during the call
};

// A getter, called twice: `again` is the second call's answer.
struct CapturedGetter {
    uint32_t slot = 0;
    std::string name;
    GetterAnswer first;
    GetterAnswer again;
};

// What the host noticed and the getters answered for one element.
struct ElementCapture {
    std::vector<CapturedGetter> getters;
    std::vector<ImportEvent> events;
};

// Where one element's capture lies in a CaptureSpool: among the captures it keeps as they are
// (offset is then their index), or at its bytes.
struct CaptureSlot {
    uint64_t offset = 0;
    uint32_t size = 0;
    bool held = false;
};

class CaptureSpool;

// An element of the converted document as the host found it.
struct ElementNode {
    uint32_t id = 0;
    uint32_t type = 0;
    bool lateChild = false;  // added to its parent after the pulled element above it was pulled
    std::vector<ImportEvent> events;
    std::vector<CapturedGetter> getters;
    std::vector<std::size_t> children;  // indices into ImportRecord::nodes, in the order added
    // Where the events and getters are when they were put in the record's spool instead.
    std::optional<CaptureSlot> spooled = std::nullopt;
};

// One answer of GetNextElement other than null.
struct PullEntry {
    enum class Fate {
        Taken,            // a root of the converted document
        AdoptedLater,     // taken, then added as a child to another element by the reader
        DeletedByReader,  // taken, then deleted by the reader
        NotTaken,         // answered before, or a child of another element: not owned twice
    };
    uint32_t number = 0;  // counts the answers, from 1
    int32_t depth = 0;    // the chunk depth in force for it
    uint32_t id = 0;
    uint32_t type = 0;
    Fate fate = Fate::Taken;
    std::vector<ImportEvent> events;  // error codes and notes of the call that answered it
};

// Everything an import found, in order, for the dump. Lines are the prelude's and the end's
// plain text.
struct ImportRecord {
    using Entry = std::variant<std::string, ImportEvent, PullEntry>;
    std::vector<Entry> entries;
    // The converted document after the last pull: the pulled elements still held, each with its
    // subtree; roots lists the top ones in pull order.
    std::vector<ElementNode> nodes;
    std::vector<std::size_t> roots;
    // Elements alive when the dump is made but outside the converted document: identifier, type.
    std::map<uint32_t, uint32_t> liveOutside;
    // Identifiers this import gave out: above the first, up to the last.
    uint32_t issuedBefore = 0;
    uint32_t lastIssued = 0;
    // Holds the captures of the nodes that are spooled.
    std::shared_ptr<const CaptureSpool> spool;
};

}  // namespace mvhost
