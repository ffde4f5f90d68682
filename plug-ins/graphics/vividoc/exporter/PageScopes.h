// What frames one page's drawing on the view's port: the initial-matrix
// group, which tells the capture port how page coordinates lie, the page
// scope of a capture port, and the host's item state over the view.
#pragma once

#include "lintel/IDataBase.h"
#include "lintel/IPortHolder.h"
#include "lintel/InterfacePtr.h"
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

// The host's drawing state laid over the view's drawing options while the
// flattened page is shown into the page's port; nothing without the host's
// drawing-state utility or drawing options.
class ScopedItemState {
public:
    ScopedItemState(ITSUnknown* view, std::int32_t state);
    ~ScopedItemState();
    ScopedItemState(const ScopedItemState&) = delete;
    ScopedItemState& operator=(const ScopedItemState&) = delete;

private:
    InterfacePtr<IDrawingStateUtils> utils_;
    InterfacePtr<IDrawingOptions> options_;
};

}  // namespace vividoc
