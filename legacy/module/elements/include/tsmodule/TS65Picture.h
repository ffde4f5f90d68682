#pragma once

#include "tsmodule/GeometryGetters.h"

#include <cstdint>

class MVMemStreamRead;
class MVMemXferBytes;

// What a picture's link record tells of where its bytes are.
struct PictureLink {
    uint16_t dataTid = 0xFFFF;
    uint16_t placeDataTid = 0xFFFF;
    uint32_t poolObject = 0xFFFFFFFF;
};

// A picture's data or preview: read on first use and kept, with the one
// stream the framework is handed over it.
class PictureBytes {
public:
    PictureBytes() = default;
    PictureBytes(const PictureBytes&) = delete;
    PictureBytes& operator=(const PictureBytes&) = delete;
    ~PictureBytes();

    // The stream over the bytes `read` gives the first time; null when
    // there are none.
    template <class Read>
    MVMemStreamRead* Stream(Read read) {
        if (!fTried) {
            fTried = true;
            Keep(read());
        }
        return fStream;
    }

private:
    void Keep(MVMemXferBytes* bytes);

    bool fTried = false;
    MVMemXferBytes* fBytes = nullptr;
    MVMemStreamRead* fStream = nullptr;
};

// A placed graphic or image, or a picture inside a frame: its data and
// preview as streams, its crop and its type.
class TS65Picture : public TS65GeometryElement<MVGPicture> {
public:
    TS65Picture(DrawingGeometryHold geometry, const PictureLink& link = {})
        : TS65GeometryElement(std::move(geometry)), fLink(link) {}

    Value* GetColor() override;

    Value* GetBounds() override { return GetContentBounds(); }
    Value* GetPictureValue2() override { return nullptr; }
    Value* GetContentBounds() override;
    Value* GetCropBytes() override;
    Value* GetData() override;
    Value* GetHasCropBytes() override;
    Value* GetImageExtent() override;
    Value* GetPictureValue11() override { return nullptr; }
    Value* GetPictureValue12() override { return nullptr; }
    Value* GetPictureValue13() override { return nullptr; }
    Value* GetPictureValue14() override { return nullptr; }
    Value* GetPictureValue15() override { return nullptr; }
    Value* GetPictureType() override;
    Value* GetPictureValue18() override { return nullptr; }
    Value* GetPictureValue19() override { return nullptr; }
    Value* GetPreview() override;
    Value* GetPictureValue23() override { return nullptr; }
    Value* GetPictureValue24() override { return nullptr; }
    Value* GetPictureValue27() override { return nullptr; }
    Value* GetPictureValue28() override { return nullptr; }
    Value* GetCropOffsetX() override;
    Value* GetCropOffsetY() override;

    const PictureLink& Link() const { return fLink; }

private:
    PictureLink fLink;
    PictureBytes fPreview;
    PictureBytes fData;
};
