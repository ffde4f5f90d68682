#pragma once

// What the editorial workflow asks of page items, text frames and stories:
// the content an item holds (0x16CD), a text frame's place in its story's
// frame list (0x23C), which way a story runs (0x276), whether a frame and its
// story are empty (0xCD0E) and whether a story may be edited here (0x2C50).
#include "lintel/IDataBase.h"
#include "lintel/IHierarchy.h"
#include "lintel/ITextModel.h"
#include "lintel/InterfacePtr.h"

#include <cstdint>

inline constexpr TSIID kItemRelationIID{0x16CD};
inline constexpr TSIID kFrameListIID{0x23C};
// The protocol under which a document's subject tells that an item's content changed.
inline constexpr TSIID kFrameContentProtocol{0x2C2A};
inline constexpr TSIID kStoryDirectionIID{0x276};
inline constexpr TSIID kEmptyContentTestIID{0xCD0E};
inline constexpr TSIID kStoryEditabilityIID{0x2C50};

// A page item's content (0x16CD, on every page item). A text frame's content
// is the text it shows: its related UID is the frame itself, whose text frame
// check (0xCA12) reports the story. Other items hold no such content.
class IItemRelation : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kItemRelationIID;
    // The object that holds the item's text; kInvalidUID for none.
    virtual UID GetRelatedUID() const = 0;
    // That object's text frame check (counted), or null when the related UID
    // is invalid or the object is gone from the document.
    virtual ITextFrameCheck* QueryRelatedObject() const = 0;
    // Whether the item is a frame of its own (a rectangle, path, graphic or
    // text frame, button): kFalse for groups and inlines, which only hold others.
    virtual bool16 IsFrame() const = 0;

protected:
    ~IItemRelation() = default;
};

// A text frame's story and the frames it flows through (0x23C, on text frames).
class IFrameList : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kFrameListIID;
    virtual UID GetStoryUID() const = 0;
    // The story's frames in thread order (this one among them).
    virtual std::int32_t GetFrameCount() const = 0;
    virtual UID GetNthFrameUID(std::int32_t index) const = 0;

protected:
    ~IFrameList() = default;
};

// Which way a story's text runs (0x276, on stories).
class IStoryDirection : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kStoryDirectionIID;
    // Lines run top to bottom (the story's description says so).
    virtual bool16 IsVertical() const = 0;
    // The first strongly directed character of the text reads right to left.
    virtual bool16 IsRightToLeft() const = 0;

protected:
    ~IStoryDirection() = default;
};

// Whether content is empty (0xCD0E, on text frames and stories). A frame's
// test: it shows no character of its story; a story's: it holds no character
// besides its last paragraph mark. The three arguments are reserved, 0.
class IEmptyContentTest : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kEmptyContentTestIID;
    virtual bool16 IsEmpty(std::int32_t first, std::int32_t second, std::int32_t third) const = 0;

protected:
    ~IEmptyContentTest() = default;
};

// What a story's editing is allowed (0x2C50, on stories).
inline constexpr std::int32_t kStoryLayoutEditing = 1;

class IStoryEditability : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kStoryEditabilityIID;
    // Whether the story is read-only for that kind of editing (only
    // kStoryLayoutEditing is known; other kinds answer kFalse).
    virtual bool16 IsReadOnly(std::int32_t kind) const = 0;

protected:
    ~IStoryEditability() = default;
};

// The page item that stands for a frame of a story: the frame itself when it
// carries 0x16CD, else the first of its owners (parent, the parent's parent,
// …, by 0x2C04) that does. kInvalidUID when none does. The walk stops after
// `maxDepth` steps, so a damaged parent chain cannot loop.
inline UID FindFramePageItem(IDataBase* database, UID frame, std::int32_t maxDepth = 64) {
    if (!database) return kInvalidUID;
    UID at = frame;
    for (std::int32_t step = 0; at != kInvalidUID && step <= maxDepth; ++step) {
        if (InterfacePtr<ITSUnknown> relation(database->Instantiate(at, kItemRelationIID)); relation)
            return at;
        InterfacePtr<IHierarchy> hierarchy(static_cast<IHierarchy*>(database->Instantiate(at, kHierarchyIID)));
        if (!hierarchy) return kInvalidUID;
        at = hierarchy->GetParentUID();
    }
    return kInvalidUID;
}
