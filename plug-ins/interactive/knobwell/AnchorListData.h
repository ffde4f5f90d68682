#pragma once

// What the Go To Anchor panel's drop-downs stand for: the document
// drop-down's documents (0x15905) and the anchor drop-down's anchors
// (0x15906), entry i of each belonging to row i of its drop-down.
#include "lintel/CTSUnknown.h"
#include "lintel/TSString.h"
#include "mortar/MortarAllocator.h"

#include <vector>

namespace knobwell {

struct AnchorFileEntry {
    TSString path;  // the full path of the document's file
    TSString name;  // the document's name as shown
};

struct AnchorEntry {
    UID anchor;  // the destination in the document's database
    TSString displayName;  // the bookmark's name when one points at it, else its own
    TSString destinationName;
    TSString kind;  // its type text, or the Bookmark key when a bookmark names it
};

// The lists are copied out into their caller's vector: Mortar's blocks, so a
// caller outside the plug-ins, whose own heap is another, frees them rightly.
using AnchorFileList = std::vector<AnchorFileEntry, MortarAllocator<AnchorFileEntry>>;
using AnchorList = std::vector<AnchorEntry, MortarAllocator<AnchorEntry>>;

}  // namespace knobwell

// The two interfaces share one shape: a vector of entries, copied in and out.
template <class List, std::uint32_t IID>
class IAnchorListDataOf : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{IID};
    virtual void SetList(const List& entries) = 0;
    virtual void GetList(List& entries) const = 0;

protected:
    ~IAnchorListDataOf() = default;
};

using IAnchorFileListData = IAnchorListDataOf<knobwell::AnchorFileList, 0x15905>;
using IAnchorTypeListData = IAnchorListDataOf<knobwell::AnchorList, 0x15906>;
