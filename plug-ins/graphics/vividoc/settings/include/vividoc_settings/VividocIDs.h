/*
 * Fixes the numbers by which interfaces, commands, implementations, transition kinds and errors
 * are found. A number has to be unique only within its own type: 0x20504 is both the SWF
 * preferences interface and the SWF export command. Some values are also repeated as literals or
 * kept in stored data, so changing one reaches beyond this header.
 */
#pragma once

#include "lintel/ids.h"

// Vividoc's own identifiers of its settings, commands and page transitions.
// Interfaces, implementations, classes and error codes are separate spaces.
namespace vividoc {

inline constexpr TSIID kSWFExportPreferencesIID{0x20504};
inline constexpr TSIID kVividocExportCommandDataIID{0x20506};
inline constexpr TSIID kPageTransitionIID{0x20507};
inline constexpr TSIID kPageTransitionInfoIID{0x20508};
inline constexpr TSIID kPageTransitionFacadeIID{0x20509};
inline constexpr TSIID kPageTransitionListIID{0x2050A};
inline constexpr TSIID kSetPageTransitionCmdDataIID{0x2050B};
inline constexpr TSIID kYRFExportPreferencesIID{0x2050C};
inline constexpr TSIID kYRFExportCommandDataIID{0x2050D};
// Each export facade passes its own one of these two to its base, which keeps the SWF and YRF page
// ranges apart.
inline constexpr TSIID kSWFExportPageRangeIID{0x2050E};
inline constexpr TSIID kYRFExportPageRangeIID{0x2050F};
inline constexpr TSIID kSparvelSWFExportFacadeIID{0x20511};
inline constexpr TSIID kSparvelYRFExportFacadeIID{0x20512};

inline constexpr ClassID kSWFExportCommandBoss{0x20504};
inline constexpr ClassID kSetPageTransitionCmdBoss{0x20505};
inline constexpr ClassID kYRFExportCommandBoss{0x20507};
// The facades pass this and the next one to their base as the command for their format's session
// preferences.
inline constexpr ClassID kSetSWFSessionPrefsCmdBoss{0x2050A};
inline constexpr ClassID kSetYRFSessionPrefsCmdBoss{0x2050B};

inline constexpr ImplementationID kSWFExportPreferencesImpl{0x20506};
inline constexpr ImplementationID kPageTransitionInfoImpl{0x2050C};
// Repeated as the literal 0x20512 where YRFExportPreferences is registered; both must change
// together.
inline constexpr ImplementationID kYRFExportPreferencesImpl{0x20512};

// The thirteen kinds: each class's ID is its implementation's.
inline constexpr ClassID kBlindsPageTransition{0x205C8};
// The kinds run without a gap from 0x205C8 to 0x205D4, which is 13 values. Spreads store their
// kind, so a renumbered class would no longer match transitions already saved.
inline constexpr ClassID kBoxPageTransition{0x205C9};
inline constexpr ClassID kCombPageTransition{0x205CA};
inline constexpr ClassID kCoverPageTransition{0x205CB};
inline constexpr ClassID kDissolvePageTransition{0x205CC};
inline constexpr ClassID kFadePageTransition{0x205CD};
inline constexpr ClassID kPageTurnPageTransition{0x205CE};
inline constexpr ClassID kPushPageTransition{0x205CF};
inline constexpr ClassID kSplitPageTransition{0x205D0};
inline constexpr ClassID kUncoverPageTransition{0x205D1};
inline constexpr ClassID kWipePageTransition{0x205D2};
inline constexpr ClassID kZoomInPageTransition{0x205D3};
inline constexpr ClassID kZoomOutPageTransition{0x205D4};

// A new error code must also avoid 0x20503, which ExportYRFFolder defines locally for a file it
// cannot open.
inline constexpr ErrorCode kPageTransCannotFindError{0x20509};
inline constexpr ErrorCode kPageTransSettingError{0x2050A};
inline constexpr ErrorCode kPageTransBadDirectionError{0x2050B};

}  // namespace vividoc
