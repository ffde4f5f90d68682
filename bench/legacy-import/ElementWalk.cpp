/*
 * Times one import and counts what comes out of it. walkImport opens the document, lets the reader
 * read it, then pulls elements until it gets null; walkSubtree visits the tree under each one, and
 * askEveryGetter calls the getters found for an element's type. They share one WalkResult, whose
 * complete flag is set last, so a result without it carries a failure text instead.
 */
#include "ElementWalk.h"

#include "marvosa/MVElement.h"
#include "marvosa/MVFileRef.h"
#include "marvosa/MVPreference.h"
#include "marvosa/MVReader.h"
#include "marvosa/MVStream.h"
#include "marvosa/MVValue.h"
#include "marvosa/host/MVGCatalog.h"
#include "marvosa/inspect/MVHost.h"

#include <x86intrin.h>

#include <chrono>
#include <exception>
#include <memory>
#include <vector>

namespace {

// An element whose type has no class info, or whose cast gives null, still counts in elements but
// adds no values.
void askEveryGetter(Element* element, WalkResult& result) {
    ++result.elements;
    if (element->GetElementType() == EL::RegularPage) ++result.pages;
    if (element->GetElementType() == EL::Picture) ++result.pictures;
    const mvhost::MVGClassInfo* info = mvhost::findMVGClass(element->GetElementType());
    void* object = info ? info->cast(element) : nullptr;
    if (!object) return;
    for (const mvhost::MVGGetterInfo& getter : info->getters) {
        // The value belongs to the framework once answered.
        std::unique_ptr<Value> value(getter.call(object));
        result.values += value != nullptr;
    }
}

// Uses a stack of its own instead of recursion, so a deep tree cannot exhaust the call stack.
void walkSubtree(Element* root, WalkResult& result) {
    std::vector<Element*> pending{root};
    while (!pending.empty()) {
        Element* element = pending.back();
        pending.pop_back();
        askEveryGetter(element, result);
        // Pushed last to first so that the first child is popped next: children A, B, C go on as
        // C, B, A, and A's whole subtree is visited before B.
        for (uint32_t i = element->GetChildCount(); i-- > 0;) pending.push_back(element->GetNthChild(i));
    }
}

}  // namespace

WalkResult walkImport(MVReader* (*getReader)(), const std::filesystem::path& document) {
    WalkResult result;
    const MVSysFileRef file(std::filesystem::absolute(document).string().c_str());
    std::unique_ptr<MVStream> stream(MVStreamUtilRef::CreateFileStreamRead(file, 0, 0));
    if (!stream) {
        result.failure = "the document cannot be opened";
        return result;
    }
    std::unique_ptr<MVReader> reader(getReader());
    if (!reader) {
        result.failure = "no reader";
        return result;
    }
    MVPreferenceList preferences;
    // Declared after the stream and the reader, so when something throws the elements are
    // destroyed first, then the reader, then the stream.
    std::vector<std::unique_ptr<Element>> roots;
    mvhost::ResetImportState();
    try {
        if (!reader->CanRead(stream.get())) {
            result.failure = "the reader cannot read the document";
            return result;
        }
        reader->GetPreferences(&preferences);
        // The laps come a few hundred thousand times a walk, so they read the processor's tick
        // counter, which costs next to nothing; the walk's whole time, read once from the
        // clock, is then shared out between the phases by their ticks.
        const auto started = std::chrono::steady_clock::now();
        uint64_t lap = __rdtsc();
        uint64_t readTicks = 0, pullTicks = 0, getterTicks = 0, endTicks = 0;
        // Each lap starts at the tick where the previous one ended, so no time falls between
        // phases. The last pull, the one that answers null, counts as pulling.
        const auto clock = [&lap](uint64_t& ticks) {
            const uint64_t now = __rdtsc();
            ticks += now - lap;
            lap = now;
        };
        reader->Read(stream.get(), &preferences);
        clock(readTicks);
        for (;;) {
            Element* element = reader->GetNextElement();
            clock(pullTicks);
            if (!element) break;
            roots.emplace_back(element);
            walkSubtree(element, result);
            clock(getterTicks);
        }
        reader->EndRead();
        // Cleared before the last lap, so that deleting the elements is timed together with
        // EndRead.
        roots.clear();
        clock(endTicks);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const double all = static_cast<double>(readTicks + pullTicks + getterTicks + endTicks);
        // With 10 seconds in all and 1000 of 4000 ticks, a phase gets 2.5 seconds. No ticks at all
        // gives 0 instead of a division by zero.
        const auto share = [&](uint64_t ticks) { return all > 0 ? seconds * static_cast<double>(ticks) / all : 0; };
        result.readSeconds = share(readTicks);
        result.pullSeconds = share(pullTicks);
        result.getterSeconds = share(getterTicks);
        result.endSeconds = share(endTicks);
        for (uint32_t i = 0; i < mvhost::ErrorCallCount(); ++i) {
            int32_t code = 0, second = 0;
            if (mvhost::ErrorCallAt(i, &code, &second)) result.errorCodes.push_back(code);
        }
        result.complete = true;
    } catch (const std::exception& error) {
        // A throw from the reader leaves the times at zero and the error codes uncollected, but
        // the counts reached so far stay.
        result.failure = std::string("the reader threw: ") + error.what();
    } catch (...) {
        result.failure = "the reader threw";
    }
    return result;
}
