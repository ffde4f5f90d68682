/*
 * Answers the layout of master and regular pages from a body block that each page owns and a
 * margins object built from the page's boxes. The body keeps separate words for a left and a right
 * page, and the side held by fMargins picks which of them is read. That side is settled once, in
 * the constructor, by a different rule for each page type. The column readers in page_body serve
 * both types.
 */
#include "tsmodule/TS65Pages.h"

#include "RecordFields.h"
#include "marvosa/ValueUtil.h"
#include "tsmodule/ModuleMemory.h"
#include "tsmodule/PageNumbering.h"

using namespace record_fields;
using namespace page_body;

namespace {

constexpr int32_t kTwips = 10;
// The pair kind that makes a master page of a pair the left one.
constexpr uint16_t kFirstOfPair = 2;

// All bits set stands for no page and gives null; 0 is passed on as an ordinary identifier.
Value* PageReference(uint32_t page) {
    if (page == 0xFFFFFFFF) return nullptr;
    return ValueUtil::CreateValueMVID(page, EL::MasterPage);
}

}  // namespace

namespace page_body {

// One word packs both the column count and the direction flag, so the two functions below start
// from it.
uint16_t ColumnWord(const uint8_t* body, bool left) { return u16(body, left ? kLeftColumns : kRightColumns); }

// With the kFromTop bit set the answer is 0, otherwise 1.
Value* ColumnDirection(const uint8_t* body, bool left) {
    return ValueUtil::CreateValueColumnDirectionEnum((ColumnWord(body, left) & kFromTop) != 0 ? 0 : 1);
}

Value* NumberOfColumns(const uint8_t* body, bool left) {
    return ValueUtil::CreateValueInteger16(static_cast<int16_t>(ColumnCount(ColumnWord(body, left))));
}

}  // namespace page_body

// The page is left when its mode is kLeftPage, or when it belongs to a pair and is the first of
// it; pairKind has no say in other modes. The object takes over body, which the destructor frees.
TS65MasterPage::TS65MasterPage(uint8_t* body, Box box, Box page, uint16_t mode, uint16_t pairKind,
                               uint16_t numbering, uint32_t basedOn)
    : Element(kElementType),
      fBody(body),
      fMargins(box, page, mode, mode == kLeftPage || (mode == kPagePair && pairKind == kFirstOfPair)),
      fNumbering(numbering),
      fBasedOn(basedOn) {}

TS65MasterPage::~TS65MasterPage() { tsmodule::freeBlock(fBody); }

Value* TS65MasterPage::GetBasedOn() { return PageReference(fBasedOn); }
Value* TS65MasterPage::GetBottomMargin() { return fMargins.Bottom(); }
Value* TS65MasterPage::GetColumnDirection() { return ColumnDirection(fBody, fMargins.IsLeft()); }
Value* TS65MasterPage::GetInsideMargin() { return fMargins.Inside(); }
// Answers for the page's own side only: a pair's other side has a word of its own.
Value* TS65MasterPage::GetHasOwnColumns() {
    return ValueUtil::CreateValueBool16(u16(fBody, fMargins.IsLeft() ? kLeftOwnColumns : kRightOwnColumns) != 0);
}
Value* TS65MasterPage::GetLeftMargin() { return fMargins.Left(); }
Value* TS65MasterPage::GetNumberOfColumns() { return NumberOfColumns(fBody, fMargins.IsLeft()); }
Value* TS65MasterPage::GetOutsideMargin() { return fMargins.Outside(); }
Value* TS65MasterPage::GetPageNumberingStyle() {
    return ValueUtil::CreateValuePageNumberingStyleEnum(tsmodule::PageNumberingStyle(fNumbering));
}
// Left is 0 and right is 1 in the enum.
Value* TS65MasterPage::GetPageSide() { return ValueUtil::CreateValuePageSideEnum(fMargins.IsLeft() ? 0 : 1); }
Value* TS65MasterPage::GetRightMargin() { return fMargins.Right(); }
Value* TS65MasterPage::GetMasterPageValue13() {
    // Read as signed from the word of the page's own side.
    return ValueUtil::CreateValueLength(kTwips,
                                        static_cast<int32_t>(s16(fBody, fMargins.IsLeft() ? kLeftSideLength
                                                                                          : kRightSideLength)));
}
Value* TS65MasterPage::GetTopMargin() { return fMargins.Top(); }

// Unlike a master page, a regular one is told its side directly, and 0 means left. The side length
// also comes in as a number instead of being read from the body. The object takes over body and
// frees it.
TS65RegularPage::TS65RegularPage(uint8_t* body, Box box, Box page, uint16_t mode, double sideLength,
                                 uint16_t side, uint32_t master)
    : Element(kElementType), fBody(body), fMargins(box, page, mode, side == 0), fSideLength(sideLength),
      fMaster(master) {}

TS65RegularPage::~TS65RegularPage() { tsmodule::freeBlock(fBody); }

// Null when the page has no master.
Value* TS65RegularPage::GetAppliedMaster() { return PageReference(fMaster); }
Value* TS65RegularPage::GetBottomMargin() { return fMargins.Bottom(); }
Value* TS65RegularPage::GetColumnDirection() { return ColumnDirection(fBody, fMargins.IsLeft()); }
Value* TS65RegularPage::GetInsideMargin() { return fMargins.Inside(); }
Value* TS65RegularPage::GetLeftMargin() { return fMargins.Left(); }
Value* TS65RegularPage::GetNumberOfColumns() { return NumberOfColumns(fBody, fMargins.IsLeft()); }
Value* TS65RegularPage::GetOutsideMargin() { return fMargins.Outside(); }
Value* TS65RegularPage::GetPageSide() { return ValueUtil::CreateValuePageSideEnum(fMargins.IsLeft() ? 0 : 1); }
Value* TS65RegularPage::GetRightMargin() { return fMargins.Right(); }
// Takes bit 3 of the single byte at kFlags.
Value* TS65RegularPage::GetPageFlag3() { return ValueUtil::CreateValueBool16((fBody[kFlags] >> 3) & 1u); }
Value* TS65RegularPage::GetRegularPageValue12() { return ValueUtil::CreateValueLength(kTwips, fSideLength); }

// A single page answers the word of the side its spread mode names, a page of
// a pair the word of its own side.
Value* TS65RegularPage::GetHasOwnColumns() {
    const uint16_t mode = fMargins.Mode();
    // Outside a pair the side given at construction is not used: kLeftPage picks the left word and
    // every other mode the right one. GetNumberOfColumns and GetColumnDirection go by IsLeft
    // throughout, so the two rules must not be merged.
    const bool left = mode == kPagePair ? fMargins.IsLeft() : mode == kLeftPage;
    return ValueUtil::CreateValueBool16(u16(fBody, left ? kLeftOwnColumns : kRightOwnColumns));
}

Value* TS65RegularPage::GetTopMargin() { return fMargins.Top(); }
