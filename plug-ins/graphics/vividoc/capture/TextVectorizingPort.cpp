// Text shows made into outline paths inside a "BV_Vividoc_VectorText" group:
// every show, or only those inside text spans marked for outlines.
#include "lintel/VividocGroupNames.h"
#include "vividoc/MatrixInfo.h"
#include "vividoc/NamedInstance.h"
#include "vividoc/OfferedInterfaces.h"
#include "vividoc/PortErrors.h"
#include "vividoc_capture/CapturePaths.h"
#include "vividoc_capture/ItemInfo.h"
#include "vividoc_capture/PortInstances.h"
#include "vividoc_capture/PortProcedure.h"
#include "vividoc_capture/TextConversionPort.h"
#include "vividoc_capture/VividocROVPort.h"
#include "vividoc_helpers/Matrices.h"
#include "vividoc_helpers/TextListGeometry.h"

#include <cstring>
#include <memory>

namespace vividoc {
namespace {

using Errors = kivclient::ErrorProcs<kivclient::SingleThreadedPlugIn>;

// The state of one port with outlines installed. ShowProc looks at vectorizeCurrent alone. With
// vectorizeAll set it starts as true and stays so, because no group is then taken for a steering
// span; otherwise each steering span sets it.
struct TextVectorizingPort {
    KIVContainer port = nullptr;  // not counted: the instance lives as long as it
    ParentProcs parents{kTextVectorizingPortName};
    bool vectorizeAll = false;
    bool vectorizeCurrent = false;
};

using PortRows = kivclient::ROVPortRows;

// These are bits that can be combined: flags of 3 fill and then stroke, and flags of 0 paint
// nothing.
constexpr KIVInt32 kShowFills = 1;
constexpr KIVInt32 kShowStrokes = 2;

template <typename Body>
KIVErr Guarded(KIVContainer port, Body body) noexcept {
    return RunPortProcedure<TextVectorizingPort>(port, kTextVectorizingPortName, true, body);
}

KIVErr Vectorize(TextVectorizingPort& self, KIVContainer list, KIVInt32 flags, const KIVMatrix* matrix) {
    KIVContainer port = self.port;
    CROVPath path;
    // The outlines are made before the group is begun, so a failure here leaves no group open
    // below.
    if (!TextListToPath(CFZTextList(list), matrix, false, path))
        return MakeKIVErrorFromHostCode(kVividoc_ExportFailureError).release();
    KIVMatrix placed = GetGStateMatrix(CROVGStatePort(port));
    // The current matrix is copied for the last argument because placed also receives the result;
    // without the copy, values could be overwritten before they are read.
    if (matrix) ConcatMatrix(placed, *matrix, KIVMatrix(placed));
    KIVMatrix full;
    // The group's dictionary carries the list's own matrix combined with the placement, while the
    // path drawn below was made with the caller's matrix alone.
    ConcatMatrix(full, GetFZTextListMatrix(CFZTextList(list)), placed);
    const InfoDictionary dictionary =
        NewMatrixInfoDictionary({full.a, full.b, full.c, full.d, full.tx, full.ty});

    const KIV_NT_NMT::KIVStringAtom group(kVectorTextGroup);
    // Calls the parent's row, so the group does not pass through BeginGroupProc again. The group
    // only marks the outlines: an error from it is released and the painting goes on.
    if (auto begin = self.parents.Get<PortRows::BeginGroup>(port))
        Errors::release(begin(port, group.atom(), dictionary.get()));
    KIVErr current = nullptr;
    if (flags & kShowFills)
        if (auto fill = self.parents.Get<PortRows::FillPath>(port)) current = fill(port, path.get());
    // The stroke is left out once the fill has failed, so the first error is the one answered.
    if (current == nullptr && (flags & kShowStrokes))
        if (auto stroke = self.parents.Get<PortRows::StrokePath>(port)) current = stroke(port, path.get());
    // The group is ended even after a failed paint, so that begin and end stay paired below. Its
    // own error is released and does not replace the painting error.
    if (auto end = self.parents.Get<PortRows::EndGroup>(port)) Errors::release(end(port, group.atom()));
    return current;
}

KIVErr KIV_CALL ShowProc(KIVContainer port, KIVContainer list, KIVInt32 flags, const KIVMatrix* matrix) {
    return Guarded(port, [&](TextVectorizingPort& self) -> KIVErr {
        if (self.vectorizeCurrent) return Vectorize(self, list, flags, matrix);
        auto parent = self.parents.Get<PortRows::Show>(port);
        return parent ? parent(port, list, flags, matrix) : nullptr;
    });
}

// Span groups steer the conversion and are not drawn, unless every show is
// converted anyway.
bool IsSteeringSpan(const TextVectorizingPort& self, KIVAtom name) {
    // When everything is converted, span groups have nothing to steer and are passed below like
    // other groups.
    if (self.vectorizeAll) return false;
    const char* text = Errors::atomText(name);
    return text != nullptr && std::strcmp(text, kTextSpanGroup) == 0;
}

// A span without its record draws its text live.
bool SpanWantsOutlines(KIVContainer dictionary) {
    if (dictionary == nullptr) return false;
    const InfoDictionary info = InfoDictionary::adopt(KIVContainerRef(dictionary).release());
    if (info.empty()) return false;
    const GraphicsSmartPtr<GraphicsRefCountedObject> entry = GetInfoEntry(info, kInfoEntryName);
    const auto* span = dynamic_cast<const TextSpanInfo*>(entry.get());
    // The null test covers a missing entry as well as one of another kind, and has to come before
    // the flag is read.
    return span != nullptr && span->first;
}

KIVErr KIV_CALL BeginGroupProc(KIVContainer port, KIVAtom name, KIVContainer dictionary) {
    return Guarded(port, [&](TextVectorizingPort& self) -> KIVErr {
        if (IsSteeringSpan(self, name)) {
            // The latest span decides; there is no stack of earlier values. The group is swallowed
            // here, so EndGroupProc has to swallow its end by the same test or the groups below
            // would no longer pair up.
            self.vectorizeCurrent = SpanWantsOutlines(dictionary);
            return nullptr;
        }
        auto parent = self.parents.Get<PortRows::BeginGroup>(port);
        return parent ? parent(port, name, dictionary) : nullptr;
    });
}

KIVErr KIV_CALL EndGroupProc(KIVContainer port, KIVAtom name) {
    return Guarded(port, [&](TextVectorizingPort& self) -> KIVErr {
        if (IsSteeringSpan(self, name)) {
            self.vectorizeCurrent = false;
            return nullptr;
        }
        auto parent = self.parents.Get<PortRows::EndGroup>(port);
        return parent ? parent(port, name) : nullptr;
    });
}

using Listed = kivclient::ListedRegistrations<PortRows>;

const KIV_NT_NMT::KIVProcRegistration kVectorizingRows[] = {
    Listed::row<PortRows::Show>(&ShowProc),
    Listed::row<PortRows::BeginGroup>(&BeginGroupProc),
    Listed::row<PortRows::EndGroup>(&EndGroupProc),
};

// Built from the rows above, so it has to stay below them in the file.
OfferedInterface vectorizingInterface(kTextVectorizingPortName, kVectorizingRows);

}  // namespace

bool InstallTextVectorizingPort(KIVContainer container, bool vectorizeAll) {
    if (!vectorizingInterface.EnsureRegistered()) return false;
    // An instance already on the port is kept with the setting it was installed with; the argument
    // given now has no effect on it.
    if (KIVGetNamedInstance(kTextVectorizingPortName, container)) return true;
    auto instance = std::make_unique<TextVectorizingPort>();
    instance->port = container;
    instance->vectorizeAll = vectorizeAll;
    // Has to start equal to vectorizeAll, because in that mode no span ever turns it on.
    instance->vectorizeCurrent = vectorizeAll;
    AdoptPortInstance(container, kTextVectorizingPortName, std::move(instance));
    return true;
}

}  // namespace vividoc
