/*
 * Translates between the toolkit's drawing enums and colours and those of GDI+. Each enum is
 * mapped by name in a switch, so neither side depends on the other's numbering. A value without a
 * counterpart is reported through unknown, which then supplies a usable fallback should the report
 * return. The functions hold no state and can be called in any order.
 */
#include "GdiPlusConversions.h"

#include "DrawbotErrorReport.h"
#include "canvas_nodes/RectT.h"

namespace zelui::drawbot {
namespace {

std::uint32_t channel(float value) {
    // Scales 0 to 1 onto 0 to 255, so 0.2 becomes 51. The mask keeps a value outside that range
    // from spilling into the neighbouring channel; it takes the low eight bits and does not clamp.
    return static_cast<std::uint32_t>(zelcore::geom::RoundToLong(value * 255.0f)) & 0xFF;
}

// The fallback's type sets the return type, so one helper serves every table below. It is answered
// only when the error manager returns instead of throwing.
template <typename T>
T unknown(DrawbotError error, T fallback) {
    reportDrawbotError(error);
    return fallback;
}

}  // namespace

Gdiplus::ARGB toARGB(const ColorRGBA& color) {
    // Alpha takes the top byte, then red, green and blue. Alpha 1, red 1, green 0.2 and blue 0
    // give 0xFFFF3300.
    return channel(color.alpha) << 24 | channel(color.red) << 16 | channel(color.green) << 8 |
           channel(color.blue);
}

Gdiplus::SmoothingMode toSmoothingMode(AntiAliasPolicy policy) {
    // There is no default label, so a compiler can warn when a new policy is not handled. A number
    // outside the enum drops out of the switch to the report below.
    switch (policy) {
    case AntiAliasPolicy::None:
        return Gdiplus::SmoothingModeNone;
    case AntiAliasPolicy::AntiAlias:
        return Gdiplus::SmoothingModeAntiAlias;
    case AntiAliasPolicy::HighQuality:
        return Gdiplus::SmoothingModeHighQuality;
    }
    return unknown(DrawbotError::UnknownAntiAliasPolicy, Gdiplus::SmoothingModeDefault);
}

// The exact inverse of the table above, so every policy reads back as it was set.
AntiAliasPolicy fromSmoothingMode(Gdiplus::SmoothingMode mode) {
    switch (mode) {
    // A graphics whose mode was never set reads back as None without a report. The fallback of
    // toSmoothingMode reads back the same way.
    case Gdiplus::SmoothingModeDefault:
    case Gdiplus::SmoothingModeNone:
        return AntiAliasPolicy::None;
    case Gdiplus::SmoothingModeHighSpeed:
    case Gdiplus::SmoothingModeAntiAlias:
        return AntiAliasPolicy::AntiAlias;
    case Gdiplus::SmoothingModeHighQuality:
        return AntiAliasPolicy::HighQuality;
    default:
        return unknown(DrawbotError::UnknownAntiAliasPolicy, AntiAliasPolicy::None);
    }
}

Gdiplus::InterpolationMode toInterpolationMode(InterpolationPolicy policy) {
    switch (policy) {
    case InterpolationPolicy::NearestNeighbor:
        return Gdiplus::InterpolationModeNearestNeighbor;
    case InterpolationPolicy::LowQuality:
        return Gdiplus::InterpolationModeLowQuality;
    case InterpolationPolicy::HighQuality:
        return Gdiplus::InterpolationModeHighQuality;
    }
    return unknown(DrawbotError::UnknownInterpolationPolicy, Gdiplus::InterpolationModeDefault);
}

InterpolationPolicy fromInterpolationMode(Gdiplus::InterpolationMode mode) {
    switch (mode) {
    // Default is also what toInterpolationMode falls back to, so an unknown policy is reported
    // when it is set but not again when it is read.
    case Gdiplus::InterpolationModeDefault:
    case Gdiplus::InterpolationModeNearestNeighbor:
        return InterpolationPolicy::NearestNeighbor;
    case Gdiplus::InterpolationModeLowQuality:
    // Bilinear counts as low quality, but plain bicubic has no policy here and goes to the report.
    case Gdiplus::InterpolationModeBilinear:
        return InterpolationPolicy::LowQuality;
    // GDI+ keeps high quality as bicubic, so that is what reads back after setting it.
    case Gdiplus::InterpolationModeHighQuality:
    case Gdiplus::InterpolationModeHighQualityBicubic:
        return InterpolationPolicy::HighQuality;
    default:
        return unknown(DrawbotError::UnknownInterpolationPolicy, InterpolationPolicy::NearestNeighbor);
    }
}

Gdiplus::FillMode toFillMode(FillType fillType) {
    switch (fillType) {
    case FillType::Alternate:
        return Gdiplus::FillModeAlternate;
    case FillType::Winding:
        return Gdiplus::FillModeWinding;
    }
    return unknown(DrawbotError::UnknownFillType, Gdiplus::FillModeAlternate);
}

Gdiplus::PixelFormat toPixelFormat(PixelFormat format) {
    switch (format) {
    case PixelFormat::RGB24:
        // These format names are macros in the GDI+ headers, which is why they carry no namespace,
        // unlike the return type.
        return PixelFormat24bppRGB;
    case PixelFormat::RGB32:
        return PixelFormat32bppRGB;
    case PixelFormat::ARGB32:
        return PixelFormat32bppARGB;
    case PixelFormat::PremultipliedARGB32:
        // Kept apart from plain ARGB because its colour values are already multiplied by alpha;
        // reading one as the other would change the colours.
        return PixelFormat32bppPARGB;
    }
    return unknown(DrawbotError::UnsupportedPixelFormat, PixelFormat24bppRGB);
}

// Round and square swap places between the two numberings.
Gdiplus::LineCap toLineCap(LineCapType cap) {
    switch (cap) {
    case LineCapType::Flat:
        return Gdiplus::LineCapFlat;
    case LineCapType::Round:
        return Gdiplus::LineCapRound;
    case LineCapType::Square:
        return Gdiplus::LineCapSquare;
    }
    return unknown(DrawbotError::UnknownLineCapType, Gdiplus::LineCapFlat);
}

LineCapType fromLineCap(Gdiplus::LineCap cap) {
    switch (cap) {
    case Gdiplus::LineCapFlat:
        return LineCapType::Flat;
    case Gdiplus::LineCapRound:
        return LineCapType::Round;
    case Gdiplus::LineCapSquare:
        return LineCapType::Square;
    // GDI+ has further caps, such as triangles and anchors, that have no counterpart here.
    default:
        return unknown(DrawbotError::UnknownLineCapType, LineCapType::Flat);
    }
}

Gdiplus::LineJoin toLineJoin(LineJoinType join) {
    switch (join) {
    case LineJoinType::Miter:
        return Gdiplus::LineJoinMiter;
    case LineJoinType::Bevel:
        return Gdiplus::LineJoinBevel;
    case LineJoinType::Round:
        return Gdiplus::LineJoinRound;
    }
    return unknown(DrawbotError::UnknownLineJoinType, Gdiplus::LineJoinMiter);
}

LineJoinType fromLineJoin(Gdiplus::LineJoin join) {
    switch (join) {
    case Gdiplus::LineJoinMiter:
        return LineJoinType::Miter;
    case Gdiplus::LineJoinBevel:
        return LineJoinType::Bevel;
    case Gdiplus::LineJoinRound:
        return LineJoinType::Round;
    // The clipped miter join lands here too: it is reported and not silently read as Miter,
    // although the fallback is the same.
    default:
        return unknown(DrawbotError::UnknownLineJoinType, LineJoinType::Miter);
    }
}

}  // namespace zelui::drawbot
