// What the editorial workflow's status display asks of page items, text frames
// and stories: the content an item holds, a text frame's story and its frames,
// which way a story runs, whether frame and story are empty, and whether the
// story is closed to editing here.
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "TextLayout.h"
#include "WorkflowFrameIDs.h"
#include "lintel/IItemRelation.h"
#include "lintel/IPathGeometry.h"

namespace model {
namespace {

// Groups and inline items fall to the default. They carry the relation part as well, so they can
// be asked, but they answer that they are no frame.
bool isFrameKind(hostdoc::ItemKind kind) {
    switch (kind) {
    case hostdoc::ItemKind::Rectangle:
    case hostdoc::ItemKind::Path:
    case hostdoc::ItemKind::TextFrame:
    case hostdoc::ItemKind::GraphicFrame:
    case hostdoc::ItemKind::TableFrame:
    case hostdoc::ItemKind::Button:
        return true;
    default:
        return false;
    }
}

// A text frame's content is the text it shows, so it relates to itself: its
// text frame check reports the story.
class ItemRelation final : public ModelPart<IItemRelation> {
public:
    using ModelPart::ModelPart;
    // Gives the item's own UID only when it is a text frame whose story is found in the state.
    // Every other case, a graphic frame or a missing story among them, gives kInvalidUID, and
    // QueryRelatedObject then returns null.
    UID GetRelatedUID() const override {
        const ModelState* state = content();
        const ItemRecord* item = state ? state->item(uid()) : nullptr;
        return item && item->item.kind == hostdoc::ItemKind::TextFrame && state->story(item->story) ? uid()
                                                                                                   : kInvalidUID;
    }
    // Asks the same object for its text frame check, since the related UID is the item's own. The
    // cast relies on kTextFrameCheckIID being answered by an ITextFrameCheck.
    ITextFrameCheck* QueryRelatedObject() const override {
        const UID related = GetRelatedUID();
        IDataBase* found = database();
        return related != kInvalidUID && found
                   ? static_cast<ITextFrameCheck*>(found->Instantiate(related, kTextFrameCheckIID))
                   : nullptr;
    }
    bool16 IsFrame() const override {
        const ModelState* state = content();
        const ItemRecord* item = state ? state->item(uid()) : nullptr;
        return item && isFrameKind(item->item.kind) ? kTrue : kFalse;
    }
};

// Sits on a text frame but answers for its whole story: in a story whose record lists three
// frames, each of them reports a count of 3 and the same UIDs in the same order. Index 0 may
// therefore be another frame than the one asked.
class FrameList final : public ModelPart<IFrameList> {
public:
    using ModelPart::ModelPart;
    UID GetStoryUID() const override {
        const ModelState* state = content();
        const ItemRecord* item = state ? state->item(uid()) : nullptr;
        return item && state->story(item->story) ? item->story : kInvalidUID;
    }
    std::int32_t GetFrameCount() const override { return static_cast<std::int32_t>(frames().size()); }
    // Counts from 0 in the order of the story's record. A negative index, or one at or past the
    // count, gives kInvalidUID.
    UID GetNthFrameUID(std::int32_t index) const override {
        const std::vector<UID>& list = frames();
        return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)]
                                                                           : kInvalidUID;
    }

private:
    // Returns a reference into the model's state, so it should be used at once and not kept across
    // a change to the story. The empty list is static because a local one would be gone by the
    // time the caller read it.
    const std::vector<UID>& frames() const {
        static const std::vector<UID> none;
        const ModelState* state = content();
        const StoryRecord* story = state ? state->story(GetStoryUID()) : nullptr;
        return story ? story->frames : none;
    }
};

// Scripts whose letters read right to left.
bool isRightToLeft(char16_t c) {
    // Hebrew alef, 0x05D0, and Arabic alef, 0x0627, both fall in the first range; the other two
    // ranges take in the presentation forms.
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

// A letter of a script read left to right: Latin, Greek, Cyrillic and the
// rest of the alphabets below the right-to-left block, and the scripts above it.
bool isLeftToRight(char16_t c) {
    // Has to come first: the last line accepts what lies below 0xE000 and is not ruled out before,
    // so Hebrew alef, 0x05D0, would otherwise pass as left to right.
    if (isRightToLeft(c)) return false;
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) return true;
    // Below 0x00C0 only the plain Latin letters decide. Digits, spaces and ASCII punctuation give
    // no verdict, and neither do the multiplication and division signs.
    if (c < 0x00C0 || c == 0x00D7 || c == 0x00F7) return false;
    if (c >= 0x2000 && c <= 0x2BFF) return false;  // punctuation, symbols, arrows
    if (c >= 0x3000 && c <= 0x303F) return false;  // CJK punctuation
    if (c >= 0xD800 && c <= 0xDFFF) return false;  // halves of a pair: no verdict
    // Leaves out the private use area, 0xE000 to 0xF8FF, whose characters have no direction known
    // here.
    return c < 0xE000 || c >= 0xF900;
}

class StoryDirection final : public ModelPart<IStoryDirection> {
public:
    using ModelPart::ModelPart;
    bool16 IsVertical() const override {
        const StoryRecord* story = record();
        return story && story->vertical ? kTrue : kFalse;
    }
    // The first character with a verdict settles the whole story. For "12 " followed by a Hebrew
    // letter, the digits and the space are passed over and the answer is kTrue, whatever Latin
    // text comes later. An empty story, or one of digits alone, runs left to right.
    bool16 IsRightToLeft() const override {
        const StoryRecord* story = record();
        if (!story) return kFalse;
        for (const char16_t c : story->text) {
            if (isRightToLeft(c)) return kTrue;
            if (isLeftToRight(c)) return kFalse;
        }
        return kFalse;
    }

private:
    const StoryRecord* record() const { return content() ? content()->story(uid()) : nullptr; }
};

// A story's last paragraph mark is no content of its own.
bool onlyMarks(const std::u16string& text, std::size_t start, std::size_t length) {
    // The second bound cuts a range that reaches past the text. An empty range counts as only
    // marks. "\r\r" does too, while a single space is content.
    for (std::size_t i = start; i < start + length && i < text.size(); ++i)
        if (text[i] != u'\r') return false;
    return true;
}

class FrameEmptyTest final : public ModelPart<IEmptyContentTest> {
public:
    using ModelPart::ModelPart;
    // Judges only the part of the story this frame shows, so a frame the text does not reach is
    // empty even if the story is not. The three arguments are ignored.
    bool16 IsEmpty(std::int32_t, std::int32_t, std::int32_t) const override {
        const ModelState* state = content();
        const ItemRecord* item = state ? state->item(uid()) : nullptr;
        const StoryRecord* story = item ? state->story(item->story) : nullptr;
        TextRange range;
        // A story found here means the state was found too, so the state can be dereferenced. The
        // length is tested before the casts below, where a negative one would turn into a huge
        // count.
        if (!story || !frameRange(*state, uid(), range) || range.length <= 0) return kTrue;
        return onlyMarks(story->text, static_cast<std::size_t>(range.start), static_cast<std::size_t>(range.length))
                   ? kTrue
                   : kFalse;
    }
};

class StoryEmptyTest final : public ModelPart<IEmptyContentTest> {
public:
    using ModelPart::ModelPart;
    // Looks at the whole text whether or not a frame shows it, so a story can have content while
    // one of its frames is empty. A missing story counts as empty.
    bool16 IsEmpty(std::int32_t, std::int32_t, std::int32_t) const override {
        const StoryRecord* story = content() ? content()->story(uid()) : nullptr;
        return !story || onlyMarks(story->text, 0, story->text.size()) ? kTrue : kFalse;
    }
};

class StoryEditability final : public ModelPart<IStoryEditability> {
public:
    using ModelPart::ModelPart;
    // The record's flag matters for kStoryLayoutEditing alone; for another kind the answer is
    // kFalse even when the story is read-only.
    bool16 IsReadOnly(std::int32_t kind) const override {
        const StoryRecord* story = content() ? content()->story(uid()) : nullptr;
        return kind == kStoryLayoutEditing && story && story->readOnly ? kTrue : kFalse;
    }
};

}  // namespace

bool registerFrameRelationParts() {
    bool registered = registerPart<ItemRelation>(kItemRelationImpl) && registerPart<FrameList>(kFrameListImpl) &&
                      registerPart<StoryDirection>(kStoryDirectionImpl) &&
                      registerPart<FrameEmptyTest>(kFrameEmptyTestImpl) &&
                      registerPart<StoryEmptyTest>(kStoryEmptyTestImpl) &&
                      registerPart<StoryEditability>(kStoryEditabilityImpl);
    // One relation implementation serves all these classes and looks up the item's kind at run
    // time. Once a step has failed, the test of registered keeps the remaining classes from being
    // defined.
    for (const ClassID item : {kRectangleBoss, kPathBoss, kGroupBoss, kTextFrameBoss, kGraphicFrameClass, kInlineBoss,
                               kTableFrameBoss, kButtonBoss})
        registered = registered && defineClass(item, {{kItemRelationIID, kItemRelationImpl}});
    // Text frames and stories answer the same kEmptyContentTestIID through different
    // implementations, so a caller can put the question to either without knowing which it holds.
    return registered &&
           defineClass(kTextFrameBoss,
                       {{kFrameListIID, kFrameListImpl}, {kEmptyContentTestIID, kFrameEmptyTestImpl}}) &&
           defineClass(kStoryBoss, {{kStoryDirectionIID, kStoryDirectionImpl},
                                    {kEmptyContentTestIID, kStoryEmptyTestImpl},
                                    {kStoryEditabilityIID, kStoryEditabilityImpl}});
}

// Stops at the first group that fails; the groups after it are then not registered, and the caller
// sees only false.
bool registerWorkflowFrameParts() {
    return registerFrameRelationParts() && registerFrameUtilityParts() && registerDocumentStatusParts() &&
           registerAssignmentParts() && registerLinksPanelParts();
}

}  // namespace model
