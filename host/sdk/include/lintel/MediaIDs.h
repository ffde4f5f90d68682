/*
 * Holds the constants that name movie and poster-image classes, interfaces, errors and
 * implementations; nothing here runs or keeps state.
 */
#pragma once

#include "lintel/ids.h"

// Movies: the host's media-access interface, the image classes a provider
// writes posters through, and the host's own codes for movies.
inline constexpr TSIID kMediaAccessProviderIID{0x17602};
inline constexpr ClassID kImageAttributesBoss{0x1706};
inline constexpr TSIID kImageAttributesIID{0x1707};
inline constexpr ClassID kImageConverterBoss{0x1732};
// Equal to the class ID above: a number is distinct only within its kind, so 0x1732 alone does not
// tell class from interface.
inline constexpr TSIID kImageConverterIID{0x1732};
inline constexpr ClassID kPixelSourceBoss{0x17613};
inline constexpr TSIID kPixelSourceIID{0x1733};
inline constexpr TSIID kPictureInputIID{0x17604};
inline constexpr ClassID kImageWriterBoss{0x1D02};
// 0x1706 is also kImageAttributesBoss, a class unrelated to this interface's number.
inline constexpr TSIID kImageWriterIID{0x1706};
inline constexpr ErrorCode kMovieCannotCaptureError{0x17618};
inline constexpr ErrorCode kMovieNoPixelsError{0x1761B};
inline constexpr ErrorCode kMovieConnectionTimedOutError{0x1761C};
inline constexpr ImplementationID kImageAttributesImpl{0xFF0070};
inline constexpr ImplementationID kImageConverterImpl{0xFF0071};
inline constexpr ImplementationID kPixelSourceImpl{0xFF0072};
inline constexpr ImplementationID kPictureInputImpl{0xFF0073};
inline constexpr ImplementationID kImageWriterImpl{0xFF0074};
// Unlike the five before it, this has no class or interface ID of matching name here.
inline constexpr ImplementationID kConvertedPixelsImpl{0xFF0075};
