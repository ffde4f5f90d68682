// Segments of the colour pipeline, as bare objects: a segment knows its kind
// and holds its next segment; the pipeline's work itself is not modelled.
#include "PlugInServices.h"
#include "core/Containers.h"
#include "core/Errors.h"
#include "core/HostLock.h"
#include "core/ListedRows.h"
#include "core/PlugInLists.h"
#include "core/Registry.h"
#include "core/ServiceQuery.h"
#include "kiv/kiv_plugin.h"

#include <string>

namespace kivhost {
namespace {

// Makes segments of two kinds and links them into chains. A segment is a container around a kind
// string and one reference to the segment after it, so releasing the head of a chain can free the
// rest in turn. The create procedures write the kind, setNext alone changes the link, and
// segmentKind lets the host read the kind back.
constexpr const char* kSignature = "GPHostLineSegment";

struct Segment {
    std::string kind;
    KIVContainer next = nullptr;
};

// Gives up the reference setNext took; next is still null for a segment that was never linked.
void KIV_CALL destroySegment(void* instance) {
    auto* segment = static_cast<Segment*>(instance);
    dropContainer(segment->next);
    delete segment;
}

KIVContainer newSegment(const std::string& kind) {
    return newHostObject(kSignature, {"GPLineSegmentInterface"}, new Segment{kind}, &destroySegment);
}

KIVErr KIV_CALL createStripOverprint(KIVContainer* out) {
    if (out == nullptr)
        return hostError(HostErrorCode::InvalidArgument, "GPLineUtilsCreateStripOverprintSegmentProc");
    *out = newSegment("StripOverprint");
    return nullptr;
}

// The flags become digits at the end of the kind, with any nonzero value counting as 1: flags 1,
// 0, 2 give "EPSDecoder 101".
KIVErr KIV_CALL createEPSDecoder(KIVContainer* out, KIVUInt8 first, KIVUInt8 second, KIVUInt8 third) {
    if (out == nullptr)
        return hostError(HostErrorCode::InvalidArgument, "GPLineUtilsCreateEPSDecoderSegmentProc");
    *out = newSegment(std::string("EPSDecoder ") + (first ? "1" : "0") + (second ? "1" : "0") +
                      (third ? "1" : "0"));
    return nullptr;
}

// Copies the kind but not the link, so the clone starts with no next segment. The kind is copied
// out first and the new container is made once the query is over.
KIVErr KIV_CALL clone(KIVContainer container, KIVContainer* out) {
    if (out) *out = nullptr;
    std::string kind;
    if (KIVErr error = queryInstance<Segment>(container, kSignature, "GPLineSegmentClone", out != nullptr,
                                              [&](const Segment& segment) { kind = segment.kind; }))
        return error;
    *out = newSegment(kind);
    return nullptr;
}

// A null next unlinks the segment. The new segment is retained before the previous one is dropped,
// so setting the same next again never takes its count to zero in between.
KIVErr KIV_CALL setNext(KIVContainer container, KIVContainer next) {
    static const char* procedure = "GPLineSegmentSetNextSegment";
    if (next != nullptr && liveSignature(next) != kSignature)
        return hostError(HostErrorCode::InvalidArgument, procedure);
    if (next == container) return hostError(HostErrorCode::InvalidArgument, procedure);
    KIVContainer previous = nullptr;
    if (KIVErr error = queryInstance<Segment>(container, kSignature, procedure, true, [&](Segment& segment) {
            previous = segment.next;
            segment.next = next ? retainContainer(next) : nullptr;
        }))
        return error;
    // Dropped after the query has finished, because a last reference runs destroySegment, which
    // may drop further segments.
    dropContainer(previous);
    return nullptr;
}

// The segment is handed out without an added reference: it stays the property of the one before
// it, and the caller must not release it. The method number is ignored.
KIVErr KIV_CALL nextForMethod(KIVContainer container, KIVInt32, KIVContainer* next) {
    if (next) *next = nullptr;
    return queryInstance<Segment>(container, kSignature, "GPLineSegmentGetNextSegmentForMethod",
                                  next != nullptr, [&](const Segment& segment) { *next = segment.next; });
}

}  // namespace

std::string segmentKind(KIVContainer container) {
    // Held until the string has been copied, since the segment is reached through a bare pointer
    // into the container.
    HostLock lock(hostMutex());
    auto* segment = static_cast<Segment*>(hostInstance(container, kSignature, "segmentKind"));
    return segment ? segment->kind : std::string();
}

void registerPipelineSegmentInterfaces() {
    registerHostInterface<GPLineUtilsList>(
        "GPLineUtilsInterface",
        {
            {"CreateStripOverprintSegment", "GPLineUtilsCreateStripOverprintSegmentProc",
             &createStripOverprint},
            {"CreateEPSDecoderSegment", "GPLineUtilsCreateEPSDecoderSegmentProc", &createEPSDecoder},
        });
    registerHostInterface<GPLineSegmentList>(
        "GPLineSegmentInterface",
        {
            {"Clone", "GPLineSegmentClone", &clone},
            {"SetNextSegment", "GPLineSegmentSetNextSegment", &setNext},
            {"GetNextSegmentForMethod", "GPLineSegmentGetNextSegmentForMethod", &nextForMethod},
        });
}

}  // namespace kivhost
