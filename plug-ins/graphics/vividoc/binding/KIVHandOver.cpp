// The plug-in's client raises no host error itself: it hands each to the host
// library, which records it and raises it as the client's own CKIVError.
#include "kivclient/KIV_NT_NMT.h"
#include "lintel/KIVErrorHandling.h"

namespace kivclient {

void SingleThreadedPlugIn::HandOverKIVError(const BasicKIVError<SingleThreadedPlugIn>& error) {
    KIVHandleErrorPublic(error);
}

}  // namespace kivclient
