#pragma once

// Pictures from a plug-in's PNG resources (type 579, else 578): `PNGArt` draws
// the picture as it is, `ColorizedIcon` paints every pixel in the port's
// current colour, keeping the picture's alpha, as icons take the colour of the
// text they stand beside, `DimmedIcon` draws the picture faded, as a disabled
// control shows its icon. One pixel a user unit, the top left at the point
// given. A picture that cannot be read draws nothing.
#include "lintel/IGraphicsPort.h"
#include "lintel/ITSUnknown.h"
#include "lintel/TSGeometry.h"
#include "trellis/TrellisAPI.h"

#include <cstdint>
#include <vector>

class TRELLIS_API PNGArt {
public:
    PNGArt(PluginID plugin, std::uint32_t resourceID);
    // Only the plain picture (578), or with `variant` only its variant (579).
    PNGArt(PluginID plugin, std::uint32_t resourceID, bool16 variant);
    virtual ~PNGArt();
    PNGArt(const PNGArt&) = delete;
    PNGArt& operator=(const PNGArt&) = delete;

    bool16 IsValid() const;
    std::int32_t Width() const;
    std::int32_t Height() const;
    virtual void Draw(IGraphicsPort* port, const TSPoint& at) const;

protected:
    // The picture's 32-bit BGRA rows, top row first.
    const std::uint8_t* Pixels() const;

private:
    void load(const std::vector<std::uint8_t>& bytes);

    std::vector<std::uint8_t> pixels_;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
};

class TRELLIS_API ColorizedIcon : public PNGArt {
public:
    using PNGArt::PNGArt;
    void Draw(IGraphicsPort* port, const TSPoint& at) const override;
};

class TRELLIS_API DimmedIcon : public PNGArt {
public:
    using PNGArt::PNGArt;
    void Draw(IGraphicsPort* port, const TSPoint& at) const override;
};
