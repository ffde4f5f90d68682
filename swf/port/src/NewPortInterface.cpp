// The procedures behind ROVSWFNewPortInterface: making a port, and the
// display depth it gives the next object it places.
#include "kivclient/rows/VantryRows.h"
#include "vantryport/DepthProcedures.h"
#include "vantryport/NewPortProcedure.h"
#include "vantryport/PortInterfaces.h"
#include "vantryport/ProcedureFamilies.h"
#include "vantryport/SWFClassKIVImpl.h"
#include "vantryport/SWFGraphicsPort.h"

namespace vantry {
namespace {

// Checks both that the handle wraps a frame and that the frame is of this very movie, compared by
// pointer. The port defines shapes in the movie or in a frame and places them on the frame, so a
// frame of another movie would split one drawing over two.
swf::SwfFrame* frameOf(KIVContainer container, swf::SwfAnimation* movie) {
    VantryFrameKIVImpl* wrapper = VantryFrameKIVImpl::Unwrap(container);
    if (wrapper == nullptr) throw KSMException("NewPort: the frame handle holds no frame");
    if (wrapper->model()->movie() != movie) throw KSMException("NewPort: the frame belongs to another movie");
    return wrapper->model();
}

using Rows = kivclient::ROVSWFNewPortRows;
using Listed = kivclient::ListedRegistrations<Rows>;

const kivclient::KIVProcRegistration kRows[] = {
    Listed::row<Rows::NewPort>(ROVVantryNewPortProc),
    Listed::row<Rows::GetCurrentDepth>(ROVVantryGetCurrentDepth),
    Listed::row<Rows::SetCurrentDepth>(ROVVantrySetCurrentDepth),
};

}  // namespace

KIVContainer KIV_CALL ROVVantryNewPortProc(KIVInt32 width, KIVUInt32 height, KIVInt32 swfVersion,
                                           KIVContainer frame, KIVContainer definitionFrame,
                                           KIVContainer movie, KIVInt32 defineInMovie) {
    return ReportingCall([&]() -> KIVContainer {
        VantryAnimationKIVImpl* movieWrapper = VantryAnimationKIVImpl::Unwrap(movie);
        if (movieWrapper == nullptr) throw KSMException("NewPort: the movie handle holds no movie");
        SWFGraphicsPort::Target target;
        target.width = width;
        target.height = height;
        target.swfVersion = swfVersion;
        target.movie = movieWrapper->model();
        target.movieContainer = movie;
        // The movie must be in the target by now, because frameOf compares the frame's movie with
        // it.
        target.frame = frameOf(frame, target.movie);
        // A definition frame is optional: a null handle skips the check and leaves the target's
        // default, while a given one must pass the same test as the main frame.
        if (definitionFrame) target.definitionFrame = frameOf(definitionFrame, target.movie);
        // Any nonzero number counts as true.
        target.defineInMovie = defineInMovie != 0;
        return ROVVantryKIVImpl::Wrap(SWFGraphicsPort::NewPort(target));
    });
}

OfferedInterface NewPortInterface() { return {"ROVSWFNewPortInterface", kRows}; }

}  // namespace vantry
