// The records the openers of structure groups store under "Info", one kind per
// group. Buttons, placed graphics and raster images come from the host: they
// are laid out like the plug-in's counted objects so either side can hold them.
#pragma once

#include "lintel/IDataBase.h"
#include "lintel/ITSUnknown.h"
#include "lintel/TSGeometry.h"
#include "vividoc/GraphicsRefCountedObject.h"
#include "vividoc/HostHandles.h"

#include <cstdint>

namespace vividoc {

struct TextFrameInfo : GraphicsRefCountedObject {
    TextFrameInfo(IDataBase* database, UID frame) : database(database), frame(frame) {}
    IDataBase* database;
    UID frame;
};

// The line and run objects' counted interfaces go with the record.
struct TextLineInfo : GraphicsRefCountedObject {
    TextLineInfo(ITSUnknown* line, std::intptr_t value) : line(line), value(value) {}
    ~TextLineInfo() override {
        if (line) line->Release();
    }
    ITSUnknown* line;
    std::intptr_t value;
};

struct TextRunInfo : GraphicsRefCountedObject {
    TextRunInfo(ITSUnknown* run, std::intptr_t value) : run(run), value(value) {}
    ~TextRunInfo() override {
        if (run) run->Release();
    }
    ITSUnknown* run;
    std::intptr_t value;
};

struct InlineInfo : GraphicsRefCountedObject {
    explicit InlineInfo(const UIDRef& item) : item(item) {}
    UIDRef item;
};

struct TableFrameInfo : GraphicsRefCountedObject {
    TableFrameInfo(const UIDRef& table, const TSRect& bounds, bool first, bool second)
        : table(table), bounds(bounds), first(first), second(second) {}
    UIDRef table;
    TSRect bounds;
    bool first;
    bool second;
};

struct TableRowInfo : GraphicsRefCountedObject {
    explicit TableRowInfo(std::intptr_t value) : value(value) {}
    std::intptr_t value;
};

struct TableCellInfo : GraphicsRefCountedObject {
    explicit TableCellInfo(const TSRect& bounds) : bounds(bounds) {}
    TSRect bounds;
};

struct TextSpanInfo : GraphicsRefCountedObject {
    TextSpanInfo(const UIDRef& object, bool first, bool second) : object(object), first(first), second(second) {}
    UIDRef object;
    bool first;
    bool second;
};

// A button's or placed graphic's record as the host hands it out; the flag
// tells the button generator the item was already written.
struct HostItemRecord : GraphicsRefCountedObject {
    void* database = nullptr;
    std::uint32_t uid = 0;
    std::uint8_t handled = 0;
};

struct RasterImageInfo : GraphicsRefCountedObject {
    UIDRef item;
    CROVColorSpace colorSpace;
};

}  // namespace vividoc
