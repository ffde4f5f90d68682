#pragma once

// Stories and their text: a story's text model, its paragraphs and attribute
// runs, and the lines and runs of the frames it flows through. Positions count
// UTF-16 units; every paragraph ends with a paragraph mark (U+000D).
#include "lintel/IDataBase.h"
#include "lintel/TSString.h"

#include <cstdint>

class IOwnedItemStrand;

// A story's text model (0x202).
class ITextModel : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kTextModelIID;
    virtual std::int32_t GetLength() const = 0;
    // Copies up to `capacity` units from `start`; answers how many it copied.
    virtual std::int32_t CopyText(std::int32_t start, wchar_t* buffer, std::int32_t capacity) const = 0;
    virtual std::int32_t GetFrameCount() const = 0;
    virtual UID GetNthFrameUID(std::int32_t index) const = 0;
    // The frame whose lines hold the position; kInvalidUID when it is not placed.
    virtual UID FindFrame(std::int32_t index) const = 0;
    // The story's items anchored in its text (counted; null when there are none).
    virtual IOwnedItemStrand* QueryOwnedItemStrand() const = 0;
    // The frame's text parcel (0x210) whose lines hold the position (counted;
    // null when the position is not placed).
    virtual ITSUnknown* QueryParcelAt(std::int32_t index) const = 0;

protected:
    ~ITextModel() = default;
};

// The paragraphs of a story (0x233).
class IParagraphs : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kParagraphsIID;
    // The start of the paragraph holding the position, and its length (mark
    // included); -1 for a position outside the story.
    virtual std::int32_t GetParagraphStart(std::int32_t index, std::int32_t* length) const = 0;
    virtual std::int32_t GetParagraphCount() const = 0;

protected:
    ~IParagraphs() = default;
};

// The value selector the exporter asks the attribute runs for: the run's style.
inline constexpr TSIID kRunStyleSelector{0x20A};

// Attribute runs of a story: character runs (0x235) and paragraph runs
// (0x236). For a position, the run's value for the selector (a style number
// from 1, in story order) and how many units of the run remain from there.
class ITextRuns : public ITSUnknown {
public:
    virtual bool16 GetValueAt(std::int32_t index, TSIID selector, std::int32_t* value,
                              std::int32_t* remaining) const = 0;

protected:
    ~ITextRuns() = default;
};

// Character attribute comparison (527): whether two positions of the story
// have the same font, size and fill.
class IAttributeCompare : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kAttributeCompareIID;
    virtual bool16 SameAttributes(std::int32_t first, std::int32_t second) const = 0;

protected:
    ~IAttributeCompare() = default;
};

// What a text frame shows of its story.
class ITextFrame : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kTextFrameIID;
    virtual UID GetStoryUID() const = 0;
    virtual std::int32_t GetTextStart() const = 0;
    virtual std::int32_t GetTextSpan() const = 0;

protected:
    ~ITextFrame() = default;
};

// The lines of a frame (585), in story positions. A single line is an object
// of its own whose lines are that line alone, as drawing hands them out.
class IFrameLines : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kFrameLinesIID;
    virtual std::int32_t GetLineCount() const = 0;
    virtual bool16 GetLine(std::int32_t index, std::int32_t* start, std::int32_t* length) const = 0;
    // The line alone (counted), null for an index out of range.
    virtual IFrameLines* QueryLine(std::int32_t index) const = 0;
    // The story the lines show (counted).
    virtual ITextModel* QueryTextModel() const = 0;
    // The first line's number in its frame, from 1; 0 for no line.
    virtual std::int32_t GetLineNumber() const = 0;

protected:
    ~IFrameLines() = default;
};

// The runs of a frame (589): its character runs cut at its lines.
class IFrameRuns : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kFrameRunsIID;
    virtual std::int32_t GetRunCount() const = 0;
    virtual bool16 GetRun(std::int32_t index, std::int32_t* start, std::int32_t* length) const = 0;
    // The run's font and fill names ("" for none) and size.
    virtual TSString GetRunFont(std::int32_t index) const = 0;
    virtual double GetRunSize(std::int32_t index) const = 0;
    virtual TSString GetRunFill(std::int32_t index) const = 0;
    // The run alone (counted), null for an index out of range; its first
    // run's start is -1 when it has none.
    virtual IFrameRuns* QueryRun(std::int32_t index) const = 0;
    virtual ITextModel* QueryTextModel() const = 0;

protected:
    ~IFrameRuns() = default;
};

// The text frame check (0xCA12). Operation 21: whether the frame is left out
// of drawing text (answers kSuccess and 0 for a frame showing its story).
class ITextFrameCheck : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kTextFrameCheckIID;
    virtual ErrorCode IsExcluded(bool16* excluded) const = 0;
    // The story the frame belongs to, also when it shows none of its text;
    // kInvalidUID for a frame no longer in the document.
    virtual UID GetStoryUID() const = 0;

protected:
    ~ITextFrameCheck() = default;
};

// Objects anchored in text (utility 79135): the inline at exactly that position.
class ITextObjectUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kTextObjectUtilsIID;
    virtual UID GetObjectAt(const UIDRef& story, std::int32_t index) const = 0;

protected:
    ~ITextObjectUtils() = default;
};

// A story's strand of anchored items.
class IOwnedItemStrand : public ITSUnknown {
public:
    // The item anchored at exactly that position (counted), or null.
    virtual ITSUnknown* QueryOwnedItemAt(std::int32_t index) const = 0;
    // The first position from `from` on that has an item anchored; -1 when none.
    virtual std::int32_t GetNextOwnedIndex(std::int32_t from) const = 0;

protected:
    ~IOwnedItemStrand() = default;
};

// An item anchored in text (0xB302).
class IOwnedItem : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kOwnedItemIID;
    virtual UID GetOwnedUID() const = 0;

protected:
    ~IOwnedItem() = default;
};

// What a text frame sets its lines in (0x210): the frame, and the width
// lines are set to (kUnboundedParcelWidth for a frame that never wraps).
class ITextParcel : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kTextParcelIID;
    virtual ITSUnknown* QueryFrame() const = 0;  // counted
    virtual double GetParcelWidth() const = 0;

protected:
    ~ITextParcel() = default;
};
inline constexpr double kUnboundedParcelWidth = 100000000.0;

// What a page item belongs to, level by level (0x24F): level 0 is the item,
// level 1 the story a text frame shows; kInvalidUID when there is none.
class IItemOwners : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kItemOwnersIID;
    virtual UID GetOwnerUID(std::int32_t level) const = 0;

protected:
    ~IItemOwners() = default;
};

// Story utilities (0x16108): the document's primary story, the first in
// document order; kInvalidUID for a document without stories.
class IStoryUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kStoryUtilsIID;
    virtual UID GetPrimaryStoryUID(IDataBase* database) const = 0;

protected:
    ~IStoryUtils() = default;
};

// Walks a story's text one UTF-16 unit at a time, in the caller's module.
class TextIterator {
public:
    TextIterator(const ITextModel* model, std::int32_t index) : model_(model), index_(index) {}
    bool IsValid() const { return model_ && index_ >= 0 && index_ < model_->GetLength(); }
    wchar_t operator*() const {
        wchar_t unit = 0;
        return IsValid() && model_->CopyText(index_, &unit, 1) == 1 ? unit : 0;
    }
    TextIterator& operator++() {
        ++index_;
        return *this;
    }
    std::int32_t Position() const { return index_; }

private:
    const ITextModel* model_;
    std::int32_t index_;
};
