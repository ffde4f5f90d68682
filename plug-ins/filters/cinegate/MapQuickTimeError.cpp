/*
 * Turns a QuickTime, Winsock or internal error number into one of the plug-in's codes by walking a
 * constant table of number ranges. The first row that holds the number decides, and a number in no
 * row gives back the caller's fallback, so a caller can tell a failed download from a failed file.
 */
#include "MapQuickTimeError.h"

#include "CinegateCodes.h"
#include "quicktime/Errors.h"

#include <winerror.h>

namespace cinegate {
namespace {

namespace qt = quicktime;

// Both ends belong to the range, and first must be the lower one: for negative errors that is the
// one further from zero.
struct ErrorRange {
    std::int32_t first;
    std::int32_t last;
    std::int32_t code;
};

constexpr ErrorRange single(std::int32_t number, std::int32_t code) { return {number, number, code}; }

// Errors that share a code but do not lie side by side need rows of their own, as kBadMovieData
// shows; one wide range would swallow the numbers between.
constexpr ErrorRange kErrorTable[] = {
    single(kExceptionInEventHandling, kQuickTimeFatalError),
    single(kQuickTimeOff, kQuickTimeDisabled),
    {kNoPixelsLow, kNoPixels, kMovieNoPixels},
    single(WSAETIMEDOUT, kMovieConnectionTimedOut),
    single(qt::kOTPortLostConnection, kConnectionLost),
    single(qt::kQtActionNotHandledErr, kDownloadActionNotHandled),
    single(qt::kNotEnoughDataErr, kDownloadTooShort),
    {qt::kUrlDataHFTPURLErr, qt::kUrlDataHFTPProtocolErr, kFTPError},
    single(qt::kUrlDataHHTTPRedirectErr, kHTTPRedirect),
    single(qt::kUrlDataHHTTPURLErr, kHTTPBadURL),
    single(qt::kUrlDataHHTTPNoNetDriverErr, kHTTPNoNetDriver),
    single(qt::kUrlDataHHTTPProtocolErr, kHTTPProtocolError),
    single(qt::kNotInitializedErr, kQuickTimeNotInitialized),
    single(qt::kQtmlDllLoadErr, kQuickTimeNotInstalled),
    single(qt::kComponentDllEntryNotFoundErr, kMissingQuickTimeComponent),
    single(qt::kComponentDllLoadErr, kComponentNotLoaded),
    single(qt::kNoMovieFound, kNotAMovie),
    single(qt::kDataNoDataRef, kBadMovieData),
    single(qt::kInvalidSampleDescription, kBadMovieData),
    single(qt::kInvalidRect, kBadMovieData),
    {qt::kInvalidTime, qt::kInvalidTrack, kBadMovieData},
    {qt::kNoDataHandler, qt::kBadComponentType, kBadMovieData},
    {qt::kBadPublicMovieAtom, qt::kBadImageDescription, kBadMovieData},
    single(qt::kCantFindHandler, kUnspecifiedQuickTimeError),
    single(qt::kCouldNotResolveDataRef, kDataRefNotResolved),
    single(qt::kUserCanceledErr, kUserCanceled),
};

}  // namespace

std::int32_t MapQuickTimeError(std::int32_t number, std::int32_t fallback) {
    // Answered before the table so that success cannot become the caller's fallback.
    if (number == 0) return 0;
    for (const ErrorRange& range : kErrorTable)
        if (number >= range.first && number <= range.last) return range.code;
    return fallback;
}

}  // namespace cinegate
