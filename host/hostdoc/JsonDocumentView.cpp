/*
 * Answers questions about a document's pages and items by uid, in plain numbers, strings,
 * rectangles and matrices. The constructor walks the item trees of the pages once and fills a map
 * from uid to item, which the item queries then search, while the page queries read the page list
 * by position. An unknown uid or a position out of range gives a fallback such as 0, -1, false,
 * null or an empty string instead of an exception.
 */
#include "hostdoc/JsonDocumentView.h"

namespace hostdoc {

JsonDocumentView::JsonDocumentView(const Document& document) : document_(document) {
    for (const Page& page : document_.pages) index(page.items);
}

void JsonDocumentView::index(const std::vector<Item>& items) {
    for (const Item& entry : items) {
        // The map holds addresses inside the document's own vectors, so those must not grow or
        // move while the view is in use. A parent is entered before its children, and a uid met
        // twice keeps the later item.
        items_[entry.uid] = &entry;
        index(entry.children);
    }
}

const Item* JsonDocumentView::item(std::uint32_t uid) const {
    const auto found = items_.find(uid);
    return found == items_.end() ? nullptr : found->second;
}

const std::vector<Item>* JsonDocumentView::children(std::uint32_t parent) const {
    for (const Page& page : document_.pages) {
        // Pages are tried before items, so a uid shared by both means the page. An empty list is
        // still returned as a list, which lets ChildCount tell 0 children from -1 for an unknown
        // parent.
        if (page.uid == parent) return &page.items;
    }
    const Item* found = item(parent);
    return found ? &found->children : nullptr;
}

std::int32_t JsonDocumentView::PageCount() const { return static_cast<std::int32_t>(document_.pages.size()); }

std::uint32_t JsonDocumentView::PageUID(std::int32_t index) const {
    return index >= 0 && index < PageCount() ? document_.pages[static_cast<std::size_t>(index)].uid : 0;
}

bool JsonDocumentView::PageBounds(std::int32_t index, Rect* bounds) const {
    if (index < 0 || index >= PageCount() || !bounds) return false;
    *bounds = document_.pages[static_cast<std::size_t>(index)].bounds;
    return true;
}

std::int32_t JsonDocumentView::ChildCount(std::uint32_t parent) const {
    const auto* list = children(parent);
    return list ? static_cast<std::int32_t>(list->size()) : -1;
}

std::uint32_t JsonDocumentView::ChildAt(std::uint32_t parent, std::int32_t index) const {
    const auto* list = children(parent);
    return list && index >= 0 && static_cast<std::size_t>(index) < list->size()
               ? (*list)[static_cast<std::size_t>(index)].uid
               : 0;
}

std::int32_t JsonDocumentView::Kind(std::uint32_t uid) const {
    const Item* found = item(uid);
    return found ? static_cast<std::int32_t>(found->kind) : -1;
}

bool JsonDocumentView::InnerToParent(std::uint32_t uid, Matrix* matrix) const {
    const Item* found = item(uid);
    if (!found || !matrix) return false;
    *matrix = found->matrix;
    return true;
}

bool JsonDocumentView::InnerBounds(std::uint32_t uid, Rect* bounds) const {
    const Item* found = item(uid);
    if (!found || !bounds) return false;
    *bounds = found->box;
    return true;
}

const char* JsonDocumentView::FillPaint(std::uint32_t uid) const {
    const Item* found = item(uid);
    return found ? found->fill.c_str() : "";
}

const char* JsonDocumentView::StrokePaint(std::uint32_t uid) const {
    const Item* found = item(uid);
    return found ? found->stroke.c_str() : "";
}

double JsonDocumentView::StrokeWidth(std::uint32_t uid) const {
    const Item* found = item(uid);
    return found ? found->strokeWidth : 0;
}

}  // namespace hostdoc
