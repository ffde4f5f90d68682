/*
 * Sets up the matrix and the paired calls that surround one page's drawing. InitialPageMatrix
 * builds on InnerToParentOf, and its result is the kind of matrix InitialMatrixGroupScope
 * announces to the view. Both scope classes open in the constructor and close in the destructor,
 * so the closing call is made on early returns and exceptions too.
 */
#include "PageScopes.h"

#include "kivclient/KIV_NT_NMT.h"
#include "lintel/CreateObject.h"
#include "lintel/IHierarchy.h"
#include "lintel/InterfacePtr.h"
#include "lintel/VividocGroupNames.h"
#include "vividoc/MatrixInfo.h"
#include "vividoc_helpers/Matrices.h"

#include <algorithm>

namespace vividoc {
namespace {

KIVMatrix kivOf(const TSMatrix& m) {
    return {float(m.a), float(m.b), float(m.c), float(m.d), float(m.tx), float(m.ty)};
}

}  // namespace

TSMatrix InnerToParentOf(const UIDRef& target) {
    if (!target.database) return {};
    const InterfacePtr<ITransform> transform(
        static_cast<ITransform*>(target.database->Instantiate(target.uid, ITransform::kDefaultIID)));
    return transform ? transform->InnerToParentMatrix() : TSMatrix{};
}

TSMatrix InitialPageMatrix(const UIDRef& target, const TSRect& pageRect) {
    KIVMatrix inverse;
    InvertMatrix(inverse, kivOf(InnerToParentOf(target)));
    const auto map = [&](double x, double y) {
        return TSPoint{inverse.a * x + inverse.c * y + inverse.tx,
                       inverse.b * x + inverse.d * y + inverse.ty};
    };
    // A rotation or flip can make any corner the leftmost or topmost, so all four are mapped and
    // the least x and y are taken.
    const TSPoint corners[] = {map(pageRect.left, pageRect.top), map(pageRect.right, pageRect.top),
                               map(pageRect.left, pageRect.bottom), map(pageRect.right, pageRect.bottom)};
    double left = corners[0].x, top = corners[0].y;
    for (const TSPoint& p : corners) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
    }
    // Shifting by the least x and y puts the mapped rectangle at the origin. With a plain offset
    // of (100, 50) and a page at (110, 70), the corner maps to (10, 20) and the translation
    // becomes (-110, -70).
    return {inverse.a, inverse.b, inverse.c, inverse.d, inverse.tx - left, inverse.ty - top};
}

InitialMatrixGroupScope::InitialMatrixGroupScope(IViewGraphicsPort* view, const TSMatrix& matrix)
    : view_(view) {
    if (!view_) return;
    const InfoDictionary info =
        NewMatrixInfoDictionary({float(matrix.a), float(matrix.b), float(matrix.c), float(matrix.d),
                                 float(matrix.tx), float(matrix.ty)});
    KIV_NT_NMT::CKIVError answered(view_->BeginGroup(TSString::FromUTF8(kInitialMatrixGroup), info.get()));
}

InitialMatrixGroupScope::~InitialMatrixGroupScope() {
    // The name must match the one given to BeginGroup. The view is held as a plain pointer, so it
    // has to outlive this scope.
    if (view_) KIV_NT_NMT::CKIVError answered(view_->EndGroup(TSString::FromUTF8(kInitialMatrixGroup)));
}

ScopedItemState::ScopedItemState(ITSUnknown* view, std::int32_t state)
    : utils_(static_cast<IDrawingStateUtils*>(UtilsBoss::QueryUtils(kDrawingStateUtilsIID))),
      options_(view, UseDefaultIID()) {
    if (utils_ && options_) utils_->BeginItemState(options_.get(), state);
}

ScopedItemState::~ScopedItemState() {
    // Tests the same two pointers as the constructor, so the state is ended exactly when it was
    // begun.
    if (utils_ && options_) utils_->EndItemState(options_.get());
}

}  // namespace vividoc
