/*
 * Writes the App document: frames, book, actions and transitions, in that order, with a section
 * left out when the state holds nothing for it. The sections share one stream, and nesting follows
 * scope, since an EnclosingElement spans what is written during its lifetime. Transitions are
 * looked up per spread through the callbacks in TransitionQueries, then written per frame unless
 * one serves them all.
 */
#include "vividoc_interactivity/EmbeddedData.h"

#include "ActionElements.h"
#include "vividoc_interactivity/FrameClasses.h"

#include <algorithm>

namespace vividoc {

namespace {

constexpr double kFullGrab = 100.0;
constexpr double kBelowFull = 99.99999999;
constexpr double kNoGrab = 1e-8;

// Snaps values at or beyond either end onto the end itself: 99.999999995 and 150 become 100, 1e-9
// and -3 become 0, and 42.5 passes unchanged. A NaN fails the first comparison and comes out as
// 100.
double clampedGrab(double percent) {
    const double clamped = percent < kBelowFull ? percent : kFullGrab;
    return clamped > kNoGrab ? clamped : 0.0;
}

const wchar_t* flag(std::int16_t value) { return value != 0 ? L"t" : L"f"; }

void writeFrames(IXMLOutStream* stream, std::uint32_t frameCount) {
    if (frameCount == 0) return;
    const EnclosingElement frames(stream, L"Frames");
    // Numbering starts at 1, so a count of 3 names frames 1 to 3. PlanFrameZero builds its frame
    // classes over the same range with the same FrameClassName, and the two must agree for these
    // names to match real classes.
    for (std::uint32_t frame = 1; frame <= frameCount; ++frame) {
        XMLAttributeList attributes;
        AddAttribute(attributes, L"c", TSString::FromUTF8(FrameClassName(frame).c_str()));
        WriteEmptyElement(stream, L"Frame", attributes);
    }
}

void writeBook(IXMLOutStream* stream, const InteractivityState& state) {
    if (state.book.enabled == 0) return;
    XMLAttributeList attributes;
    AddAttribute(attributes, L"grab", TSString(L"c"));
    AddNumber(attributes, L"w", state.frameWidth);
    AddNumber(attributes, L"h", state.frameHeight);
    TSString grab;
    grab.AppendNumber(clampedGrab(state.book.grabPercent));
    AddAttribute(attributes, L"grabpct", grab);
    AddAttribute(attributes, L"tease", TSString(flag(state.book.tease)));
    AddAttribute(attributes, L"slopeatrest", TSString(flag(state.book.slopeAtRest)));
    WriteEmptyElement(stream, L"Book", attributes);
}

void writeActions(IXMLOutStream* stream, const InteractivityState& state) {
    // Without items or a frame map the Actions element is omitted, not written empty.
    if (!state.items || state.items->empty() || !state.frames) return;
    const EnclosingElement actions(stream, L"Actions");
    for (const auto& item : *state.items) item->Write(stream, *state.frames);
}

// Zero direction, kind and speed, with no frame given: the same frameless form that writeSpread
// uses for a transition covering every frame.
void writeNoTransition(IXMLOutStream* stream) { WriteTransition(stream, 0, 0, 0, std::nullopt); }

// A spread's transition applies to every frame, or to the frames its pages became.
void writeSpread(IXMLOutStream* stream, const InteractivityState& state, const TransitionQueries& queries,
                 PageFrameMap::ItemId spread, bool everyFrame) {
    const auto transition = queries.of ? queries.of(spread) : std::nullopt;
    if (!transition) {
        writeNoTransition(stream);
        return;
    }
    if (everyFrame) {
        WriteTransition(stream, transition->direction, transition->kind, transition->speed, std::nullopt);
        return;
    }
    // Needs state.frames, which writeTransitions has tested before it gets here. A spread whose
    // pages became frames 2 and 3 yields two elements with equal values.
    for (const auto frame : state.frames->FramesOfSpread(spread))
        WriteTransition(stream, transition->direction, transition->kind, transition->speed, frame);
}

// The spreads that hold the listed pages, each once, in the order first met.
std::vector<PageFrameMap::ItemId> listedSpreads(const std::vector<PageFrameMap::Entry>& pages) {
    // Entries without a known spread are skipped, so spreads 7, 7, none, 5, 7 give 7, 5. The
    // search through the result itself is what preserves the order.
    std::vector<PageFrameMap::ItemId> spreads;
    for (const auto& entry : pages) {
        if (!entry.spread) continue;
        if (std::find(spreads.begin(), spreads.end(), entry.spread->spread) == spreads.end())
            spreads.push_back(entry.spread->spread);
    }
    return spreads;
}

// A spread holding several listed pages is written once: its elements already
// name every frame its pages became.
void writeTransitions(IXMLOutStream* stream, const InteractivityState& state, const TransitionQueries& queries) {
    // Without pages or a frame map the whole element is left out. Transitions switched off, or
    // pages with no known spread, still produce the element, holding a single zeroed entry.
    if (!state.pages || state.pages->empty() || !state.frames) return;
    const EnclosingElement transitions(stream, L"Transitions");
    if (!state.includeTransitions) {
        writeNoTransition(stream);
        return;
    }
    const auto spreads = listedSpreads(*state.pages);
    if (spreads.empty()) {
        writeNoTransition(stream);
        return;
    }
    // If the spreads agree, the first speaks for the rest and one frameless element replaces the
    // per-frame ones. The list is not empty here, so front() is valid. An unset allSame leads to
    // the spread-by-spread path below.
    if (queries.allSame && queries.allSame(spreads)) {
        writeSpread(stream, state, queries, spreads.front(), true);
        return;
    }
    for (const auto spread : spreads) writeSpread(stream, state, queries, spread, false);
}

}  // namespace

void WriteEmbeddedDocument(IXMLOutStream* stream, const InteractivityState& state,
                           const TransitionQueries& transitions) {
    if (!stream) return;
    // Declared before the sections are written so that it encloses them until the function
    // returns.
    const EnclosingElement app(stream, L"App");
    writeFrames(stream, state.frameCount);
    writeBook(stream, state);
    writeActions(stream, state);
    writeTransitions(stream, state, transitions);
}

}  // namespace vividoc
