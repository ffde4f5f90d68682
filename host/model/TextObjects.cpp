/*
 * Builds small counted objects that stand beside a database object and read through it. Standalone
 * holds a reference to that object and passes on queries for interfaces other than its own.
 * SingleLine and SingleRun show one entry of a frame as their entry 0, while OwnedItemStrand
 * searches the document's items for a story's inlines. They store no text or positions, so their
 * answers follow the current state of the model.
 */
#include "TextObjects.h"

#include "ModelPart.h"
#include "lintel/InterfacePtr.h"

#include <atomic>

namespace model {
namespace {

const ModelState* stateOf(const UIDRef& story) {
    DocumentStore* store = storeOf(story.database);
    const ModelState* state = store ? &store->state() : nullptr;
    // Null stands both for a database without a store and for a store without this story, so
    // callers need one test.
    return state && state->story(story.uid) ? state : nullptr;
}

bool isInlineOf(const ItemRecord& item, UID story) {
    return item.item.kind == hostdoc::ItemKind::Inline && item.story == story;
}

// A counted object of its own; asked for any other interface it answers the
// object it stands for.
template <class I>
class Standalone : public I {
public:
    Standalone(TSIID own, ITSUnknown* standsFor) : own_(own), standsFor_(standsFor) {
        // Paired with the Release in the destructor. This reference keeps the plain frame_
        // pointers of the derived classes valid.
        if (standsFor_) standsFor_->AddRef();
    }
    virtual ~Standalone() {
        if (standsFor_) standsFor_->Release();
    }
    Standalone(const Standalone&) = delete;
    Standalone& operator=(const Standalone&) = delete;

    ITSUnknown* QueryInterface(TSIID iid) override {
        if (iid == own_) {
            // The caller gets its own reference and must release it.
            AddRef();
            return this;
        }
        return standsFor_ ? standsFor_->QueryInterface(iid) : nullptr;
    }
    void AddRef() override { ++count_; }
    void Release() override {
        // The object may be gone after this, so nothing may touch a member once the count has
        // dropped.
        if (--count_ == 0) delete this;
    }

private:
    // Starts at one: the reference made by new belongs to the caller, and the factories below add
    // none.
    std::atomic<std::int32_t> count_{1};
    TSIID own_;
    ITSUnknown* standsFor_;
};

class SingleLine final : public Standalone<IFrameLines> {
public:
    SingleLine(IFrameLines* frame, std::int32_t index)
        : Standalone(kFrameLinesIID, frame), frame_(frame), index_(index) {}

    // Null outputs ask only whether the line exists. The count falls to 0 when the frame no longer
    // has that line.
    std::int32_t GetLineCount() const override { return frame_->GetLine(index_, nullptr, nullptr) ? 1 : 0; }
    bool16 GetLine(std::int32_t index, std::int32_t* start, std::int32_t* length) const override {
        return index == 0 ? frame_->GetLine(index_, start, length) : kFalse;
    }
    IFrameLines* QueryLine(std::int32_t index) const override {
        // Wraps the frame again and not this object, so repeated queries build no chain of
        // wrappers.
        return index == 0 && GetLineCount() == 1 ? newSingleLine(frame_, index_) : nullptr;
    }
    ITextModel* QueryTextModel() const override { return frame_->QueryTextModel(); }
    // Numbered from 1 within the frame, so index 1 answers 2, and 0 means the line is gone.
    std::int32_t GetLineNumber() const override { return GetLineCount() == 1 ? index_ + 1 : 0; }

private:
    IFrameLines* frame_;
    std::int32_t index_;
};

class SingleRun final : public Standalone<IFrameRuns> {
public:
    SingleRun(IFrameRuns* frame, std::int32_t index) : Standalone(kFrameRunsIID, frame), frame_(frame), index_(index) {}

    std::int32_t GetRunCount() const override { return frame_->GetRun(index_, nullptr, nullptr) ? 1 : 0; }
    bool16 GetRun(std::int32_t index, std::int32_t* start, std::int32_t* length) const override {
        if (index == 0 && frame_->GetRun(index_, start, length)) return kTrue;
        // Unlike SingleLine, a failed call overwrites the outputs, both for an index other than 0
        // and for a run the frame no longer has.
        if (start) *start = -1;
        if (length) *length = 0;
        return kFalse;
    }
    TSString GetRunFont(std::int32_t index) const override {
        return index == 0 ? frame_->GetRunFont(index_) : TSString();
    }
    double GetRunSize(std::int32_t index) const override { return index == 0 ? frame_->GetRunSize(index_) : 0; }
    TSString GetRunFill(std::int32_t index) const override {
        return index == 0 ? frame_->GetRunFill(index_) : TSString();
    }
    IFrameRuns* QueryRun(std::int32_t index) const override {
        return index == 0 && GetRunCount() == 1 ? newSingleRun(frame_, index_) : nullptr;
    }
    ITextModel* QueryTextModel() const override { return frame_->QueryTextModel(); }

private:
    IFrameRuns* frame_;
    std::int32_t index_;
};

class OwnedItemStrand final : public Standalone<IOwnedItemStrand> {
public:
    // The object is handed out directly as a strand; queries for other interfaces go on to the
    // story's text model.
    OwnedItemStrand(ITSUnknown* story, const UIDRef& ref) : Standalone(TSIID{0}, story), story_(ref) {}

    ITSUnknown* QueryOwnedItemAt(std::int32_t index) const override {
        const UID owned = inlineAt(story_, index);
        return owned == kInvalidUID ? nullptr : story_.database->Instantiate(owned, kOwnedItemIID);
    }
    std::int32_t GetNextOwnedIndex(std::int32_t from) const override {
        const ModelState* state = stateOf(story_);
        std::int32_t next = -1;
        if (!state) return next;
        for (const auto& [uid, item] : state->items) {
            const std::int32_t at = item.item.storyIndex;
            // The items are not taken to be in text order, so all are scanned for the smallest
            // position not below from. With inlines at 3 and 9, from 3 answers 3, from 4 answers 9
            // and from 10 answers -1.
            if (isInlineOf(item, story_.uid) && at >= from && (next == -1 || at < next)) next = at;
        }
        return next;
    }

private:
    UIDRef story_;
};

}  // namespace

IFrameLines* newSingleLine(IFrameLines* frame, std::int32_t index) {
    return frame ? new SingleLine(frame, index) : nullptr;
}

IFrameRuns* newSingleRun(IFrameRuns* frame, std::int32_t index) {
    return frame ? new SingleRun(frame, index) : nullptr;
}

IOwnedItemStrand* newOwnedItemStrand(const UIDRef& story) {
    if (!story.database || story.uid == kInvalidUID) return nullptr;
    // Also proves that the story can be opened. This reference ends with the function; the strand
    // takes its own.
    const InterfacePtr<ITSUnknown> model(story.database->Instantiate(story.uid, kTextModelIID));
    return model ? new OwnedItemStrand(model.get(), story) : nullptr;
}

UID inlineAt(const UIDRef& story, std::int32_t index) {
    const ModelState* state = stateOf(story);
    if (!state) return kInvalidUID;
    // If two inlines share a position, the first in the order of the items is answered.
    for (const auto& [uid, item] : state->items)
        if (isInlineOf(item, story.uid) && item.item.storyIndex == index) return uid;
    return kInvalidUID;
}

}  // namespace model
