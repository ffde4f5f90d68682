// Stories, their paragraphs and attribute runs, and what text frames show of them.
#include "ModelIDs.h"
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "TextConversion.h"
#include "TextLayout.h"
#include "TextObjects.h"
#include "lintel/ITextModel.h"

#include <algorithm>

namespace model {
namespace {

// Takes a null state, so the parts can pass content() on without testing it first.
const StoryRecord* storyOf(const ModelState* state, UID uid) { return state ? state->story(uid) : nullptr; }

// Looks the story up again on each call, so a UID that is no longer a story answers 0, null or
// kInvalidUID.
class TextModel final : public ModelPart<ITextModel> {
public:
    using ModelPart::ModelPart;
    std::int32_t GetLength() const override {
        const StoryRecord* story = storyOf(content(), uid());
        return story ? static_cast<std::int32_t>(story->text.size()) : 0;
    }
    std::int32_t CopyText(std::int32_t start, wchar_t* buffer, std::int32_t capacity) const override {
        const StoryRecord* story = storyOf(content(), uid());
        if (!story || !buffer || start < 0 || capacity <= 0) return 0;
        std::int32_t copied = 0;
        // Copies at most capacity units and adds no terminator, so the caller must go by the count
        // returned. From "Hello world", start 6 with capacity 3 copies "wor" and answers 3; a
        // start past the end copies nothing.
        for (auto i = static_cast<std::size_t>(start); i < story->text.size() && copied < capacity; ++i)
            buffer[copied++] = static_cast<wchar_t>(story->text[i]);
        return copied;
    }
    std::int32_t GetFrameCount() const override {
        const StoryRecord* story = storyOf(content(), uid());
        return story ? static_cast<std::int32_t>(story->frames.size()) : 0;
    }
    UID GetNthFrameUID(std::int32_t index) const override {
        const StoryRecord* story = storyOf(content(), uid());
        return story && index >= 0 && static_cast<std::size_t>(index) < story->frames.size()
                   ? story->frames[static_cast<std::size_t>(index)]
                   : kInvalidUID;
    }
    UID FindFrame(std::int32_t index) const override {
        const StoryRecord* story = storyOf(content(), uid());
        if (!story) return kInvalidUID;
        for (const UID frame : story->frames) {
            TextRange range;
            // The end is not part of the range. With frames of 12 and 9 units, 11 is in the first,
            // 12 in the second and 21 in neither, so text that no frame shows answers kInvalidUID.
            if (frameRange(*content(), frame, range) && index >= range.start &&
                index < range.start + range.length)
                return frame;
        }
        return kInvalidUID;
    }
    IOwnedItemStrand* QueryOwnedItemStrand() const override {
        return content() && content()->story(uid()) ? newOwnedItemStrand({database(), uid()}) : nullptr;
    }
    ITSUnknown* QueryParcelAt(std::int32_t index) const override {
        const UID frame = FindFrame(index);
        // The parcel is an interface of the frame's own object, handed on as a reference the
        // caller must release.
        return frame == kInvalidUID ? nullptr : database()->Instantiate(frame, kTextParcelIID);
    }
};

// The story a frame shows, counted; null when it shows none.
ITextModel* storyModelOf(const ModelState* state, IDataBase* database, UID frame) {
    TextRange range;
    // Success also proves that the frame's item and its story exist, which the next line relies
    // on.
    if (!state || !frameRange(*state, frame, range)) return nullptr;
    return static_cast<ITextModel*>(database->Instantiate(state->item(frame)->story, kTextModelIID));
}

class Paragraphs final : public ModelPart<IParagraphs> {
public:
    using ModelPart::ModelPart;
    std::int32_t GetParagraphStart(std::int32_t index, std::int32_t* length) const override {
        const StoryRecord* story = storyOf(content(), uid());
        // Turns away each index when the text is empty, so the search below runs only for a
        // position inside the text.
        if (!story || index < 0 || index >= static_cast<std::int32_t>(story->text.size())) return -1;
        const auto& starts = story->paragraphStarts;
        const auto next = std::upper_bound(starts.begin(), starts.end(), index);
        // upper_bound finds the first start past the index, so the paragraph is the one before it.
        // This needs the starts to be sorted and to begin at 0, or next - 1 would point before the
        // list.
        const std::int32_t start = *(next - 1);
        // With starts 0 and 12 in a text of 23, index 5 gives start 0 and length 12; index 12
        // gives start 12 and length 11, the last paragraph ending with the text.
        const std::int32_t end = next == starts.end() ? static_cast<std::int32_t>(story->text.size()) : *next;
        if (length) *length = end - start;
        return start;
    }
    std::int32_t GetParagraphCount() const override {
        const StoryRecord* story = storyOf(content(), uid());
        return story ? static_cast<std::int32_t>(story->paragraphStarts.size()) : 0;
    }
};

// Answers which character run holds a position, as a number that stands for the run's style.
class CharacterRuns final : public ModelPart<ITextRuns> {
public:
    using ModelPart::ModelPart;
    bool16 GetValueAt(std::int32_t index, TSIID selector, std::int32_t* value,
                      std::int32_t* remaining) const override {
        const StoryRecord* story = storyOf(content(), uid());
        std::size_t run = 0;
        std::int32_t start = 0;
        // Another selector or a position outside the runs answers kFalse and leaves both outputs
        // as they were.
        if (!story || selector != kRunStyleSelector || !runAt(*story, index, run, start)) return kFalse;
        if (value) *value = static_cast<std::int32_t>(run) + 1;
        // Counts the position itself. In runs of 6 and 17, index 8 gives value 2 and 6 + 17 - 8 =
        // 15 remaining.
        if (remaining) *remaining = start + story->runs[run].length - index;
        return kTrue;
    }
};

// Treats each paragraph as one run, so neighbouring paragraphs get different values even if they
// look alike.
class ParagraphRuns final : public ModelPart<ITextRuns> {
public:
    using ModelPart::ModelPart;
    bool16 GetValueAt(std::int32_t index, TSIID selector, std::int32_t* value,
                      std::int32_t* remaining) const override {
        const StoryRecord* story = storyOf(content(), uid());
        if (!story || selector != kRunStyleSelector || index < 0 ||
            index >= static_cast<std::int32_t>(story->text.size()))
            return kFalse;
        const auto& starts = story->paragraphStarts;
        const auto next = std::upper_bound(starts.begin(), starts.end(), index);
        const std::int32_t end = next == starts.end() ? static_cast<std::int32_t>(story->text.size()) : *next;
        // next already lies one past the paragraph, so its distance from the beginning is the
        // number counted from 1. With starts 0 and 12, index 5 gives value 1 and 7 remaining.
        if (value) *value = static_cast<std::int32_t>(next - starts.begin());
        if (remaining) *remaining = end - index;
        return kTrue;
    }
};

class AttributeCompare final : public ModelPart<IAttributeCompare> {
public:
    using ModelPart::ModelPart;
    bool16 SameAttributes(std::int32_t first, std::int32_t second) const override {
        const StoryRecord* story = storyOf(content(), uid());
        std::size_t a = 0, b = 0;
        std::int32_t start = 0;
        // kFalse also covers a position outside the runs, so it does not prove that two attributes
        // differ. start is only scratch space here.
        if (!story || !runAt(*story, first, a, start) || !runAt(*story, second, b, start)) return kFalse;
        const hostdoc::TextRun& x = story->runs[a];
        const hostdoc::TextRun& y = story->runs[b];
        // Compares the attributes and not the run indices, so two separate runs with equal font,
        // size and fill count as the same.
        return x.font == y.font && x.size == y.size && x.fill == y.fill ? kTrue : kFalse;
    }
};

class TextFrame final : public ModelPart<ITextFrame> {
public:
    using ModelPart::ModelPart;
    UID GetStoryUID() const override {
        TextRange range;
        // frameRange serves as the test that this is a text frame listed by its story; the range
        // itself is not used.
        return content() && frameRange(*content(), uid(), range) ? content()->item(uid())->story
                                                                 : kInvalidUID;
    }
    std::int32_t GetTextStart() const override { return range().start; }
    std::int32_t GetTextSpan() const override { return range().length; }

private:
    TextRange range() const {
        TextRange found;
        // An item that is no text frame, or that has no story, leaves found untouched, so start
        // and span are then both 0.
        if (content()) (void)frameRange(*content(), uid(), found);
        return found;
    }
};

// Gives a frame's lines as positions in the story. The list is built anew for each call, so a loop
// over GetLine repeats that work.
class FrameLines final : public ModelPart<IFrameLines> {
public:
    using ModelPart::ModelPart;
    std::int32_t GetLineCount() const override { return static_cast<std::int32_t>(lines().size()); }
    bool16 GetLine(std::int32_t index, std::int32_t* start, std::int32_t* length) const override {
        // One copy serves both the bounds test and the reads, so they cannot disagree.
        const auto list = lines();
        if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return kFalse;
        if (start) *start = list[static_cast<std::size_t>(index)].start;
        if (length) *length = list[static_cast<std::size_t>(index)].length;
        return kTrue;
    }
    IFrameLines* QueryLine(std::int32_t index) const override {
        // The cast lets the new line count a reference on this part, which it does to keep the
        // part alive; the frame's content is not changed.
        return GetLine(index, nullptr, nullptr) ? newSingleLine(const_cast<FrameLines*>(this), index) : nullptr;
    }
    ITextModel* QueryTextModel() const override { return storyModelOf(content(), database(), uid()); }
    // The frame's own lines are numbered from its first.
    std::int32_t GetLineNumber() const override { return GetLineCount() > 0 ? 1 : 0; }

private:
    std::vector<TextRange> lines() const {
        return content() ? frameLines(*content(), uid()) : std::vector<TextRange>{};
    }
};

// The indices here count pieces cut at line ends and not the story's runs, so a story run over
// three lines appears as three entries.
class FrameRuns final : public ModelPart<IFrameRuns> {
public:
    using ModelPart::ModelPart;
    std::int32_t GetRunCount() const override { return static_cast<std::int32_t>(runs().size()); }
    bool16 GetRun(std::int32_t index, std::int32_t* start, std::int32_t* length) const override {
        const auto list = runs();
        if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return kFalse;
        // In a frame with lines of 6 and 6 over story runs of 6 and 17, entry 1 is {6, 6}.
        if (start) *start = list[static_cast<std::size_t>(index)].range.start;
        if (length) *length = list[static_cast<std::size_t>(index)].range.length;
        return kTrue;
    }
    TSString GetRunFont(std::int32_t index) const override {
        // Found through the piece's story run, so the pieces of one run share font, size and fill.
        const hostdoc::TextRun* run = storyRun(index);
        return run ? hostText(run->font) : TSString();
    }
    double GetRunSize(std::int32_t index) const override {
        const hostdoc::TextRun* run = storyRun(index);
        return run ? run->size : 0;
    }
    TSString GetRunFill(std::int32_t index) const override {
        const hostdoc::TextRun* run = storyRun(index);
        return run ? hostText(run->fill) : TSString();
    }
    IFrameRuns* QueryRun(std::int32_t index) const override {
        return GetRun(index, nullptr, nullptr) ? newSingleRun(const_cast<FrameRuns*>(this), index) : nullptr;
    }
    ITextModel* QueryTextModel() const override { return storyModelOf(content(), database(), uid()); }

private:
    std::vector<FrameRun> runs() const {
        return content() ? frameRuns(*content(), uid()) : std::vector<FrameRun>{};
    }
    // Points into the document's state, so callers read from it at once and must not keep it
    // across an edit.
    const hostdoc::TextRun* storyRun(std::int32_t index) const {
        const auto list = runs();
        if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
        // An entry in the list proves that content, item and story exist, so none is tested again.
        // storyRun turns the piece's index into the index of the story's run.
        return &content()
                    ->story(content()->item(uid())->story)
                    ->runs[list[static_cast<std::size_t>(index)].storyRun];
    }
};

class TextFrameCheck final : public ModelPart<ITextFrameCheck> {
public:
    using ModelPart::ModelPart;
    ErrorCode IsExcluded(bool16* excluded) const override {
        TextRange range;
        // Excluded means anything but a text frame that its story lists, and also an object
        // without content. A null output is accepted.
        if (excluded) *excluded = content() && frameRange(*content(), uid(), range) ? kFalse : kTrue;
        return kSuccess;
    }
    UID GetStoryUID() const override {
        const ItemRecord* item = content() ? content()->item(uid()) : nullptr;
        // Wider than the text frame's own answer: it asks only that the item name a story the
        // document holds, so an inline item gets one too.
        return item && content()->story(item->story) ? item->story : kInvalidUID;
    }
};

}  // namespace

bool registerTextParts() {
    // The first failure stops the chain, and the parts after it stay unregistered.
    return registerPart<TextModel>(kTextModelImpl) && registerPart<Paragraphs>(kParagraphsImpl) &&
           registerPart<CharacterRuns>(kCharacterRunsImpl) &&
           registerPart<ParagraphRuns>(kParagraphRunsImpl) &&
           registerPart<AttributeCompare>(kAttributeCompareImpl) && registerPart<TextFrame>(kTextFrameImpl) &&
           registerPart<FrameLines>(kFrameLinesImpl) && registerPart<FrameRuns>(kFrameRunsImpl) &&
           registerPart<TextFrameCheck>(kTextFrameCheckImpl);
}

}  // namespace model
