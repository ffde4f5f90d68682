// What frames one page's drawing on the view's port: the initial-matrix
// group, which tells the capture port how page coordinates lie, and the page
// scope of a capture port.
#pragma once

#include "lintel/IDataBase.h"
#include "lintel/IViewGraphicsPort.h"
#include "lintel/TSGeometry.h"

namespace vividoc {

// Where the target's inner space lies in its parent's; the identity without one.
TSMatrix InnerToParentOf(const UIDRef& target);

// The matrix that takes the target's page rectangle's top-left to the origin.
TSMatrix InitialPageMatrix(const UIDRef& target, const TSRect& pageRect);

class InitialMatrixGroupScope {
public:
    InitialMatrixGroupScope(IViewGraphicsPort* view, const TSMatrix& matrix);
    ~InitialMatrixGroupScope();
    InitialMatrixGroupScope(const InitialMatrixGroupScope&) = delete;
    InitialMatrixGroupScope& operator=(const InitialMatrixGroupScope&) = delete;

private:
    IViewGraphicsPort* view_;
};

}  // namespace vividoc
