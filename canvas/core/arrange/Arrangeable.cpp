/*
 * Arranges a tree of boxes from its root: a request made on a child is passed to the box without a
 * parent, whose bounds and automatic switch are the ones used. Arranging picks one prepared
 * candidate and places it. Invalidation climbs from a changed box through ancestors that are still
 * valid, and stale candidates are prepared again when next asked for.
 */
#include "canvas_core/arrange/Arrangeable.h"

namespace zelcore::arrange {

IArrangeable& IArrangeable::rootBox() {
    IArrangeable* box = this;
    while (box->parent_) box = box->parent_;
    return *box;
}

const IArrangeable& IArrangeable::rootBox() const {
    const IArrangeable* box = this;
    while (box->parent_) box = box->parent_;
    return *box;
}

void IArrangeable::Arrange(const Rect& rect) {
    if (parent_) {
        rootBox().Arrange(rect);
        return;
    }
    if (!(rect.width > 0 && rect.height > 0) || !autoArrange_) return;
    bounds_ = rect;
    // A placement may invalidate the root again; the next pass then prepares and chooses afresh,
    // up to kMaxPasses times.
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        CandidateRef best = ChooseCandidate(GetPreparedCandidates(), Size{rect.width, rect.height});
        if (best) best->Place(rect);
        if (valid_) return;
    }
}

void IArrangeable::ArrangeRoot() {
    IArrangeable& root = rootBox();
    root.Arrange(root.bounds_);
}

void IArrangeable::Rearrange() {
    IArrangeable& root = rootBox();
    bool wasAutoArrange = root.autoArrange_;
    // With the switch off, the nested calls only mark boxes, and the root is arranged once when it
    // is restored.
    root.autoArrange_ = false;
    try {
        // A box already out of date has ancestors out of date too.
        if (valid_ && parent_) parent_->Rearrange();
        valid_ = false;
    } catch (...) {
        if (wasAutoArrange) root.SetRootAutoArrange(true);
        throw;
    }
    if (wasAutoArrange) root.SetRootAutoArrange(true);
}

void IArrangeable::SetRootAutoArrange(bool autoArrange) {
    IArrangeable& root = rootBox();
    if (root.autoArrange_ == autoArrange) return;
    root.autoArrange_ = autoArrange;
    if (autoArrange) root.ArrangeRoot();
}

bool IArrangeable::IsRootAutoArrange() const { return rootBox().autoArrange_; }

const CandidateSet& IArrangeable::GetPreparedCandidates() {
    if (!valid_) {
        Prepare();
        valid_ = true;
    }
    return GetCandidates();
}

}  // namespace zelcore::arrange
