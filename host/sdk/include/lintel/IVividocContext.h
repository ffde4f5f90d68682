#pragma once

#include "kiv/kiv_types.h"
#include "lintel/IDataBase.h"
#include "lintel/TSGeometry.h"

#include <cstddef>
#include <cstdint>

class IGraphicsData;

// A text span as the host's drawing hands it over, by value. Only the fields
// named here are read; the callee releases the handle.
struct VividocTextSpan {
    KIVContainer handle;
    std::uint8_t reserved4[4];
    ITSUnknown* object;  // may be null
    std::uint8_t reserved12[132];
    ITSUnknown* textModel;
    std::int32_t index;  // -1 for none
    bool flag;
    std::uint8_t reserved153[3];
};
static_assert(sizeof(VividocTextSpan) == 156);
static_assert(offsetof(VividocTextSpan, object) == 8 && offsetof(VividocTextSpan, textModel) == 144 &&
              offsetof(VividocTextSpan, index) == 148 && offsetof(VividocTextSpan, flag) == 152);

// The document structure the host's drawing manager tells an exporting
// plug-in's view while a page is drawn through it. The plug-in's view turns
// each begin into a named group on its graphics port carrying the item's
// record under "Info", each end closes it. Every operation answers 0.
class IVividocContext : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x20502};
    // Opens the frame's group only when the story list takes the frame; the
    // frame's end must get the flag its begin gave.
    virtual std::int32_t BeginTextFrame(ITSUnknown* frame, bool* opened) = 0;
    virtual std::int32_t EndTextFrame(ITSUnknown* frame, const bool* opened) = 0;
    virtual std::int32_t BeginTextLine(ITSUnknown* line, std::intptr_t value) = 0;
    virtual std::int32_t EndTextLine() = 0;
    virtual std::int32_t BeginTextRun(ITSUnknown* run, std::intptr_t value) = 0;
    virtual std::int32_t EndTextRun() = 0;
    virtual std::int32_t Reserved9(void*, void*) = 0;
    virtual std::int32_t Reserved10() = 0;
    virtual std::int32_t Reserved11(void*, void*, void*) = 0;
    virtual std::int32_t Reserved12(void*, void*, void*) = 0;
    virtual std::int32_t Reserved13() = 0;
    virtual std::int32_t BeginInline(const UIDRef* item) = 0;
    virtual std::int32_t EndInline() = 0;
    virtual std::int32_t BeginTableFrame(const UIDRef* table, void* unread, const TSRect* bounds,
                                         const bool* first, const bool* second) = 0;
    virtual std::int32_t EndTableFrame(void*, void*, void*) = 0;
    virtual std::int32_t BeginTableRow(std::intptr_t value) = 0;
    virtual std::int32_t EndTableRow() = 0;
    virtual std::int32_t BeginTableCell(void* unread, const TSRect* bounds) = 0;
    virtual std::int32_t EndTableCell() = 0;
    virtual std::int32_t BeginTableStrokesAndFill() = 0;
    virtual std::int32_t EndTableStrokesAndFill() = 0;
    virtual std::int32_t BeginFootnote() = 0;
    virtual std::int32_t EndFootnote() = 0;
    virtual std::int32_t BeginTextSpan(VividocTextSpan span) = 0;
    virtual std::int32_t EndTextSpan() = 0;
    virtual std::int32_t ProcessHyperlink(IGraphicsData* data, std::int32_t n, const UIDRef& item,
                                          const TSRect& bounds, const TSMatrix& matrix) = 0;

protected:
    ~IVividocContext() = default;
};
