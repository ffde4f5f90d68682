/*
 * Collects what one frame contributes to a timeline: characters defined in it, display-list and
 * sound tags, scripts, symbol names and embedded data. Tags are stored in tags_ as they are made,
 * while scripts stay as data until GatherInto turns them into tags. Gathering emits definitions
 * first, then the stored tags, the script tags and ShowFrame last. The gathered list holds bare
 * pointers, so the frame has to outlive its use.
 */
#include "swf/SwfFrame.h"

#include "swf/DefineBinaryDataTag.h"
#include "swf/DefineBitsLosslessTag.h"
#include "swf/DoABC2Tag.h"
#include "swf/DoActionTag.h"
#include "swf/NewSwfTag.h"
#include "swf/PlaceObjectTag.h"
#include "swf/SwfAnimation.h"
#include "swf/SwfClippingShape.h"
#include "swf/StartSoundTag.h"
#include "swf/SwfException.h"
#include "swf/SwfFont.h"
#include "swf/SwfJPEGBitmap.h"
#include "swf/SwfPushButton.h"
#include "swf/SwfScript.h"
#include "swf/SwfShape2.h"
#include "swf/SwfSoundObject.h"
#include "swf/SwfText.h"
#include "swf/SwfZLibBitmap.h"
#include "swf/SymbolClassTag.h"

namespace swf {

SwfFrame::SwfFrame(SwfAnimation* movie, SwfFrameSequence* sequence, bool openForDefinitions, int32_t number)
    : showFrame_(NewSwfTag(ToCode(SwfTagCode::ShowFrame))),
      movie_(movie),
      sequence_(sequence),
      number_(number),
      openForDefinitions_(openForDefinitions) {}

SwfFrame::~SwfFrame() {
    tags_.clear();
    showFrame_.reset();
    definitions_.clear();
    script_.reset();
    abcBlocks_.clear();
}

SwfShape* SwfFrame::NewShape() { return NewCharacter<SwfShape>(); }
SwfClippingShape* SwfFrame::NewClippingShape() { return NewCharacter<SwfClippingShape>(); }
SwfShape2* SwfFrame::NewShape2() { return NewCharacter<SwfShape2>(); }
SwfFont* SwfFrame::NewFont() { return NewCharacter<SwfFont>(SwfFont::VersionFor(movie_->swfVersion)); }

SwfText* SwfFrame::NewText() {
    const bool asOutlines = (movie_->exportFlags & SwfAnimation::kExportTextAsOutlines) != 0;
    return NewCharacter<SwfText>(static_cast<SwfShapeFactory*>(this), asOutlines);
}

void SwfFrame::appendSoundTag(const SwfSoundObject& sound, uint8_t syncFlags) {
    // The id is checked before the cast, since 65536 would be cut to 0 and name another character.
    if (sound.soundId < 0 || sound.soundId > UINT16_MAX) {
        throw SwfException(SwfErrorCode::LimitExceeded, "A sound id does not fit its 16-bit field.", this);
    }
    auto tag = NewSwfTagAs<StartSoundTag>(SwfTagCode::StartSound);
    if (!tag) return;
    tag->characterId = static_cast<uint16_t>(sound.soundId);
    sound.FillSoundInfo(tag->soundInfo, syncFlags);
    AppendTag(std::move(tag));
}

void SwfFrame::StartSound(const SwfSoundObject& sound) { appendSoundTag(sound, TagSoundInfo::kSyncNoMultiple); }
void SwfFrame::StopSound(const SwfSoundObject& sound) { appendSoundTag(sound, TagSoundInfo::kSyncStop); }

SwfJPEGBitmap* SwfFrame::NewJPEGBitmap() { return NewCharacter<SwfJPEGBitmap>(); }
SwfZLibBitmap* SwfFrame::NewIndexedBitmap() {
    return NewCharacter<SwfZLibBitmap>(DefineBitsLosslessTag::kColorMapped);
}
SwfZLibBitmap* SwfFrame::NewRGBBitmap() { return NewCharacter<SwfZLibBitmap>(DefineBitsLosslessTag::kRgb32); }
SwfPushButton* SwfFrame::NewPushButton() { return NewCharacter<SwfPushButton>(); }

SwfScript& SwfFrame::GetScript() {
    if (!script_) script_ = ReportingOutOfMemory(this, [] { return std::make_unique<SwfScript>(); });
    // Each call drops the ABC blocks added so far, even when the script already exists. Blocks
    // meant to be gathered have to be added after the last call.
    abcBlocks_.clear();
    return *script_;
}

void SwfFrame::AddABC(const CountedBlockRef& block, const uint8_t* data, uint32_t size) {
    ReportingOutOfMemory(this, [&] { abcBlocks_.push_back(SwfDoABC{block, data, size}); });
}

// Takes ownership of the tag and ignores null. A placement is indexed by its depth here, so the
// depth must be set before the call.
void SwfFrame::AppendTag(std::unique_ptr<SwfTag> tag) {
    if (!tag) return;
    auto* placement = dynamic_cast<PlaceObjectTag*>(tag.get());
    ReportingOutOfMemory(this, [&] {
        // Room is reserved before the index changes, so that the push cannot fail afterwards and
        // leave the index pointing at a destroyed tag.
        ReserveOneMore(tags_);
        // emplace keeps an existing entry, so a second placement at the same depth does not
        // displace the first.
        if (placement) firstPlacementAtDepth_.emplace(placement->depth, placement);
        tags_.push_back(std::move(tag));
    });
}

PlaceObjectTag* SwfFrame::FirstPlacementAt(int32_t depth) const {
    // Out of range means no placement; cut to 16 bits, 65537 would find the one at depth 1.
    if (depth < 0 || depth > UINT16_MAX) return nullptr;
    auto found = firstPlacementAtDepth_.find(static_cast<uint16_t>(depth));
    return found == firstPlacementAtDepth_.end() ? nullptr : found->second;
}

// Makes the frame's symbol tag on first use. tags_ owns it and symbolClass_ just points to it, set
// after the append so that a failed append leaves no dangling pointer.
SymbolClassTag& SwfFrame::symbolClass() {
    if (!symbolClass_) {
        auto tag = NewSwfTagAs<SymbolClassTag>(SwfTagCode::SymbolClass);
        SymbolClassTag* made = tag.get();
        AppendTag(std::move(tag));
        symbolClass_ = made;
    }
    return *symbolClass_;
}

void SwfFrame::AddSymbol(uint16_t id, std::string_view className) { symbolClass().AddEntry(id, className); }

uint16_t SwfFrame::AddBinaryData(const uint8_t* data, uint32_t size, std::string_view className) {
    auto tag = NewSwfTagAs<DefineBinaryDataTag>(SwfTagCode::DefineBinaryData);
    tag->SetData(data, size);
    std::unique_ptr<SymbolClassTag> newSymbols;
    if (!symbolClass_) newSymbols = NewSwfTagAs<SymbolClassTag>(SwfTagCode::SymbolClass);
    SymbolClassTag& symbols = symbolClass_ ? *symbolClass_ : *newSymbols;
    SwfAssetEntry entry;
    entry.name = className;
    ReportingOutOfMemory(this, [&] {
        ReserveOneMore(symbols.entries);
        // Two slots cover the larger case, a new symbol tag plus the data tag.
        ReserveMore(tags_, 2);
    });
    // Everything that can fail is done; only now is an id used up and the frame changed.
    const uint16_t id = movie_->TakeCharacterId();
    tag->characterId = id;
    entry.characterId = id;
    symbols.entries.push_back(std::move(entry));
    if (newSymbols) {
        symbolClass_ = newSymbols.get();
        tags_.push_back(std::move(newSymbols));
    }
    tags_.push_back(std::move(tag));
    return id;
}

// Starts from an empty list so that gathering again does not repeat scripts. This frees the script
// tags made before, so pointers from an earlier gathering must not be used after it.
void SwfFrame::rebuildScriptTags() {
    scriptTags_.clear();
    if (script_) {
        auto action = NewSwfTagAs<DoActionTag>(SwfTagCode::DoAction);
        action->AddActions(*script_);
        ReportingOutOfMemory(this, [&] { scriptTags_.push_back(std::move(action)); });
    }
    for (const auto& block : abcBlocks_) {
        auto abc = NewSwfTagAs<DoABC2Tag>(SwfTagCode::DoABC2);
        abc->SetBlock(block.buffer, block.data, block.size, (block.flags & DoABC2Tag::kLazyInitialize) != 0);
        ReportingOutOfMemory(this, [&] { scriptTags_.push_back(std::move(abc)); });
    }
}

void SwfFrame::GatherInto(std::vector<SwfTag*>& out) {
    // The whole list is checked before anything is added, so an open definition throws with out
    // unchanged.
    for (const auto& character : definitions_) {
        if (character->state != SwfDefinition::Closed) {
            throw SwfException(SwfErrorCode::DefinitionStillOpen, nullptr, this);
        }
    }
    rebuildScriptTags();
    ReportingOutOfMemory(this, [&] {
        // Definitions go ahead of the frame's other tags, so a character defined here precedes its
        // placements.
        for (const auto& character : definitions_) {
            for (const auto& tag : character->definitionTags) out.push_back(tag.get());
        }
        for (const auto& tag : tags_) out.push_back(tag.get());
        for (const auto& tag : scriptTags_) out.push_back(tag.get());
        out.push_back(showFrame_.get());
    });
}

}  // namespace swf
