// What every capture port shares: the error slot, the conversion of host error
// codes, and the dispatch of structure groups to item operations, which read
// the item's record from the group's dictionary.
#pragma once

#include "lintel/ITSUnknown.h"
#include "vividoc/InfoDictionary.h"
#include "vividoc_capture/RasterPort.h"
#include "vividoc_capture/VividocPort.h"

#include <cstring>
#include <map>

namespace vividoc {

class BaseVividocPort : public VividocPort {
public:
    KIVErr StartTransparencyGroup(const float (*)[4], CROVColorSpace*, bool, bool, GState*) override {
        return nullptr;
    }
    KIVErr EndTransparencyGroup(GState*) override { return nullptr; }
    void BeginGroup(const char* name, KIVContainer dictionary, GState* gs) override;
    void EndGroup(const char* name, GState* gs) override;
    KIVErr GetError() override;
    KIVErr SetError(const CKIVError& error) override;

    // 0 for success; else a "BvD" error with the host's text for the code
    // ("unknown error" when it has none), stored and answered like SetError's.
    KIVErr ReportHostError(ErrorCode code);

    // A raster over the device bounds, in RGB (with alpha when colorSpaceFlag
    // is set), erased, its state the drawing call's: matrix, stroke, overprint
    // and paints. Empty when no port can be made or the bounds hold nothing.
    static CROVRasterPort MakeRasterPortForGState(GState* gs, const float (*bounds)[4], KIVInt32 colorSpaceFlag);
    // The state's paint over the path's device bounds, grown by 1 (answered in
    // outBounds); the path's own shape is not drawn: the caller clips with it.
    static CROVImage RasterizePath(KIVContainer path, GState* gs, float (*outBounds)[4], KIVInt32 colorSpaceFlag);
    // The text drawn (kind 1 fill, 2 stroke) over its device bounds.
    static CROVImage RasterizeTextList(KIVContainer textList, const float (*textMatrix)[6], KIVInt32 kind,
                                       GState* gs, float (*outBounds)[4], KIVInt32 colorSpaceFlag);
    // The glyph outlines of the list under the matrix, even-odd when argument
    // is set; kind is not read.
    static CROVPath TextListToPath(KIVContainer textList, KIVInt32 kind, const float (*matrix)[6],
                                   KIVInt32 argument);

protected:
    // owner: the object whose export this port writes (may be null); counted:
    // an object the port keeps a reference on while it lives.
    BaseVividocPort(ITSUnknown* owner, GraphicsRefCountedObject* counted);
    ~BaseVividocPort() override;

    // The export's options interface of the owner, null without an owner.
    ITSUnknown* exportOptions() const { return exportOptions_; }
    std::intptr_t currentLineValue() const { return lineValue_; }

private:
    using Handler = void (BaseVividocPort::*)(const InfoDictionary& dictionary, GState* gs);
    struct ByBytes {
        bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
    };
    struct Handlers {
        Handler begin;
        void (BaseVividocPort::*end)(GState* gs);
    };

    void beginTextFrame(const InfoDictionary& dictionary, GState* gs);
    void beginTextLine(const InfoDictionary& dictionary, GState* gs);
    void beginTextRun(const InfoDictionary& dictionary, GState* gs);
    void beginInline(const InfoDictionary& dictionary, GState* gs);
    void beginTableFrame(const InfoDictionary& dictionary, GState* gs);
    void beginTableRow(const InfoDictionary& dictionary, GState* gs);
    void beginTableCell(const InfoDictionary& dictionary, GState* gs);
    void beginTableStrokesAndFill(const InfoDictionary& dictionary, GState* gs);
    void beginFootnote(const InfoDictionary& dictionary, GState* gs);
    void beginTextSpan(const InfoDictionary& dictionary, GState* gs);
    void beginPlacedGraphic(const InfoDictionary& dictionary, GState* gs);
    void beginButton(const InfoDictionary& dictionary, GState* gs);
    void beginRasterImage(const InfoDictionary& dictionary, GState* gs);
    void beginRasterImageWithColorSpace(const InfoDictionary& dictionary, GState* gs);
    void endTextFrame(GState* gs) { EndTextFrame(gs); }
    void endTextLine(GState*) { EndTextLine(lineValue_); }
    void endTextRun(GState*) { EndTextRun(); }
    void endInline(GState*) { EndInline(); }
    void endTableFrame(GState*) { EndTableFrame(); }
    void endTableRow(GState*) { EndTableRow(); }
    void endTableCell(GState*) { EndTableCell(); }
    void endTableStrokesAndFill(GState*) { EndTableStrokesAndFill(); }
    void endFootnote(GState*) { EndFootnote(); }
    void endTextSpan(GState*) { EndTextSpan(); }
    void endPlacedGraphic(GState* gs) { EndPlacedGraphic(gs); }
    void endButton(GState* gs) { EndButton(gs); }
    void endRasterImage(GState* gs) { EndRasterImage(gs); }
    void traceInitialMatrix(const InfoDictionary& dictionary, GState* gs);

    CKIVError error_;
    ITSUnknown* exportOptions_ = nullptr;
    GraphicsSmartPtr<GraphicsRefCountedObject> counted_;
    std::intptr_t lineValue_ = 0;
    std::map<const char*, Handlers, ByBytes> groups_;
};

}  // namespace vividoc
