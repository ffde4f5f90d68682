#pragma once

#include "marvosa/MVValue.h"
#include "tsmodule/PageBody.h"

#include <windows.h>

#include <cstdint>

// The margins of one page, from its margin box against its page rectangle.
// A spread of two pages answers inside and outside margins; a single page
// left and right ones.
class PageMargins {
public:
    PageMargins(page_body::Box box, page_body::Box page, uint16_t mode, bool left)
        : fBox(box), fPage(page), fMode(mode), fLeft(left) {}

    Value* Top() const;
    Value* Bottom() const;
    Value* Left() const;
    Value* Right() const;
    Value* Inside() const;
    Value* Outside() const;
    bool IsLeft() const { return fLeft; }
    uint16_t Mode() const { return fMode; }

private:
    page_body::Box fBox;
    page_body::Box fPage;
    uint16_t fMode;
    bool fLeft;
};
