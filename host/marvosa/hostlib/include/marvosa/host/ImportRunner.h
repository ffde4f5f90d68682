#pragma once

#include "marvosa/host/ImportOptions.h"
#include "marvosa/host/ImportRecord.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class Element;
class MVPreferenceList;
class MVReader;
class MVStream;

namespace mvhost {

// Drives a reader through one import in the one order a reader expects of the framework, on
// this thread, and records what it does: the answers of each call, every error code and
// contract note where it was made, every exception by class, and the converted document with
// each getter's answers, asked twice. It owns every element the reader answers, once.
class ImportRunner {
public:
    explicit ImportRunner(const ImportOptions& options);

    // The dump. Throws ImportError when the document cannot be read or the module cannot be
    // loaded; whatever the reader does ends up in the dump instead.
    std::string run();
    // The dump written to `out` as it is rendered, never held whole: the dump of a publication
    // of the most pages, with the values it is made from, does not fit a 32-bit process beside
    // the converted document. What the getters answer goes to a temporary file as the import
    // takes the elements; the text is rendered after EndRead all the same, since labels and
    // references name the converted document as the reader left it.
    void run(std::ostream& out);

private:
    struct Pulled {
        Element* element;
        uint32_t id;
        std::size_t entry;  // its PullEntry in the record
    };

    void line(std::string text);
    void addEvents(std::vector<ImportEvent>& events);
    // Calls into the reader; an exception of any class is caught and added to the events after
    // the error codes and contract notes the call made. Answers whether the call returned.
    bool guarded(const char* operation, const std::function<void()>& call, std::vector<ImportEvent>& events);
    bool guardedStep(const char* operation, const std::function<void()>& call);
    void drainInto(std::vector<ImportEvent>& events);
    void hostNote(std::vector<ImportEvent>& events, std::string text);

    // The steps, in the order of the sequence; each answers whether the sequence goes on.
    bool describeReader(MVReader& reader);
    bool listFileTypes(MVReader& reader);
    bool askCanRead(MVReader& reader, MVStream& stream);
    bool listPreferences(MVReader& reader, MVPreferenceList& preferences);
    bool read(MVReader& reader, MVStream& stream, MVPreferenceList* preferences, const char* label);
    void pull(MVReader& reader);
    void takeAnswer(Element* element);
    void captureRestAndKeepForest();
    void endRead(MVReader& reader);
    void listWarnings(MVReader& reader);

    ElementCapture captureElement(Element* element);
    GetterAnswer ask(Value* (*getter)(void*), void* object);
    void releasePulled();
    std::string trailer(const class TreeDump& dump, uint32_t blocksBefore, uint32_t elementsBefore,
                        uint32_t releaseCalls, int32_t chunkDepth);

    const ImportOptions& options_;
    ImportRecord record_;
    uint32_t errorCallsSeen_ = 0;
    uint32_t notesSeen_ = 0;
    uint32_t hostNotes_ = 0;
    std::vector<Pulled> taken_;
    std::set<uint32_t> answered_;          // every element GetNextElement answered
    std::set<uint32_t> inPulledSubtrees_;  // the subtrees of taken elements when they were taken
    std::shared_ptr<CaptureSpool> spool_;
    std::map<uint32_t, CaptureSlot> captures_;  // each captured element's place in the spool
};

// The dump of one import (see ImportRunner::run).
std::string runImport(const ImportOptions& options);
void runImport(const ImportOptions& options, std::ostream& out);

}  // namespace mvhost
