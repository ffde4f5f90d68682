#pragma once

// The links panel: one row per link of a document, in the links manager's
// order. The host's links-panel utilities (0xA27F) hand out the panel's data
// for a document while the panel shows it; its list (0xA278) rebuilds its
// rows, redraws one and keeps the current row.
#include "lintel/IDataBase.h"

#include <cstdint>

inline constexpr TSIID kLinksPanelUtilsIID{0xA27F};
inline constexpr TSIID kLinksPanelListIID{0xA278};

class ILinksPanelList : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kLinksPanelListIID;
    // Reads the document's links again; both arguments are reserved, 0. The
    // current row stays on its link when the link is still there, else -1.
    virtual void Rebuild(std::int32_t first, std::int32_t second) = 0;
    virtual std::int32_t GetRowCount() const = 0;
    // The link of a row; kInvalidUID out of range.
    virtual UID GetRowLink(std::int32_t row) const = 0;
    // The row of the link whose linked object is `object` (a story, say), or
    // of the link `object` itself; -1 for none.
    virtual std::int32_t FindRow(UID object) const = 0;
    // Draws the row again; redrawing makes it the current row, as a click would.
    virtual void RedrawRow(std::int32_t row) = 0;
    // -1 for none.
    virtual std::int32_t GetCurrentRow() const = 0;
    // False (nothing changes) for a row out of range other than -1.
    virtual bool16 SetCurrentRow(std::int32_t row) = 0;

protected:
    ~ILinksPanelList() = default;
};

class ILinksPanelUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kLinksPanelUtilsIID;
    // The panel's data for the document (its boss, counted; it answers
    // ILinksPanelList), or null while the panel is closed or for no document.
    virtual ITSUnknown* QueryPanelData(const UIDRef& document) const = 0;

protected:
    ~ILinksPanelUtils() = default;
};

// The links panel's selection (0x20605 on the utilities): the links of the
// rows selected in the panel for the front document (its current row).
inline constexpr TSIID kLinksPanelSelectionIID{0x20605};
// The panel's widget ID, which names it as a client of the bridge's suite.
inline constexpr std::uint32_t kLinksPanelClient = 0x20601;

class ILinksPanelSelection : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kLinksPanelSelectionIID;
    // Writes up to `capacity` link UIDs and answers how many there are; their
    // database is `*document` (null when the panel shows none).
    virtual std::int32_t GetSelectedLinks(IDataBase** document, UID* links, std::int32_t capacity) const = 0;

protected:
    ~ILinksPanelSelection() = default;
};
