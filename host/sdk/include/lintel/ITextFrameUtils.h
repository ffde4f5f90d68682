#pragma once

// The host's utilities over frames and stories that the workflow's status
// display asks (all on the utilities boss 0x1C9): which items show no lock
// (0x2C39), where a frame's text starts (0x2C2F) and which story an object
// stands for (0x1740C).
#include "lintel/IDataBase.h"
#include "lintel/TSGeometry.h"

#include <cstdint>

inline constexpr TSIID kTextFrameUtilsIID{0x2C39};
inline constexpr TSIID kTextStartUtilsIID{0x2C2F};
inline constexpr TSIID kStoryRefUtilsIID{0x1740C};

// The frame object's flag: answer the item only when it is a frame of its own.
inline constexpr std::int32_t kFrameObjectOwnFrame = 1;

class ITextFrameUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kTextFrameUtilsIID;
    // Both are asked with any interface of the item (its 0x16CF, say); null answers kFalse.
    // The item lies on a hidden layer.
    virtual bool16 IsHidden(ITSUnknown* item) const = 0;
    // The item is anchored in text (an inline, or an item inside one).
    virtual bool16 IsInText(ITSUnknown* item) const = 0;
    // The item's frame object (its boss, counted): the item itself when it is
    // a frame (0x16CD answers yes); with flag 0 a group answers its first
    // child that is a frame. Null otherwise.
    virtual ITSUnknown* QueryFrameObject(ITSUnknown* item, std::int32_t flags) const = 0;

protected:
    ~ITextFrameUtils() = default;
};

// Where a text frame's text starts: the top left of its inner bounds, where
// its first line begins, in the frame's inner coordinates. False (and `point`
// unchanged) for an object that is no text frame.
class ITextStartUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kTextStartUtilsIID;
    virtual bool16 GetTextStart(ITSUnknown* frame, TSPoint* point) const = 0;

protected:
    ~ITextStartUtils() = default;
};

// The story an object stands for: a story stands for itself, a text frame
// (or an item whose related content is one) for the story it shows. Anything
// else answers a reference with kInvalidUID (and the object's database).
class IStoryRefUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kStoryRefUtilsIID;
    virtual UIDRef GetStoryRef(const UIDRef& object) const = 0;

protected:
    ~IStoryRefUtils() = default;
};
