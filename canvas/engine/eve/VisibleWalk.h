#pragma once

#include "canvas_eve/EveT.h"

namespace tolvo {
inline namespace version_1 {

using ViewIterator = eve_t::iterator;

inline bool isContainer(const view_proxy_t& view) noexcept {
    return view.geometry.placement != PlacementKind::Leaf;
}

// Full order over the views that take part in layout: a hidden view is skipped
// with its subtree, and so are the children of a leaf. pre sees leading edges
// (parents first), post trailing edges (children first).
template <typename Pre, typename Post>
void walkVisible(forest<view_proxy_t>& views, Pre&& pre, Post&& post) {
    ViewIterator i = views.begin();
    while (i != views.end()) {
        if (!i.is_leading()) {
            post(*i, i);
            ++i;
            continue;
        }
        if (!i->visible) {
            i = i.other_edge();
            ++i;
            continue;
        }
        pre(*i, i);
        if (!isContainer(*i))
            i = i.other_edge();
        else
            ++i;
    }
}

template <typename F>
void preOrder(forest<view_proxy_t>& views, F&& f) {
    walkVisible(views, f, [](view_proxy_t&, ViewIterator) {});
}

template <typename F>
void postOrder(forest<view_proxy_t>& views, F&& f) {
    walkVisible(
        views, [](view_proxy_t&, ViewIterator) {}, f);
}

// Visible children of a container, forwards and backwards; empty positions end.
inline ViewIterator skipHiddenForward(ViewIterator i) noexcept {
    while (!i.empty() && !i->visible) i = i.next_sibling();
    return i;
}
inline ViewIterator skipHiddenBackward(ViewIterator i) noexcept {
    while (!i.empty() && !i->visible) i = i.prior_sibling();
    return i;
}
inline ViewIterator firstVisibleChild(ViewIterator c) noexcept { return skipHiddenForward(c.first_child()); }
inline ViewIterator lastVisibleChild(ViewIterator c) noexcept { return skipHiddenBackward(c.last_child()); }
inline ViewIterator nextVisible(ViewIterator i) noexcept { return skipHiddenForward(i.next_sibling()); }
inline ViewIterator priorVisible(ViewIterator i) noexcept { return skipHiddenBackward(i.prior_sibling()); }

// Calls f on each visible child of a container, first to last.
template <typename F>
void forEachChild(ViewIterator c, F&& f) {
    for (ViewIterator i = firstVisibleChild(c); !i.empty(); i = nextVisible(i)) f(*i);
}

}  // namespace version_1
}  // namespace tolvo
