/*
 * Host entry points that write a movie, either as SWF into a host stream or as an XML package at a
 * path. Both return 0 for a handle without a movie and close the font caches before writing.
 */
#include "vantryport/MovieExport.h"

#include "swf/OSWFByteStream.h"
#include "swf/WriteXMLFactory.h"
#include "vantryport/HostPositionableStream.h"
#include "vantryport/ModelProcedures.h"

#include <memory>
#include <string>

namespace vantry {
namespace {

std::unique_ptr<swf::PositionableStream> newScratchStream() {
    return std::make_unique<HostPositionableStream>(HostPositionableStream::InHostMemory());
}

}  // namespace

KIVUInt8 KIV_CALL ExportMovie(KIVContainer movieHandle, KIVContainer stream, KIVInt32 compress) {
    swf::SwfAnimation* movie = ModelOf<VantryAnimationKIVImpl>(movieHandle);
    if (movie == nullptr) return 0;
    CountInjectableCall(InjectedCall::MovieModel);
    movie->CloseFontCaches();
    // Binding the stream may raise: a container that is no positionable stream is the caller's
    // fault and reaches the caller.
    auto output = std::make_shared<HostPositionableStream>(KIV_T_MT::CKIVPositionableStream(stream));
    // The sink gets a factory for scratch streams in host memory, separate from the output
    // attached next.
    swf::OSWFByteStream sink(newScratchStream);
    sink.AttachStream(std::move(output));
    try {
        movie->WriteSwf(sink, static_cast<uint8_t>(movie->swfVersion));
        // Only the low byte of compress counts, so 256 means no compression.
        return sink.Finish((compress & 0xFF) != 0) ? 1 : 0;
    } catch (...) {
        // Any failure while writing becomes 0; the output may already hold part of the movie.
        return 0;
    }
}

KIVUInt8 KIV_CALL ExportMovieToYRF(KIVContainer movieHandle, KIVAtom name, KIVAtom path) {
    swf::SwfAnimation* movie = ModelOf<VantryAnimationKIVImpl>(movieHandle);
    if (movie == nullptr) return 0;
    movie->CloseFontCaches();
    // Without a name or a path there is no package to write.
    const KIV_T_MT::KIVStringAtom heldName = HoldAtom(name);
    const KIV_T_MT::KIVStringAtom heldPath = HoldAtom(path);
    if (heldName.c_str() == nullptr || heldPath.c_str() == nullptr) return 0;
    swf::WriteXMLFactory factory(heldName.c_str(), heldPath.c_str());
    {
        std::unique_ptr<swf::XMLStream> document = factory.CreateStream(heldName.c_str());
        movie->WriteYRF(*document);
        document->Close();
    }
    // Runs once the document is closed and its stream destroyed by the end of the block above.
    factory.Finish();
    return 1;
}

}  // namespace vantry
