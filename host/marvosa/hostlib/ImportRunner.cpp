/*
 * Takes one document through a reader and writes a text dump of what happened. run() checks the
 * document, gets the reader, reads, pulls elements, captures their getters' answers, renders the
 * record and then tears everything down before counting what is still alive. Reader calls such as
 * Read and GetNextElement go through guarded(), which turns exceptions, error codes and contract
 * notes into events, so each event is kept beside the call that caused it. The record, the spool,
 * the event cursors and the list of pulled elements are member state that run() does not clear
 * first, so runImport makes a fresh runner for each import.
 */
#include "marvosa/host/ImportRunner.h"

#include "marvosa/MVG.h"
#include "marvosa/MVReader.h"
#include "marvosa/host/CaptureSpool.h"
#include "marvosa/host/DocumentPath.h"
#include "marvosa/host/ExceptionText.h"
#include "marvosa/host/ImportError.h"
#include "marvosa/host/MVGCatalog.h"
#include "marvosa/host/ModuleLoader.h"
#include "marvosa/host/TreeDump.h"
#include "marvosa/inspect/MVHost.h"

#include <windows.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <typeinfo>

namespace mvhost {
namespace {

// Enough for any reader's preference list; a list that answers more is cut there.
constexpr int32_t kMostPreferences = 10000;

// u8string() gives char8_t units, which do not convert to std::string in C++20, so they are copied
// one by one.
std::string utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// Binary mode keeps the bytes as they are; text mode on Windows would turn CR LF into LF. run()
// calls this for the throw alone, makeInput for the content.
std::ifstream openDocument(const std::filesystem::path& document) {
    std::ifstream file(document, std::ios::binary);
    if (!file) throw ImportError(ImportFailure::DocumentUnreadable, utf8(document));
    return file;
}

// The document as the reader gets it, and the buffer a memory stream reads.
struct Input {
    // The stream is created from a raw pointer to this buffer, so the buffer must outlive it.
    // Members are destroyed in reverse order, so declaring the buffer first makes it go last;
    // run() resets the two in the same order. For a file stream it stays null.
    std::unique_ptr<MVMemXferBytes> bytes;
    std::unique_ptr<MVStream> stream;
};

Input makeInput(const ImportOptions& options) {
    Input input;
    if (options.stream == InputStream::Memory) {
        std::ifstream file = openDocument(options.document);
        const std::string content(std::istreambuf_iterator<char>(file), {});
        input.bytes = std::make_unique<MVMemXferBytes>();
        input.bytes->Write(content.data(), static_cast<uint32_t>(content.size()));
        // The position goes back to the start after the write, so that reading begins at the
        // document's first byte.
        input.bytes->Seek(0, MVSeekFromStart);
        input.stream.reset(MVStreamUtilRef::CreateMemoryStreamRead(input.bytes.get()));
        return input;
    }
    // Filled only when the file reference takes a narrow path, and read below only in that same
    // case. It lives outside the branch because its characters are still needed when the reference
    // is built.
    std::optional<std::string> narrow;
    if (!options.unicodeRef) {
        narrow = AnsiDocumentPath(options.document);
        if (!narrow) {
            // No narrow path can mean two things: the file exists but its name has no ANSI form,
            // or there is no such file. Only the first gets the extra explanation in the error.
            const bool there = std::filesystem::exists(options.document);
            throw ImportError(ImportFailure::DocumentUnreadable,
                              there ? utf8(options.document) + ": " + kNoAnsiDocumentPath
                                    : utf8(options.document));
        }
    }
    const MVSysFileRef file = options.unicodeRef
                                  ? MakeUnicodeFileRef(std::filesystem::absolute(options.document).c_str())
                                  : MVSysFileRef(narrow->c_str());
    input.stream.reset(MVStreamUtilRef::CreateFileStreamRead(file, 0, 0));
    // The factory reports a file it could not open by answering null, which becomes the same error
    // as a failed openDocument.
    if (!input.stream) throw ImportError(ImportFailure::DocumentUnreadable, utf8(options.document));
    return input;
}

// How contract notes name an element; the dump puts the element's label in its place.
std::string mention(const Element* element) {
    // TreeDump::labelled searches for exactly this wording, as in "element 12 (type 3)". If the
    // text here changes, notes keep the raw numbers instead of the dump's labels.
    return "element " + std::to_string(element->GetID()) + " (type " +
           std::to_string(element->GetElementType()) + ")";
}

// A four-character code in quotes when its bytes are printable, else in hexadecimal.
std::string fourCharacterCode(uint32_t code) {
    // The highest byte comes first: 0x54455854 gives 'TEXT'.
    std::string text = "'";
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>((code >> shift) & 0xFF);
        // A quote or backslash also falls back to hexadecimal, so the quoted form stays
        // unambiguous. Bytes from 0x80 up are caught whether char is signed (they are below 0x20)
        // or unsigned (they are above 0x7E).
        if (c < 0x20 || c > 0x7E || c == '\'' || c == '\\') return "0x" + hexNumber(code, 8);
        text += c;
    }
    return text + "'";
}

std::string formatText(const Format& format) {
    // The extension is a fixed array that the reader may have filled to the end, so the search for
    // the zero byte is bounded by the array's size and the text is built with a length.
    const void* end = std::memchr(format.ext, 0, sizeof format.ext);
    const std::size_t length = end ? static_cast<const char*>(end) - format.ext : sizeof format.ext;
    return fourCharacterCode(format.type) + " " + fourCharacterCode(format.creator) + " " +
           quoted({format.ext, length}) + (end ? "" : " (no zero byte)");
}

// The element and its subtree, the element first, each child's subtree in the order added.
std::vector<Element*> subtreeOf(Element* root) {
    std::vector<Element*> order;
    // An explicit stack replaces recursion, so a deep tree does not use up the call stack.
    std::vector<Element*> pending{root};
    while (!pending.empty()) {
        Element* element = pending.back();
        pending.pop_back();
        order.push_back(element);
        // Children are pushed last to first so that the first is popped next. With root A,
        // children B and C, and D under B, the order is A, B, D, C. The test before the decrement
        // ends the loop at once for a count of 0, where an unsigned index would otherwise wrap.
        for (uint32_t i = element->GetChildCount(); i-- > 0;) pending.push_back(element->GetNthChild(i));
    }
    return order;
}

// What an element that fails the cast to the class of its type really is.
std::string actualClasses(Element* element) {
    // Tries the cast of every row in the catalogue, so an element that derives from several
    // framework classes has them all listed, separated by commas.
    std::string classes;
    for (const MVGClassInfo& info : mvgCatalog()) {
        if (info.cast(element)) classes += (classes.empty() ? "MVG" : ", MVG") + std::string(info.name);
    }
    return "it derives from " + (classes.empty() ? std::string("no framework class") : classes) +
           " (its class is " + demangledName(typeid(*element).name()) + ")";
}

std::string elementCount(uint32_t count) {
    return std::to_string(count) + (count == 1 ? " element" : " elements");
}

// Keeps failure injection to the reader's part of the import, whatever way the import ends.
class FailureInjection {
public:
    // Injection starts here and the destructor switches it off with 0, also when an exception
    // leaves the scope. Copying is barred because the copy's destructor would end the injection
    // early.
    explicit FailureInjection(uint32_t n) { FailAllocationAt(n); }
    ~FailureInjection() { FailAllocationAt(0); }
    FailureInjection(const FailureInjection&) = delete;
    FailureInjection& operator=(const FailureInjection&) = delete;
};

}  // namespace

ImportRunner::ImportRunner(const ImportOptions& options) : options_(options) {}

// TreeDump::render writes a string entry as it stands and adds the line break itself.
void ImportRunner::line(std::string text) { record_.entries.emplace_back(std::move(text)); }

// The events become entries of their own at the end of the record, so a caller that wants them
// below its result adds its line first. The vector is left empty for reuse.
void ImportRunner::addEvents(std::vector<ImportEvent>& events) {
    for (auto& event : events) record_.entries.emplace_back(std::move(event));
    events.clear();
}

// Two cursors remember how far the framework's logs have been read, so each error call and note is
// reported once, by the first drain after it happened. Error codes come before notes, whatever
// their order within the call.
void ImportRunner::drainInto(std::vector<ImportEvent>& events) {
    for (; errorCallsSeen_ < ErrorCallCount(); ++errorCallsSeen_) {
        int32_t code = 0;
        int32_t second = 0;
        ErrorCallAt(errorCallsSeen_, &code, &second);
        events.push_back(
            {ImportEvent::Kind::ErrorCode, std::to_string(code) + " (" + std::to_string(second) + ")"});
    }
    for (; notesSeen_ < ContractNoteCount(); ++notesSeen_) {
        events.push_back({ImportEvent::Kind::ContractNote, ContractNoteAt(notesSeen_)});
    }
}

// Looks like a framework note in the dump, but the framework's own count does not include it;
// hostNotes_ counts it so that trailer() can add the two.
void ImportRunner::hostNote(std::vector<ImportEvent>& events, std::string text) {
    events.push_back({ImportEvent::Kind::ContractNote, std::move(text)});
    ++hostNotes_;
}

// Answers true when the call returned and false when it threw. The codes and notes raised during
// the call come first and the exception last, as in "... out of Read". An empty exception text
// stands for a normal return.
bool ImportRunner::guarded(const char* operation, const std::function<void()>& call,
                           std::vector<ImportEvent>& events) {
    std::string exception;
    try {
        call();
    } catch (...) {
        exception = currentExceptionText();
    }
    drainInto(events);
    if (exception.empty()) return true;
    events.push_back({ImportEvent::Kind::Exception, exception + " out of " + operation});
    return false;
}

// For calls whose events may go into the record at once. Where a result line has to stand above
// the events, the callers use guarded() and addEvents() themselves.
bool ImportRunner::guardedStep(const char* operation, const std::function<void()>& call) {
    std::vector<ImportEvent> events;
    const bool returned = guarded(operation, call, events);
    addEvents(events);
    return returned;
}

std::string ImportRunner::run() {
    std::ostringstream out;
    run(out);
    return out.str();
}

void ImportRunner::run(std::ostream& out) {
    // Declared before the input, the preferences and the reader, so that if an exception leaves
    // run() they are destroyed while the module's code is still loaded. It stays empty when the
    // options supply the function directly.
    std::optional<ModuleLoader> module;
    GetReaderFunction getReader = options_.getReader;
    // The document first: a document that cannot be read is the caller's mistake, not the module's.
    openDocument(options_.document);
    if (!getReader) {
        module.emplace(options_.module);
        getReader = module->getReader();
    }
    line("import-dump 1");
    line("module: " + (options_.moduleName.empty() ? utf8(options_.module.filename()) : options_.moduleName));
    line("file: " + utf8(options_.document.filename()));

    ResetImportState();
    spool_ = std::make_shared<CaptureSpool>();
    record_.spool = spool_;
    // The baselines are taken before the stream, the preference list and the reader exist. All of
    // these are released again before the trailer, so a difference of 0 there means that nothing
    // of the import stayed behind.
    const uint32_t blocksBefore = MemoryLiveBlocks();
    const uint32_t elementsBefore = LiveElementCount();
    // Identifiers above this one, up to lastIssued, were issued during the import;
    // TreeDump::reference uses the range to tell an element that is gone from a number it does not
    // know.
    record_.issuedBefore = LastIssuedIdentifier();
    // The host's own objects come first, so that failure injection counts the reader's allocations.
    Input input = makeInput(options_);
    auto preferences = std::make_unique<MVPreferenceList>();
    std::unique_ptr<MVReader> reader;
    int32_t chunkDepth = 0;
    {
        FailureInjection injection(options_.failAlloc);
        MVReader* made = nullptr;
        // If GetReader throws, made stays null but the exception is already in the record, so the
        // null line is written only after a normal return.
        if (guardedStep("GetReader", [&] { made = getReader(); }) && !made) line("reader: null");
        reader.reset(made);
        bool readCalled = false;
        // Each step runs only when the one before it succeeded: an exception in any of them, or a
        // CanRead answer of 0 without forceRead, ends the import before Read.
        if (reader && describeReader(*reader) && listFileTypes(*reader) &&
            askCanRead(*reader, *input.stream) && listPreferences(*reader, *preferences)) {
            // Set before the call, so EndRead follows even when Read throws.
            readCalled = true;
            // The reader has still filled the list in listPreferences; with noPrefs it is only
            // kept from Read.
            MVPreferenceList* list = options_.noPrefs ? nullptr : preferences.get();
            // Pulling starts only when every requested Read has returned normally.
            if (read(*reader, *input.stream, list, "read") &&
                (!options_.readTwice || read(*reader, *input.stream, list, "read again"))) {
                pull(*reader);
            }
        }
        // Runs before EndRead, and also after a failed read or pull, so what was taken until then
        // still gets into the dump. In late mode this is where the getters are asked.
        captureRestAndKeepForest();
        if (readCalled) endRead(*reader);
        if (reader) listWarnings(*reader);
        chunkDepth = ChunkDepth();
    }

    // Every element alive outside the converted document, for references to it.
    std::set<uint32_t> inDocument;
    // Only elements under a kept root have a node. Any other living element goes into liveOutside,
    // so that a reference to it shows as "not-in-tree" with its real type.
    for (const ElementNode& node : record_.nodes) inDocument.insert(node.id);
    for (uint32_t i = 0; i < LiveElementCount(); ++i) {
        const Element* element = LiveElementAt(i);
        if (!inDocument.count(element->GetID()))
            record_.liveOutside[element->GetID()] = element->GetElementType();
    }
    record_.lastIssued = LastIssuedIdentifier();

    // The constructor gives out labels from the finished record, so nodes, roots and liveOutside
    // must be complete by now.
    const TreeDump dump(record_, {options_.show, options_.saveStreams});
    dump.render(out);

    // Elements and the reader can be of classes whose destructors live in the module, so both go
    // before the module is unloaded.
    releasePulled();
    // Asked while the stream still exists; the next line deletes it.
    const uint32_t releaseCalls = ReleaseStreamCalls(input.stream.get());
    input.stream.reset();
    input.bytes.reset();
    preferences.reset();
    reader.reset();
    if (module) module->unload();
    // Comes last, so its counts and late events cover the whole teardown. The dump is still needed
    // to put labels into those events.
    out << trailer(dump, blocksBefore, elementsBefore, releaseCalls, chunkDepth);
}

// The base value is read before the call, so it is shown even when ReservedOperation throws; the
// line then ends without the reserved part.
bool ImportRunner::describeReader(MVReader& reader) {
    int32_t reserved = 0;
    const std::string base = "reader: base-value " + std::to_string(ReaderBaseValue(&reader));
    std::vector<ImportEvent> events;
    const bool returned = guarded(
        "ReservedOperation", [&] { reserved = reader.ReservedOperation(); }, events);
    line(returned ? base + " reserved " + std::to_string(reserved) : base);
    addEvents(events);
    return returned;
}

bool ImportRunner::listFileTypes(MVReader& reader) {
    Format* types = nullptr;
    int16_t count = 0;
    std::vector<ImportEvent> events;
    const bool returned = guarded(
        "GetFileTypes", [&] { reader.GetFileTypes(&types, &count); }, events);
    if (returned) {
        // A positive count with a null pointer is shown as, for example, "file-types: 3 (no
        // array)". A count of zero or less lists nothing.
        line("file-types: " + std::to_string(count) + (count > 0 && !types ? " (no array)" : ""));
        for (int16_t i = 0; types && i < count; ++i) line("  " + formatText(types[i]));
    }
    // The reader made the array with the memory service; the framework frees it there.
    MVMemoryHandler::GetMemoryService()->DeAllocate(types);
    // guarded() drained before the array was freed, so a second drain is needed; otherwise a note
    // raised by the freeing would appear under the next call.
    drainInto(events);
    addEvents(events);
    return returned;
}

// forceRead overrides an answer of 0 but not an exception.
bool ImportRunner::askCanRead(MVReader& reader, MVStream& stream) {
    uint16_t canRead = 0;
    std::vector<ImportEvent> events;
    const bool returned = guarded(
        "CanRead", [&] { canRead = reader.CanRead(&stream); }, events);
    if (returned) line("can-read: " + std::to_string(canRead));
    addEvents(events);
    return returned && (canRead != 0 || options_.forceRead);
}

bool ImportRunner::listPreferences(MVReader& reader, MVPreferenceList& preferences) {
    if (!guardedStep("GetPreferences", [&] { reader.GetPreferences(&preferences); })) return false;
    std::vector<MVPreference*> listed;
    // A null answer marks the end of the list.
    for (int32_t i = 0; i < kMostPreferences && preferences.GetNthPreference(i); ++i) {
        listed.push_back(preferences.GetNthPreference(i));
    }
    line("preferences: " + std::to_string(listed.size()));
    for (MVPreference* preference : listed) {
        int16_t first = 0;
        uint32_t second = 0;
        uint16_t current = 0;
        // A false answer means that the preference is not the framework's boolean class; its value
        // is then asked for below.
        if (BooleanPreferenceState(preference, &first, &second, &current)) {
            line("  boolean (" + std::to_string(first) + ", " + std::to_string(second) + ") current " +
                 std::to_string(current));
            continue;
        }
        // A preference class of the reader's own: its value is asked for.
        std::string value;
        std::vector<ImportEvent> events;
        // The result is ignored on purpose: after an exception the line ends with an empty value,
        // the exception follows as an event, and the listing goes on with the next preference.
        guarded(
            "GetCurrentValue",
            [&] {
                std::unique_ptr<Value> answer(preference->GetCurrentValue());
                if (!answer) {
                    value = "none";
                    return;
                }
                for (const auto& piece : valueText(*answer, {options_.streamBytes}).head) value += piece.text;
            },
            events);
        line("  " + demangledName(typeid(*preference).name()) + " current " + value);
        addEvents(events);
    }
    // The option sets the first preference only. An empty list is noted and the import continues,
    // while an exception from the setter stops it before Read.
    if (!options_.prefSize) return true;
    MVPreference* first = preferences.GetNthPreference(0);
    if (!first) {
        line("preference 0: none to set");
        return true;
    }
    const uint16_t size = *options_.prefSize;
    if (!guardedStep("SetCurrentValue", [&] { first->SetCurrentValue(size); })) return false;
    line("preference 0 set to " + std::to_string(size));
    return true;
}

bool ImportRunner::read(MVReader& reader, MVStream& stream, MVPreferenceList* preferences,
                        const char* label) {
    std::vector<ImportEvent> events;
    const bool returned = guarded(
        "Read", [&] { reader.Read(&stream, preferences); }, events);
    // Looked up even when Read threw, so the dump tells whether the reader had stored the stream
    // before it failed.
    const MVStream* stored = ReaderStream(&reader);
    line(std::string(label) + ": " +
         (stored == &stream ? "stream stored"
          : stored          ? "another stream stored"
                            : "no stream stored"));
    addEvents(events);
    return returned;
}

void ImportRunner::pull(MVReader& reader) {
    uint32_t answers = 0;
    for (;;) {
        // The limit is tested before the reader is asked, so a limit of 0 pulls nothing and gives
        // "end: stopped after 0 elements".
        if (answers >= options_.maxElements) {
            line("end: stopped after " + elementCount(answers) + " (--max-elements " +
                 std::to_string(options_.maxElements) + ")");
            return;
        }
        Element* element = nullptr;
        std::vector<ImportEvent> events;
        const bool returned = guarded(
            "GetNextElement", [&] { element = reader.GetNextElement(); }, events);
        if (!returned || !element) {
            addEvents(events);
            line(std::string("end: ") + (returned ? "null" : "exception") + " after " +
                 elementCount(answers));
            return;
        }
        // Identifier and type are copied because the reader may delete the element later. The
        // entry has to be in place before takeAnswer, which works on the last one. Numbering
        // starts at 1.
        record_.entries.emplace_back(PullEntry{++answers, ChunkDepth(), element->GetID(),
                                               element->GetElementType(), PullEntry::Fate::Taken,
                                               std::move(events)});
        takeAnswer(element);
    }
}

// Decides whether the host takes the element over. Notes go into the entry's own event list, not
// into the record's entries, so the reference to the last entry stays valid.
void ImportRunner::takeAnswer(Element* element) {
    auto& pull = std::get<PullEntry>(record_.entries.back());
    // The identifier is remembered even if the element is then refused. Taking the same element
    // twice would show it twice and delete it twice.
    if (!answered_.insert(element->GetID()).second) {
        pull.fate = PullEntry::Fate::NotTaken;
        hostNote(pull.events, "GetNextElement answered " + mention(element) + " again: not taken twice");
        return;
    }
    // A child goes away with its parent, so it must not become a root that the host deletes.
    if (const Element* parent = ParentOf(element)) {
        pull.fate = PullEntry::Fate::NotTaken;
        hostNote(pull.events, "GetNextElement answered " + mention(element) + ", a child of " +
                                  mention(parent) + ": not taken");
        return;
    }
    // The entry is kept by index, since the record goes on growing and a reference into it would
    // not last.
    taken_.push_back({element, element->GetID(), record_.entries.size() - 1});
    const std::vector<Element*> subtree = subtreeOf(element);
    // Remembers who was in the subtree at the time of the pull; an element found in it later
    // without being listed here is marked as a late child.
    for (const Element* member : subtree) inPulledSubtrees_.insert(member->GetID());
    if (options_.getters == GetterTime::Late) return;
    // Outside late mode the getters are asked right here, before the next GetNextElement can
    // change anything. Elements are looked up by identifier afterwards.
    for (Element* member : subtree) captures_.emplace(member->GetID(), spool_->put(captureElement(member)));
}

void ImportRunner::captureRestAndKeepForest() {
    for (const Pulled& pulled : taken_) {
        auto& pull = std::get<PullEntry>(record_.entries[pulled.entry]);
        // This test must come before any use of the pointer, which may dangle. The note is
        // therefore built from the saved identifier and type instead of through mention().
        // Comparing the pointer as well makes sure that the identifier still belongs to the same
        // object.
        if (FindLiveElement(pulled.id) != pulled.element) {
            pull.fate = PullEntry::Fate::DeletedByReader;
            hostNote(pull.events, "element " + std::to_string(pulled.id) + " (type " +
                                      std::to_string(pull.type) +
                                      "), answered by GetNextElement, was deleted by the reader");
            continue;
        }
        // An element that got a parent after the pull is no root any more; it appears below that
        // parent if the parent's own tree is kept.
        if (const Element* parent = ParentOf(pulled.element)) {
            pull.fate = PullEntry::Fate::AdoptedLater;
            hostNote(pull.events, mention(pulled.element) + ", answered by GetNextElement, was added to " +
                                      mention(parent) + " afterwards");
            continue;
        }
        // The root and its subtree as they are now, in pre-order; an element not yet captured is
        // captured now: in late mode every one, in now mode a child added after the pull.
        record_.roots.push_back(record_.nodes.size());
        // Each pending element carries the index of its parent's node, SIZE_MAX for the root. With
        // root A, children B and C, and D under B, the nodes are A 0, B 1, D 2, C 3; A gets
        // children 1 and 3, B gets 2. Indices are used because the node list moves as it grows.
        std::vector<std::pair<Element*, std::size_t>> pending{{pulled.element, SIZE_MAX}};
        while (!pending.empty()) {
            const auto [element, parent] = pending.back();
            pending.pop_back();
            const uint32_t id = element->GetID();
            auto capture = captures_.find(id);
            if (capture == captures_.end())
                capture = captures_.emplace(id, spool_->put(captureElement(element))).first;
            const std::size_t index = record_.nodes.size();
            record_.nodes.push_back(ElementNode{
                id, element->GetElementType(), !inPulledSubtrees_.count(id), {}, {}, {}, capture->second});
            if (parent != SIZE_MAX) record_.nodes[parent].children.push_back(index);
            for (uint32_t i = element->GetChildCount(); i-- > 0;)
                pending.push_back({element->GetNthChild(i), index});
        }
    }
}

// An element without a catalogue row, or one that is not of the class its type number promises,
// gets a note and no getters: calling them on the wrong class would be undefined.
ElementCapture ImportRunner::captureElement(Element* element) {
    ElementCapture capture;
    const MVGClassInfo* info = findMVGClass(element->GetElementType());
    if (!info) {
        hostNote(capture.events, mention(element) + " has a type without a class in the catalogue; " +
                                     actualClasses(element));
        return capture;
    }
    // The cast's result has to be passed on, not the element's own pointer: the calling functions
    // turn the void pointer straight back into the class of this row.
    void* object = info->cast(element);
    if (!object) {
        hostNote(capture.events,
                 mention(element) + " is no MVG" + std::string(info->name) + "; " + actualClasses(element));
        return capture;
    }
    // Every getter in slot order, then every getter again: an answer that depends on what was
    // asked before shows in the second round.
    for (const MVGGetterInfo& getter : info->getters) {
        capture.getters.push_back({getter.slot, getter.name, ask(getter.call, object), {}});
    }
    // With getters A, B and C the calls run A, B, C, A, B, C. The first loop has already made one
    // entry for each getter, so the indices match.
    for (std::size_t i = 0; i < info->getters.size(); ++i)
        capture.getters[i].again = ask(info->getters[i].call, object);
    return capture;
}

// Does not use guarded(), because here an exception is the getter's answer and not an event. The
// value then stays null.
GetterAnswer ImportRunner::ask(Value* (*getter)(void*), void* object) {
    GetterAnswer answer;
    Value* value = nullptr;
    ClearDefaultMark();
    try {
        value = getter(object);
    } catch (...) {
        answer.kind = GetterAnswer::Kind::Exception;
        answer.exception = currentExceptionText();
    }
    // Read before valueText or the deletion can run other code. With a null value, a set mark
    // makes the answer the framework's default; without the mark it is None.
    const bool frameworkDefault = DefaultMarkSet();
    if (value) {
        // The value belongs to the framework once answered: shown, then deleted.
        std::unique_ptr<Value> owned(value);
        answer.kind = GetterAnswer::Kind::Value;
        answer.value = valueText(*owned, {options_.streamBytes});
        // A stream's every byte is kept only to be saved: a document's pictures would take a
        // large part of a 32-bit process's memory.
        if (!options_.saveStreams) answer.value.stream.reset();
    } else if (answer.kind != GetterAnswer::Kind::Exception) {
        answer.kind = frameworkDefault ? GetterAnswer::Kind::FrameworkDefault : GetterAnswer::Kind::None;
    }
    // The value is already deleted here, so whatever was raised by the getter, by showing the
    // value or by deleting it is attached to this answer.
    drainInto(answer.events);
    return answer;
}

void ImportRunner::endRead(MVReader& reader) {
    if (guardedStep("EndRead", [&] { reader.EndRead(); })) line("end-read: done");
}

// The first exception ends the listing, and the codes already written stay. A count of zero or
// less lists none.
void ImportRunner::listWarnings(MVReader& reader) {
    int32_t count = 0;
    if (!guardedStep("GetNoOfWarnings", [&] { count = reader.GetNoOfWarnings(); })) return;
    line("warnings: " + std::to_string(count));
    for (int32_t i = 0; i < count; ++i) {
        int32_t code = 0;
        if (!guardedStep("GetNthWarningCode", [&] { code = reader.GetNthWarningCode(i); })) return;
        line("  " + std::to_string(code));
    }
}

// Deletes the converted document: each pulled element that is still alive and still a root,
// once. One that the reader deleted or gave a parent is not touched.
void ImportRunner::releasePulled() {
    for (const Pulled& pulled : taken_) {
        // The lookup comes first, so ParentOf is only given an element that is still alive.
        if (FindLiveElement(pulled.id) == pulled.element && !ParentOf(pulled.element)) delete pulled.element;
    }
    taken_.clear();
}

std::string ImportRunner::trailer(const TreeDump& dump, uint32_t blocksBefore, uint32_t elementsBefore,
                                  uint32_t releaseCalls, int32_t chunkDepth) {
    std::string text;
    std::vector<ImportEvent> late;
    // Picks up what was raised since the last drain, mainly during the teardown in run(), and
    // writes it above the counts.
    drainInto(late);
    for (const auto& event : late) text += dump.eventLine(event) + "\n";
    // Signed 64-bit arithmetic lets the count go down: 3 now against 5 before gives -2, where
    // unsigned subtraction would give 4294967294.
    const auto difference = [](uint32_t now, uint32_t before) {
        return std::to_string(static_cast<int64_t>(now) - static_cast<int64_t>(before));
    };
    text += "elements alive after unload: " + difference(LiveElementCount(), elementsBefore) + "\n";
    text += "memory blocks live after unload: " + difference(MemoryLiveBlocks(), blocksBefore) + "\n";
    text += "input stream ReleaseStream calls: " + std::to_string(releaseCalls) + "\n";
    text += "chunk depth at end: " + std::to_string(chunkDepth) + "\n";
    const uint32_t notes = ContractNoteCount() + hostNotes_;
    text += "contract notes: " + (notes ? std::to_string(notes) : std::string("none")) + "\n";
    return text;
}

std::string runImport(const ImportOptions& options) { return ImportRunner(options).run(); }

void runImport(const ImportOptions& options, std::ostream& out) { ImportRunner(options).run(out); }

}  // namespace mvhost
