// The whole mapping, pinned once: each row's ends, and the numbers between
// and beside the ranges, which take the caller's fallback.
#include "MapQuickTimeError.h"

#include "CinegateCodes.h"
#include "quicktime/Errors.h"

#include <gtest/gtest.h>
#include <winerror.h>

namespace {

namespace qt = quicktime;
using namespace cinegate;

// Also the table's code for kCantFindHandler, so with this fallback alone a missing row for that
// number would go unnoticed.
constexpr std::int32_t kFallback = kUnspecifiedQuickTimeError;
// Lies outside the codes 0x14A01 to 0x14A17, so it cannot be mistaken for a row's answer.
constexpr std::int32_t kOtherFallback = 0x12345;

// Checks that no range has shrunk: rows with two ends are tried at both, and two of them in the
// middle as well. The neighbours in the next test catch a range that has grown.
TEST(MapQuickTimeError, EveryTabledNumberTakesItsCode) {
    struct Case {
        std::int32_t number;
        std::int32_t code;
    };
    // A new row in the table needs its ends added here; nothing compares the two lists, so a row
    // left out passes silently.
    const Case cases[] = {
        {kExceptionInEventHandling, kQuickTimeFatalError},
        {kQuickTimeOff, kQuickTimeDisabled},
        {kNoPixels, kMovieNoPixels},
        {kNoPixelsLow, kMovieNoPixels},
        {WSAETIMEDOUT, kMovieConnectionTimedOut},
        {qt::kOTPortLostConnection, kConnectionLost},
        {qt::kQtActionNotHandledErr, kDownloadActionNotHandled},
        {qt::kNotEnoughDataErr, kDownloadTooShort},
        {qt::kUrlDataHFTPURLErr, kFTPError},
        {qt::kUrlDataHFTPURLErr + 8, kFTPError},  // an FTP error between the ends
        {qt::kUrlDataHFTPProtocolErr, kFTPError},
        {qt::kUrlDataHHTTPRedirectErr, kHTTPRedirect},
        {qt::kUrlDataHHTTPURLErr, kHTTPBadURL},
        {qt::kUrlDataHHTTPNoNetDriverErr, kHTTPNoNetDriver},
        {qt::kUrlDataHHTTPProtocolErr, kHTTPProtocolError},
        {qt::kNotInitializedErr, kQuickTimeNotInitialized},
        {qt::kQtmlDllLoadErr, kQuickTimeNotInstalled},
        {qt::kComponentDllEntryNotFoundErr, kMissingQuickTimeComponent},
        {qt::kComponentDllLoadErr, kComponentNotLoaded},
        {qt::kNoMovieFound, kNotAMovie},
        {qt::kDataNoDataRef, kBadMovieData},
        {qt::kInvalidSampleDescription, kBadMovieData},
        {qt::kInvalidRect, kBadMovieData},
        {qt::kInvalidTime, kBadMovieData},
        {qt::kInvalidMovie, kBadMovieData},
        {qt::kInvalidTrack, kBadMovieData},
        {qt::kNoDataHandler, kBadMovieData},
        {qt::kBadComponentType, kBadMovieData},
        {qt::kBadPublicMovieAtom, kBadMovieData},
        {qt::kBadImageDescription, kBadMovieData},
        {qt::kCantFindHandler, kUnspecifiedQuickTimeError},
        {qt::kCouldNotResolveDataRef, kDataRefNotResolved},
        {qt::kUserCanceledErr, kUserCanceled},
    };
    // A number that misses its row comes back as the odd fallback and fails instead of passing by
    // chance. EXPECT_EQ lets the loop go on, and the streamed number tells which case failed.
    for (const Case& c : cases) {
        EXPECT_EQ(MapQuickTimeError(c.number, kOtherFallback), c.code) << c.number;
    }
}

TEST(MapQuickTimeError, ZeroStaysZeroAndOtherNumbersTakeTheFallback) {
    // A non-zero fallback is passed on purpose: 0 would fail here if it went through the table
    // search.
    EXPECT_EQ(MapQuickTimeError(0, kFallback), 0);
    // Most are one off a row's end, where a wrong bound would show. kNoMovie and kFrameCaptureOff
    // are answers of MakePicture that have no row, and 1 and -1 stand for plain unknown numbers.
    for (const std::int32_t number : {kExceptionInEventHandling + 1,
                                      kNoMovie,
                                      kNoPixels + 1,
                                      kNoPixelsLow - 1,
                                      kFrameCaptureOff,
                                      WSAETIMEDOUT - 1,
                                      WSAETIMEDOUT + 1,
                                      qt::kOTPortLostConnection + 1,
                                      qt::kQtActionNotHandledErr - 1,
                                      qt::kQtActionNotHandledErr + 1,
                                      qt::kNotEnoughDataErr - 1,
                                      qt::kUrlDataHHTTPProtocolErr + 1,
                                      qt::kNotInitializedErr - 1,
                                      qt::kNotInitializedErr + 1,  // between it and the DLL errors
                                      qt::kComponentDllLoadErr + 1,
                                      qt::kNoMovieFound - 1,
                                      qt::kDataNoDataRef + 1,
                                      qt::kInvalidSampleDescription - 1,
                                      qt::kInvalidSampleDescription + 1,
                                      qt::kInvalidRect - 1,
                                      qt::kInvalidRect + 1,
                                      qt::kInvalidTime - 1,
                                      qt::kNoDataHandler - 1,  // between the movie's and the handler's ranges
                                      qt::kCantFindHandler - 1,
                                      qt::kCouldNotResolveDataRef + 1,
                                      qt::kUserCanceledErr - 1,
                                      qt::kUserCanceledErr + 1,
                                      1,
                                      -1}) {
        // With the first fallback alone, a function that ignored its argument and gave
        // kUnspecifiedQuickTimeError for every unknown number would pass; the second shows that
        // the caller's own value comes through.
        EXPECT_EQ(MapQuickTimeError(number, kFallback), kFallback) << number;
        EXPECT_EQ(MapQuickTimeError(number, kOtherFallback), kOtherFallback) << number;
    }
}

// The codes' numbers, pinned here once: the host's error table and its
// texts are keyed by them.
TEST(MapQuickTimeError, CodesKeepTheNumbersTheErrorTableKeys) {
    // Listed in ascending numeric order, since the check below counts up by one per entry. A new
    // code goes at the end; one put in the middle shifts the later codes and breaks the table's
    // keys.
    const std::int32_t codes[] = {
        kURLNotVerified,
        kBadMovieData,
        kNotAMovie,
        kComponentNotLoaded,
        kMissingQuickTimeComponent,
        kQuickTimeNotInitialized,
        kUnspecifiedDownloadError,
        kUnspecifiedQuickTimeError,
        kHTTPProtocolError,
        kHTTPNoNetDriver,
        kHTTPBadURL,
        kHTTPRedirect,
        kFTPError,
        kDownloadTooShort,
        kDownloadActionNotHandled,
        kMpegURLNeedsQuickTime6,
        kQuickTimeNotInstalled,
        kConnectionLost,
        kQuickTimeWrongVersion,
        kQuickTimeFatalError,
        kQuickTimeDisabled,
        kDataRefNotResolved,
        kUserCanceled,
    };
    // The first code. With 23 entries the count ends at 0x14A17 for kUserCanceled;
    // kUnspecifiedQuickTimeError, the eighth, must be 0x14A08.
    std::int32_t expected = 0x14A01;
    for (const std::int32_t code : codes) EXPECT_EQ(code, expected++);
}

}  // namespace
