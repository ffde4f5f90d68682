#pragma once

// The document (class 0xE02, the root of its own database) and what hangs on it.
#include "lintel/TSString.h"

#include <cstdint>

class IDocument : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kDocumentIID;
    virtual TSString GetName() const = 0;
    // The file it was read from; empty for none.
    virtual TSString GetFile() const = 0;
    virtual std::int32_t GetSpreadCount() const = 0;
    virtual UID GetNthSpreadUID(std::int32_t index) const = 0;  // kInvalidUID out of range
    // Its stories and hyperlinks, in the order they were made.
    virtual std::int32_t GetStoryCount() const = 0;
    virtual UID GetNthStoryUID(std::int32_t index) const = 0;
    virtual std::int32_t GetHyperlinkCount() const = 0;
    virtual UID GetNthHyperlinkUID(std::int32_t index) const = 0;
    // The object in the document's database whose drawing settings (0x1F05)
    // a view drawing the document's items is handed.
    virtual UID GetDrawingSettingsUID() const = 0;

protected:
    ~IDocument() = default;
};

inline constexpr TSIID kDrawingSettingsIID{0x1F05};

// The document's drawing settings (0x1F05), on the document itself. Headless
// drawing reads nothing of them yet: they are handed to a view's drawing
// options as they are.
class IDrawingSettings : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kDrawingSettingsIID;

protected:
    ~IDrawingSettings() = default;
};

// The transparency blend space of the document's preferences (0x1080C).
enum BlendSpace : std::int32_t { kBlendSpaceDocumentCMYK = 1, kBlendSpaceDocumentRGB = 2 };

class ITransparencyPreferences : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kTransparencyPreferencesIID;
    virtual std::int32_t GetBlendSpace() const = 0;

protected:
    ~ITransparencyPreferences() = default;
};

// The page list of a document (0x52C), pages in order.
class IPageList : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kPageListIID;
    virtual std::int32_t GetPageCount() const = 0;
    virtual UID GetNthPageUID(std::int32_t index) const = 0;  // kInvalidUID out of range
    virtual std::int32_t GetPageIndex(UID page) const = 0;    // -1 when not a page of the document
    // The page's name; the further arguments are the caller's presentation
    // choices (prefix, section, style, abbreviation), which every page name of
    // this host ignores. Empty for a UID that is no page.
    virtual TSString GetPageName(UID page, std::int32_t prefix, std::int32_t section, std::int32_t style,
                                 std::int32_t abbreviate) const = 0;
    // The range text of a list of pages ("1-3, 5"); UIDs that are no pages are left out.
    virtual TSString GetPageRangeText(const UID* pages, std::int32_t count, std::int32_t prefix,
                                      std::int32_t section, std::int32_t style, std::int32_t abbreviate,
                                      std::int32_t sort) const = 0;
    // Resolves a range text into page UIDs: writes up to `capacity` of them and
    // answers in `count` how many the text names. kSuccess, or
    // kInvalidPageRangeError for a text that is not a range of these pages.
    virtual ErrorCode ResolvePageRange(const TSString& text, UID* pages, std::int32_t capacity,
                                       std::int32_t* count) const = 0;

protected:
    ~IPageList() = default;
};
