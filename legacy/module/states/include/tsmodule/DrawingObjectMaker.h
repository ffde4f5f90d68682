#pragma once

#include "tsmodule/DrawingGeometry.h"
#include "tsmodule/MapKeys.h"
#include "tsmodule/ModuleContainers.h"
#include "tsmodule/RecordAddress.h"
#include "tsmodule/RecordCopy.h"

#include <cstdint>

class Element;
class FSINTF;
class TS65Support;

namespace tsmodule {

// Which drawing object to make, and where it stands.
struct DrawingObjectPlace {
    uint16_t tid = 0xFFFF;
    uint32_t rix = 0;
    uint16_t side = 0;
    uint16_t master = 0;
    uint16_t isInline = 0;
};

// Makes the element of one drawing object with the children of its kind, and
// registers it with the support once it is whole.
class DrawingObjectMaker {
public:
    DrawingObjectMaker(TS65Support& support, FSINTF& file, const DrawingObjectPlace& place)
        : support_(support), file_(file), place_(place) {}

    // The element, passed to the caller; null for kinds that make none.
    Element* Make();
    // Whether Make made an embedded table, whose rows the support's table
    // object converter now reads.
    bool MadeTable() const { return madeTable_; }

private:
    // The story-mapping entry a text block fills once its element is made.
    struct TextBlockEntry {
        bool found = false;
        uint32_t index = 0;
        uint32_t rid = 0;
    };

    // A record that must be there: a failed read raises `failure`.
    const uint8_t* require(const RecordAddress& address, const char* failure);
    const uint8_t* readObject();
    OwnedBytes readTransformation(const uint8_t* object, const uint8_t* inlineTransformation);
    DrawingGeometryHold geometryOver(const uint8_t* object, const uint8_t* transformation, uint16_t vertical,
                                     uint16_t inFrame) const;
    Element* makeByKind(uint8_t kind);
    Element* makeTextBlock();
    Element* makePlacedGraphic();
    Element* makePlacedImage(uint8_t kind);
    Element* makeLine();
    Element* makeFrame(uint8_t kind);
    Element* makeGroup();
    // The text of a text block, or of a frame's text content; null when the
    // story mapping table does not know it.
    Element* makeText(const uint8_t* block, uint32_t frameRID);
    // A frame's content: its text or its picture; null for none.
    Element* makeFrameContent(uint16_t& vertical);
    Element* makePicture(const uint8_t* object, const uint8_t* transformation, const uint8_t* frame,
                         const uint8_t* frameTransformation);
    // A copy of a placed picture's link record; empty when it cannot be read.
    OwnedBytes readLink(const uint8_t* object);
    // The link information of a placed image whose link asks for it, with
    // the movie or PDF options its kind has.
    void addLinkInformation(Element& picture, const uint8_t* link);
    void addStrokeAndFill(Element& element, uint8_t kind);
    void addWrap(Element& element, const uint8_t* object);
    void addFrameOptions(Element& element);
    uint32_t mappedColor(uint16_t rix) const;
    void registerElement(Element& element, uint32_t rid);

    TS65Support& support_;
    FSINTF& file_;
    DrawingObjectPlace place_;
    uint8_t object_[258] = {};
    OwnedBytes transformation_;
    uint16_t vertical_ = 0;
    bool madeTable_ = false;
    TextBlockEntry textBlock_;
};

}  // namespace tsmodule
