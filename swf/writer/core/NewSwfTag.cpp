/*
 * Creates tag objects from numeric SWF tag codes. A constant table pairs each known code with a
 * name and a maker function; the factory scans it, calls the maker and stamps the name and the
 * requested code on the new tag. A code outside the table still gives an object, a placeholder
 * that keeps the number. Several codes share one class, so the stamped code is needed to tell such
 * tags apart.
 */
#include "swf/NewSwfTag.h"

#include "swf/DefineBinaryDataTag.h"
#include "swf/DefineBitsJPEGTag.h"
#include "swf/DefineBitsLosslessTag.h"
#include "swf/DefineButtonTag.h"
#include "swf/DefineEditTextTag.h"
#include "swf/DefineFontInfoTag.h"
#include "swf/DefineFontNameTag.h"
#include "swf/DefineFontTag.h"
#include "swf/DefineMorphShapeTag.h"
#include "swf/DefineScalingGridTag.h"
#include "swf/DefineShapeTag.h"
#include "swf/DefineSoundTag.h"
#include "swf/DefineSpriteTag.h"
#include "swf/DefineTextTag.h"
#include "swf/DefineVideoStreamTag.h"
#include "swf/DoABC2Tag.h"
#include "swf/DoActionTag.h"
#include "swf/EmptyTags.h"
#include "swf/ExportAssetsTag.h"
#include "swf/FileAttributesTag.h"
#include "swf/FrameLabelTag.h"
#include "swf/FreeCharacterTag.h"
#include "swf/JPEGTablesTag.h"
#include "swf/OutOfMemory.h"
#include "swf/PlaceObjectTag.h"
#include "swf/ProtectTag.h"
#include "swf/RemoveObjectTag.h"
#include "swf/SetBackgroundColorTag.h"
#include "swf/SoundStreamTags.h"
#include "swf/StartSoundTag.h"
#include "swf/SymbolClassTag.h"
#include "swf/TagCSMTextSettings.h"
#include "swf/TagFontAlignZone.h"

#include <iterator>

namespace swf {
namespace {

using TagMaker = std::unique_ptr<SwfTag> (*)();

// Wraps a default constructor in a plain function, so that tags of different classes can be made
// through the one TagMaker type in the table.
template <typename Tag>
std::unique_ptr<SwfTag> make() {
    return std::make_unique<Tag>();
}

// The version is a template argument because a TagMaker takes no parameters: makeShape<2> and
// makeShape<3> are separate functions that build the same class with different versions.
template <int32_t ShapeVersion>
std::unique_ptr<SwfTag> makeShape() {
    return std::make_unique<DefineShapeTag>(ShapeVersion);
}

// Fixes the font version at compile time in the same way as makeShape.
template <int32_t FontVersion>
std::unique_ptr<SwfTag> makeFont() {
    return std::make_unique<DefineFontTag>(FontVersion);
}

// DefineButton needs an explicit false, while the DefineButton2 row uses make and so takes the
// constructor's default. That argument is why this code has a maker of its own.
std::unique_ptr<SwfTag> makeFirstButton() { return std::make_unique<DefineButtonTag>(false); }

// One table row. The table is constexpr, so a row can hold only constants: a code, a string
// literal and a function's address.
struct KnownTag {
    SwfTagCode code;
    // Not always spelt like the enumerator: DefineBitsLossless carries "DefineBitsLossLess". Look
    // tags up by code rather than by this text.
    const char* name;
    TagMaker maker;  // null while the library holds no class for the code
};

// Every code the factory knows, with the name its tags carry.
constexpr KnownTag kKnownTags[] = {
    {SwfTagCode::End, "End", make<EndTag>},
    {SwfTagCode::ShowFrame, "ShowFrame", make<ShowFrameTag>},
    {SwfTagCode::DefineShape, "DefineShape", makeShape<1>},
    {SwfTagCode::FreeCharacter, "FreeCharacter", make<FreeCharacterTag>},
    {SwfTagCode::PlaceObject, "PlaceObject", make<PlaceObjectTag>},
    {SwfTagCode::RemoveObject, "RemoveObject", make<RemoveObjectTag>},
    {SwfTagCode::DefineBits, "DefineBits", make<DefineBitsJPEGTag>},
    {SwfTagCode::DefineButton, "DefineButton", makeFirstButton},
    {SwfTagCode::JPEGTables, "JPEGTables", make<JPEGTablesTag>},
    {SwfTagCode::SetBackgroundColor, "SetBackgroundColor", make<SetBackgroundColorTag>},
    {SwfTagCode::DefineFont, "DefineFont", makeFont<1>},
    {SwfTagCode::DefineText, "DefineText", make<DefineTextTag>},
    {SwfTagCode::DoAction, "DoAction", make<DoActionTag>},
    {SwfTagCode::DefineFontInfo, "DefineFontInfo", make<DefineFontInfoTag>},
    {SwfTagCode::DefineSound, "DefineSound", make<DefineSoundTag>},
    {SwfTagCode::StartSound, "StartSound", make<StartSoundTag>},
    {SwfTagCode::DefineButtonSound, "DefineButtonSound", make<DefineButtonSoundTag>},
    {SwfTagCode::SoundStreamHead, "SoundStreamHead", make<SoundStreamHeadTag>},
    {SwfTagCode::SoundStreamBlock, "SoundStreamBlock", make<SoundStreamBlockTag>},
    {SwfTagCode::DefineBitsLossless, "DefineBitsLossLess", make<DefineBitsLosslessTag>},
    {SwfTagCode::DefineBitsJPEG2, "DefineBitsJPEG2", make<DefineBitsJPEGTag>},
    {SwfTagCode::DefineShape2, "DefineShape2", makeShape<2>},
    {SwfTagCode::DefineButtonCxForm, "DefineButtonCxForm", make<DefineButtonCxFormTag>},
    {SwfTagCode::Protect, "Protect", make<ProtectTag>},
    {SwfTagCode::PathsArePostScript, "PathsArePostScript", make<PathsArePostScriptTag>},
    {SwfTagCode::PlaceObject2, "PlaceObject2", make<PlaceObjectTag>},
    {SwfTagCode::RemoveObject2, "RemoveObject2", make<RemoveObjectTag>},
    {SwfTagCode::DefineShape3, "DefineShape3", makeShape<3>},
    {SwfTagCode::DefineText2, "DefineText2", make<DefineTextTag>},
    {SwfTagCode::DefineButton2, "DefineButton2", make<DefineButtonTag>},
    {SwfTagCode::DefineBitsJPEG3, "DefineBitsJPEG3", make<DefineBitsJPEGTag>},
    {SwfTagCode::DefineBitsLossless2, "DefineBitsLossLess2", make<DefineBitsLosslessTag>},
    {SwfTagCode::DefineEditText, "DefineEditText", make<DefineEditTextTag>},
    {SwfTagCode::DefineSprite, "DefineSprite", make<DefineSpriteTag>},
    {SwfTagCode::NameCharacter, "NameCharacter", make<NameCharacterTag>},
    {SwfTagCode::FrameLabel, "FrameLabel", make<FrameLabelTag>},
    {SwfTagCode::SoundStreamHead2, "SoundStreamHead2", make<SoundStreamHeadTag>},
    {SwfTagCode::DefineMorphShape, "DefineMorphShape", make<DefineMorphShapeTag>},
    {SwfTagCode::DefineFont2, "DefineFont2", makeFont<2>},
    {SwfTagCode::ExportAssets, "ExportAssets", make<ExportAssetsTag>},
    {SwfTagCode::DefineVideoStream, "DefineVideoStream", make<DefineVideoStreamTag>},
    {SwfTagCode::DefineFontInfo2, "DefineFontInfo2", make<DefineFontInfo2Tag>},
    {SwfTagCode::FileAttributes, "FileAttributes", make<FileAttributesTag>},
    {SwfTagCode::PlaceObject3, "PlaceObject3", make<PlaceObjectTag>},
    {SwfTagCode::DefineFontAlignZone, "DefineFontAlignZone", make<TagFontAlignZone>},
    {SwfTagCode::CSMTextSettings, "CSMTextSettings", make<TagCSMTextSettings>},
    {SwfTagCode::DefineFont3, "DefineFont3", makeFont<3>},
    {SwfTagCode::SymbolClass, "SymbolClass", make<SymbolClassTag>},
    {SwfTagCode::DefineScalingGrid, "DefineScalingGrid", make<DefineScalingGridTag>},
    {SwfTagCode::DoABC2, "DoABC2", make<DoABC2Tag>},
    {SwfTagCode::DefineShape4, "DefineShape4", make<DefineShapeTag4>},
    {SwfTagCode::DefineBinaryData, "DefineBinaryData", make<DefineBinaryDataTag>},
    {SwfTagCode::DefineFontName, "DefineFontName", make<DefineFontNameTag>},
};
// Stops the build when a row is added or dropped without changing this number as well. It does not
// notice a code entered twice.
static_assert(std::size(kKnownTags) == 53);

// Scans the rows in order, so the first of two rows with the same code would win. Returns null for
// an unknown code.
const KnownTag* findKnown(uint16_t code) {
    for (const auto& known : kKnownTags) {
        // Compared as numbers, since the code asked for may have no enumerator.
        if (ToCode(known.code) == code) return &known;
    }
    return nullptr;
}

}  // namespace

// Null can result only from a row whose maker is null. Each row has a maker at present, so a
// caller gets either a tag or an exception.
std::unique_ptr<SwfTag> NewSwfTag(uint16_t code) {
    // No tag exists yet to be named as the source of a failure, hence the null.
    return ReportingOutOfMemory(nullptr, [&]() -> std::unique_ptr<SwfTag> {
        const KnownTag* known = findKnown(code);
        std::unique_ptr<SwfTag> tag;
        if (!known) {
            // Unknown codes are not an error here; the tag gets a fixed name and, below, the
            // caller's number.
            tag = make<UndefinedTag>();
            tag->name = "Undefined Tag ID";
        } else if (known->maker) {
            tag = known->maker();
            tag->name = known->name;
        }
        // Makers are not told the code, so it is set here. DefineBits and DefineBitsJPEG2, for
        // example, both build a DefineBitsJPEGTag, and without this line neither object would know
        // which it is.
        if (tag) tag->code = code;
        return tag;
    });
}

}  // namespace swf
