#pragma once

// The page items a layout view shows, in the order it draws them (each
// spread's pages, each page's items before their children), with where each
// lands in the view's pixels. Items whose placement cannot be drawn (not
// finite, or far beyond any view) are left out.
#include "lintel/IDataBase.h"
#include "lintel/TSGeometry.h"

#include <vector>

namespace model {

struct ShownItem {
    UIDRef item;
    TSMatrix innerToPixels;
    TSRect bounds;  // inner
};

// Every edge finite and within reach of a view.
bool drawable(const TSRect& device);
// The items of the spreads the view's control data names, through the
// pasteboard-to-pixels matrix.
std::vector<ShownItem> shownItems(ITSUnknown* view, const TSMatrix& pasteboardToPixels);

}  // namespace model
