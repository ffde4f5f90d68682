/*
 * Builds the clip that a button's states are drawn under: the overlap of the outlines of the
 * graphic frames directly around it, in the button's own coordinates. BuildButtonClip climbs the
 * hierarchy from the button and brings each frame's outline back through the inverse of the matrix
 * gathered so far. The climb ends at the first parent that is not a graphic frame, and an empty
 * path means that there is nothing to clip to.
 */
#include "PathBuilder.h"
#include "lintel/IHierarchy.h"
#include "lintel/IPathGeometry.h"
#include "lintel/InterfacePtr.h"
#include "vividoc/HostObjects.h"
#include "vividoc_capture/CapturePaths.h"
#include "vividoc_exporter/ButtonStateCapture.h"
#include "vividoc_helpers/Matrices.h"

namespace vividoc {
namespace {

constexpr float kClipFlatness = 2.0f;
// Frames inside frames past this depth are taken as a broken hierarchy.
constexpr int kMaxFrameDepth = 256;

template <class I>
InterfacePtr<I> query(const UIDRef& object) {
    return InterfacePtr<I>(static_cast<I*>(InstantiateFromUIDRef(object, I::kDefaultIID)));
}

KIVMatrix itemMatrixOf(const UIDRef& object) {
    const auto transform = query<ITransform>(object);
    if (!transform) return {1, 0, 0, 1, 0, 0};
    const TSMatrix m = transform->InnerToParentMatrix();
    return {float(m.a), float(m.b), float(m.c), float(m.d), float(m.tx), float(m.ty)};
}

bool isFrame(const UIDRef& object) {
    const auto boss = query<IBoss>(object);
    return boss && boss->GetClass() == kGraphicFrameClass;
}

}  // namespace

CROVPath BuildButtonClip(const UIDRef& button) {
    CROVPath clip;
    if (!button.database) return clip;
    // From the button's coordinates to the current ancestor's.
    KIVMatrix toAncestor = itemMatrixOf(button);
    auto hierarchy = query<IHierarchy>(button);
    for (int depth = 0; hierarchy && depth < kMaxFrameDepth; ++depth) {
        const UIDRef ancestor{button.database, hierarchy->GetParentUID()};
        if (ancestor.uid == kInvalidUID || !isFrame(ancestor)) break;
        const auto geometry = query<IPathGeometry>(ancestor);
        if (!geometry) break;
        // The frame's outline is in its own coordinates; the clip is the button's.
        KIVMatrix intoButton;
        InvertMatrix(intoButton, toAncestor);
        PathBuilder builder(intoButton);
        geometry->GetOutline(&builder);
        if (builder.valid() && !builder.buffer().empty()) {
            const CROVPath outline =
                NewROVPathFromSegments(builder.buffer(), 0, false, false, false, false, kClipFlatness, 0);
            if (!outline.empty()) clip = clip.empty() ? outline : IntersectPaths(clip, outline);
        }
        // The old matrix is copied because ConcatMatrix writes into toAncestor while it reads that
        // value. For a button at x 10 in a frame that sits at x 5 in its parent, the offset is 10
        // for the inner outline and 15 for the next one.
        const KIVMatrix below = toAncestor;
        ConcatMatrix(toAncestor, below, itemMatrixOf(ancestor));
        hierarchy = query<IHierarchy>(ancestor);
    }
    return clip;
}

}  // namespace vividoc
