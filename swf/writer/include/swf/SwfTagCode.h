/*
 * Names the numeric tag codes of the SWF format and converts a name to the plain 16-bit number
 * that SwfTag::code holds.
 */
#pragma once

#include <cstdint>

namespace swf {

// The tag codes the tag factory knows.
enum class SwfTagCode : uint16_t {
    // Shares its value with the default of SwfTag::code, so a tag whose code was not set reads as
    // End.
    End = 0,
    ShowFrame = 1,
    DefineShape = 2,
    FreeCharacter = 3,
    PlaceObject = 4,
    RemoveObject = 5,
    DefineBits = 6,
    DefineButton = 7,
    JPEGTables = 8,
    SetBackgroundColor = 9,
    DefineFont = 10,
    DefineText = 11,
    DoAction = 12,
    DefineFontInfo = 13,
    DefineSound = 14,
    StartSound = 15,
    // The format fixes these numbers, so gaps stay: without its explicit value this entry would
    // become 16.
    DefineButtonSound = 17,
    SoundStreamHead = 18,
    SoundStreamBlock = 19,
    DefineBitsLossless = 20,
    DefineBitsJPEG2 = 21,
    DefineShape2 = 22,
    DefineButtonCxForm = 23,
    Protect = 24,
    PathsArePostScript = 25,
    PlaceObject2 = 26,
    RemoveObject2 = 28,
    DefineShape3 = 32,
    DefineText2 = 33,
    DefineButton2 = 34,
    DefineBitsJPEG3 = 35,
    DefineBitsLossless2 = 36,
    DefineEditText = 37,
    DefineSprite = 39,
    NameCharacter = 40,
    FrameLabel = 43,
    SoundStreamHead2 = 45,
    DefineMorphShape = 46,
    DefineFont2 = 48,
    ExportAssets = 56,
    DefineVideoStream = 60,
    DefineFontInfo2 = 62,
    FileAttributes = 69,
    PlaceObject3 = 70,
    DefineFontAlignZone = 73,
    CSMTextSettings = 74,
    DefineFont3 = 75,
    SymbolClass = 76,
    DefineScalingGrid = 78,
    DoABC2 = 82,
    // The shape codes are scattered (2, 22, 32, 83), so a range test can't pick them out.
    DefineShape4 = 83,
    DefineBinaryData = 87,
    DefineFontName = 88,
};

// A scoped enum doesn't convert implicitly; the cast loses nothing, as the underlying type is
// uint16_t.
constexpr uint16_t ToCode(SwfTagCode code) { return static_cast<uint16_t>(code); }

}  // namespace swf
