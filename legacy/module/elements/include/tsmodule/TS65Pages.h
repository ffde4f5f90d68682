#pragma once

#include "marvosa/MVG.h"
#include "tsmodule/PageMargins.h"

#include <windows.h>

#include <cstdint>

// A master page; owns its copy of the page body (module memory). The page
// is a left one in a single-left spread, or in a pair when its pair kind
// marks the pair's first record.
class TS65MasterPage : public MVGMasterPage, public Element {
public:
    TS65MasterPage(uint8_t* body, page_body::Box box, page_body::Box page, uint16_t mode, uint16_t pairKind,
                   uint16_t numbering, uint32_t basedOn);
    ~TS65MasterPage() override;

    Value* GetBasedOn() override;
    Value* GetBottomMargin() override;
    Value* GetColumnDirection() override;
    Value* GetInsideMargin() override;
    Value* GetHasOwnColumns() override;
    Value* GetLeftMargin() override;
    Value* GetNumberOfColumns() override;
    Value* GetOutsideMargin() override;
    Value* GetPageNumberingStyle() override;
    Value* GetPageSide() override;
    Value* GetRightMargin() override;
    Value* GetMasterPageValue13() override;
    Value* GetTopMargin() override;

private:
    uint8_t* fBody;
    PageMargins fMargins;
    uint16_t fNumbering;
    uint32_t fBasedOn;
};

// A regular page; owns its copy of the page body (module memory).
class TS65RegularPage : public MVGRegularPage, public Element {
public:
    TS65RegularPage(uint8_t* body, page_body::Box box, page_body::Box page, uint16_t mode, double sideLength,
                    uint16_t side, uint32_t master);
    ~TS65RegularPage() override;

    Value* GetAppliedMaster() override;
    Value* GetBottomMargin() override;
    Value* GetColumnDirection() override;
    Value* GetInsideMargin() override;
    Value* GetLeftMargin() override;
    Value* GetNumberOfColumns() override;
    Value* GetOutsideMargin() override;
    Value* GetPageSide() override;
    Value* GetRightMargin() override;
    Value* GetPageFlag3() override;
    Value* GetRegularPageValue12() override;
    Value* GetHasOwnColumns() override;
    Value* GetTopMargin() override;

private:
    uint8_t* fBody;
    PageMargins fMargins;
    double fSideLength;
    uint32_t fMaster;
};

namespace page_body {
// The column word of a side, and what the page getters make of it.
uint16_t ColumnWord(const uint8_t* body, bool left);
Value* ColumnDirection(const uint8_t* body, bool left);
Value* NumberOfColumns(const uint8_t* body, bool left);
}  // namespace page_body
