#pragma once

// Hyperlinks: a source (an item, or a range of a story), a destination (an
// address, a page or a text anchor, told apart by class) and an appearance.
#include "lintel/IDataBase.h"
#include "lintel/TSString.h"

#include <cstdint>

// On every page item (0x1350B): the UID of the hyperlink source it is, or kInvalidUID.
class IHyperlinkSourceRef : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kHyperlinkSourceRefIID;
    virtual UID GetSourceUID() const = 0;

protected:
    ~IHyperlinkSourceRef() = default;
};

// On a source (0x13504): the hyperlink it belongs to, and what it covers.
class IHyperlinkSource : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kHyperlinkSourceIID;
    virtual UID GetHyperlinkUID() const = 0;
    virtual UID GetItemUID() const = 0;   // kInvalidUID for a text source
    virtual UID GetStoryUID() const = 0;  // kInvalidUID for an item source
    virtual std::int32_t GetTextStart() const = 0;
    virtual std::int32_t GetTextEnd() const = 0;

protected:
    ~IHyperlinkSource() = default;
};

// The hyperlink (0x13502).
class IHyperlink : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kHyperlinkIID;
    virtual UID GetSourceUID() const = 0;
    virtual UID GetDestinationUID() const = 0;
    // The two exclusion tests: a source no longer in the document, a
    // destination that no longer resolves.
    virtual bool16 IsSourceMissing() const = 0;
    virtual bool16 IsDestinationMissing() const = 0;

protected:
    ~IHyperlink() = default;
};

// A destination (0x13503); its class says which: kURLDestinationBoss,
// kPageDestinationBoss or kTextAnchorBoss.
class IHyperlinkDestination : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kHyperlinkDestinationIID;
    virtual TSString GetAddress() const = 0;  // empty for other than address destinations
    // Its own name (empty when it has none) and the text of its type: "Text
    // anchor", "URL" or "Page".
    virtual TSString GetName() const = 0;
    virtual TSString GetTypeText() const = 0;
    // Whether lists show it only through a bookmark that points at it.
    virtual bool16 IsBookmarkOnly() const = 0;

protected:
    ~IHyperlinkDestination() = default;
};

// A page destination's page (0x1350E).
class IPageDestination : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kPageDestinationIID;
    virtual UID GetPageUID() const = 0;

protected:
    ~IPageDestination() = default;
};

// A text anchor's position (0x1350D) and story (0x13528).
class ITextAnchor : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kTextAnchorIID;
    virtual std::int32_t GetTextIndex() const = 0;
    // Whether the anchor is lost to a reader: its story is gone, or no frame
    // shows the story.
    virtual bool16 IsLost() const = 0;

protected:
    ~ITextAnchor() = default;
};

class IAnchorStory : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kAnchorStoryIID;
    virtual UID GetStoryUID() const = 0;

protected:
    ~IAnchorStory() = default;
};

// How a hyperlink's rectangle shows (0x13512).
enum HyperlinkHighlight : std::int32_t {
    kHighlightNone = 0,
    kHighlightInvert = 1,
    kHighlightInset = 2,
    kHighlightOutline = 3
};

class IHyperlinkAppearance : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kHyperlinkAppearanceIID;
    virtual bool16 IsVisible() const = 0;
    virtual std::int32_t GetBorderWidth() const = 0;
    virtual UID GetBorderColorUID() const = 0;  // a colour of the document
    virtual std::int32_t GetHighlight() const = 0;
    virtual std::int32_t GetBorderStyle() const = 0;  // 0 solid

protected:
    ~IHyperlinkAppearance() = default;
};

// A colour of the document.
class IColorData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kColorDataIID;
    virtual std::uint32_t GetRGB() const = 0;  // 0xRRGGBB

protected:
    ~IColorData() = default;
};

// Utility 0x13533: makes destinations of a document.
class IHyperlinkUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kHyperlinkUtilsIID;
    // A new URL destination of the document, named `name`, going to `url`, as
    // one command; its UID to `made` when given. `shared` and `options` are
    // the host's choices for destinations others may reuse; the stand-in keeps
    // neither, and lists a destination by its address. An empty name, or a
    // name or URL with control characters, is refused (kFailure) and makes
    // nothing.
    virtual ErrorCode CreateURLDestination(IDataBase* database, const TSString& name, const TSString& url,
                                           bool16 shared, std::int32_t options, UID* made) = 0;

protected:
    ~IHyperlinkUtils() = default;
};

// Utility 0x28A: the hyperlink target a text frame stands for (the frame's page).
class IHyperlinkTargetUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kHyperlinkTargetUtilsIID;
    virtual UIDRef GetTargetForFrame(const UIDRef& frame) const = 0;

protected:
    ~IHyperlinkTargetUtils() = default;
};

// A document's destinations and bookmarks (0x13501, on its root), each in the
// order the document made them.
class IDestinationTable : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kDestinationTableIID;
    virtual std::int32_t GetDestinationCount() const = 0;
    virtual UID GetNthDestination(std::int32_t index) const = 0;  // kInvalidUID out of range
    virtual std::int32_t GetBookmarkCount() const = 0;
    virtual UID GetNthBookmark(std::int32_t index) const = 0;  // kInvalidUID out of range

protected:
    ~IDestinationTable() = default;
};

// A bookmark (0x13511): its name and the destination it points at.
class IBookmark : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kBookmarkIID;
    virtual TSString GetName() const = 0;
    virtual UID GetDestinationUID() const = 0;

protected:
    ~IBookmark() = default;
};
