/*
 * Owns a movie's characters, hands out new ones and writes the movie as a SWF file. Two lists hold
 * the characters: one owns them, the other fixes the order of their definitions. Writing puts the
 * tags in file order, checks that the ids they name are defined, measures them for the file length
 * and only then sends header, tags and end tag to the sink. The frame count, frame size and total
 * length are thus checked before the first byte goes out.
 */
#include "swf/SwfAnimation.h"

#include "SwfRecordHeaders.h"
#include "swf/ColorByte.h"
#include "swf/DefineBitsLosslessTag.h"
#include "swf/FileAttributesTag.h"
#include "swf/NewSwfTag.h"
#include "swf/SetBackgroundColorTag.h"
#include "swf/SwfBitWriter.h"
#include "swf/SwfClippingShape.h"
#include "swf/SwfEventSound.h"
#include "swf/SwfException.h"
#include "swf/SwfFont.h"
#include "swf/SwfJPEGBitmap.h"
#include "swf/SwfMovieClip.h"
#include "swf/SwfPushButton.h"
#include "swf/SwfRect.h"
#include "swf/SwfShape2.h"
#include "swf/SwfText.h"
#include "swf/SwfVideoStream.h"
#include "swf/SwfZLibBitmap.h"
#include "swf/TagWriting.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace swf {
namespace {

constexpr uint32_t kEndTagBytes = 2;
constexpr int32_t kLargestRectBits = 31;  // a rectangle states its field width in 5 bits
constexpr uint32_t kFileHeaderFixedBytes = SwfFileStart::kSize + SwfFrameTiming::kSize;

// 8.8 fixed point, a negative rate as the two's complement of its magnitude's form.
uint16_t frameRateField(float rate) {
    // NaN and infinite rates are written as 0.
    const double magnitude = std::isfinite(rate) ? std::fabs(static_cast<double>(rate)) : 0.0;
    const double whole = std::trunc(magnitude);
    // The whole part wraps at 256, so a rate of 300 is stored as 44.
    const auto integer = static_cast<uint16_t>(std::fmod(whole, 256.0));
    const auto fraction = static_cast<uint16_t>(static_cast<uint32_t>((magnitude - whole) * 256.0) & 0xFF);
    const auto field = static_cast<uint16_t>(integer << 8 | fraction);
    // 12.5 has the parts 12 and 128 and gives 0x0C80; -12.5 gives 0xF380.
    return rate < 0 ? static_cast<uint16_t>(0u - field) : field;
}

SwfRect frameRectangle(int32_t width, int32_t height) {
    SwfRect rect;
    rect.SetBounds(0, 0, width, height);
    return rect;
}

uint32_t rectangleBytes(const SwfRect& rect) {
    // Five bits for the width and four values of that width, rounded up to bytes: at 15 bits a
    // value, 65 bits take 9 bytes.
    return (5 + 4 * static_cast<uint32_t>(rect.bitCount) + 7) / 8;
}

}  // namespace

// The base receives this pointer before the members of this class are constructed, so its
// constructor must not reach them through it.
SwfAnimation::SwfAnimation() : SwfFrameSequence(this) {}

SwfAnimation::~SwfAnimation() {
    // The bare pointers go before the characters they point to. Clearing here also destroys the
    // characters while the other members and the base still exist.
    definitionOrder_.clear();
    characters_.clear();
}

SwfShape* SwfAnimation::NewShape() { return NewCharacter<SwfShape>(); }
SwfClippingShape* SwfAnimation::NewClippingShape() { return NewCharacter<SwfClippingShape>(); }
SwfShape2* SwfAnimation::NewShape2() { return NewCharacter<SwfShape2>(); }
SwfMovieClip* SwfAnimation::NewMovieClip() { return NewCharacter<SwfMovieClip>(); }
// The font version is settled now; changing swfVersion later does not alter this font.
SwfFont* SwfAnimation::NewFont() { return NewCharacter<SwfFont>(SwfFont::VersionFor(swfVersion)); }
SwfEventSound* SwfAnimation::NewEventSound() { return NewCharacter<SwfEventSound>(); }
SwfVideoStream* SwfAnimation::NewVideoStream() { return NewCharacter<SwfVideoStream>(); }

SwfText* SwfAnimation::NewText() {
    // Whether text becomes outlines is read from exportFlags at creation, so set the flag first.
    return NewCharacter<SwfText>(static_cast<SwfShapeFactory*>(this), (exportFlags & kExportTextAsOutlines) != 0);
}

void SwfAnimation::CloseFontCaches() {
    for (auto& cache : fontCaches) {
        // Each font's definition is ended before the cache forgets it, because fileOrder leaves
        // out characters that are not closed.
        for (const auto& [key, font] : cache) font->EndDefinition();
        cache.clear();
    }
}
SwfJPEGBitmap* SwfAnimation::NewJPEGBitmap() { return NewCharacter<SwfJPEGBitmap>(); }
SwfZLibBitmap* SwfAnimation::NewIndexedBitmap() {
    return NewCharacter<SwfZLibBitmap>(DefineBitsLosslessTag::kColorMapped);
}
SwfZLibBitmap* SwfAnimation::NewRGBBitmap() {
    return NewCharacter<SwfZLibBitmap>(DefineBitsLosslessTag::kRgb32);
}
SwfPushButton* SwfAnimation::NewPushButton() { return NewCharacter<SwfPushButton>(); }

void SwfAnimation::reserveCharacterSlot() {
    ReportingOutOfMemory(this, [&] {
        // Room in both lists is secured before either changes, so running out of memory cannot
        // leave a character in only one of them.
        ReserveOneMore(characters_);
        ReserveOneMore(definitionOrder_);
    });
}

void SwfAnimation::AddCharacter(std::unique_ptr<SwfCharacter> character) {
    if (!character) return;
    reserveCharacterSlot();
    // The bare pointer must be taken first, as the move on the next line empties character.
    definitionOrder_.push_back(character.get());
    characters_.push_back(std::move(character));
}

// A character is in each list at most once. The search starts at the end, where a movie clip
// that ends soon after it was made still is, so that finding and closing the gap stay short.
std::unique_ptr<SwfCharacter> SwfAnimation::RemoveCharacter(SwfCharacter* character) {
    auto order = std::find(definitionOrder_.rbegin(), definitionOrder_.rend(), character);
    // The base of a reverse iterator lies one past its element, so stepping on once first makes it
    // point at the element itself.
    if (order != definitionOrder_.rend()) definitionOrder_.erase(std::next(order).base());
    auto owned = std::find_if(characters_.rbegin(), characters_.rend(),
                              [&](const auto& held) { return held.get() == character; });
    // A character this movie does not own gives null.
    if (owned == characters_.rend()) return nullptr;
    // Ownership passes to the caller, so the character survives the erase.
    auto removed = std::move(*owned);
    characters_.erase(std::next(owned).base());
    return removed;
}

uint16_t SwfAnimation::TakeCharacterId() {
    // Id 0 is never handed out, and once the last id is gone further calls throw rather than reuse
    // one.
    if (nextCharacterId == 0 || nextCharacterId > kLastCharacterId) {
        throw SwfException(SwfErrorCode::LimitExceeded, "All 65535 character ids of the movie are in use.",
                           this);
    }
    return static_cast<uint16_t>(nextCharacterId++);
}

void SwfAnimation::SetBackgroundColor(float red, float green, float blue) {
    backgroundColor.red = ColorByte(red);
    backgroundColor.green = ColorByte(green);
    backgroundColor.blue = ColorByte(blue);
}

std::vector<SwfTag*> SwfAnimation::fileOrder(std::initializer_list<SwfTag*> leading) {
    const std::vector<SwfTag*> gathered = GatherTags();
    // A DoAction runs when the frame that holds it is shown: only the first frame's may lead the
    // file with the bytecode and binary data; a later frame's stays before that frame's ShowFrame.
    const size_t firstFrameEnd = static_cast<size_t>(
        std::find_if(gathered.begin(), gathered.end(),
                     [](const SwfTag* tag) { return tag->code == ToCode(SwfTagCode::ShowFrame); }) -
        gathered.begin());
    const auto leads = [&](size_t index) {
        const SwfTag* tag = gathered[index];
        if (tag->Category() != TagCategory::Script) return false;
        return tag->code != ToCode(SwfTagCode::DoAction) || index < firstFrameEnd;
    };
    const auto isSymbolClass = [&](size_t index) {
        return gathered[index]->Category() == TagCategory::SymbolClass;
    };
    // The order is the leading tags, leading scripts, closed definitions, symbol classes, then the
    // rest. Each pass keeps the gathered order within its group.
    return ReportingOutOfMemory(this, [&] {
        std::vector<SwfTag*> ordered(leading);
        auto appendGathered = [&](auto wanted) {
            for (size_t index = 0; index < gathered.size(); ++index) {
                if (wanted(index)) ordered.push_back(gathered[index]);
            }
        };
        appendGathered(leads);
        for (SwfCharacter* character : definitionOrder_) {
            // A character that is not closed is left out here; checkReferences then throws if a
            // tag names it.
            if (character->state != SwfDefinition::Closed) continue;
            for (const auto& tag : character->definitionTags) ordered.push_back(tag.get());
        }
        appendGathered(isSymbolClass);
        // Takes what the two other passes left. A tag has one category, so each gathered tag is
        // appended exactly once.
        appendGathered([&](size_t index) { return !leads(index) && !isSymbolClass(index); });
        return ordered;
    });
}

void SwfAnimation::checkReferences(const std::vector<SwfTag*>& tags) const {
    ReportingOutOfMemory(this, [&] {
        // Indexed by id, hence one slot more than the last id.
        std::vector<bool> defined(kLastCharacterId + 1);
        for (const SwfTag* tag : tags) {
            const TagCategory category = tag->Category();
            // Script tags count too, since binary data goes out among them and carries a character
            // id.
            if (category == TagCategory::Definition || category == TagCategory::Script) {
                defined[tag->characterId] = true;
            }
        }
        std::vector<uint16_t> named;
        // Runs after all definitions are marked, so it tests that an id is defined, not that its
        // definition comes earlier.
        for (const SwfTag* tag : tags) {
            named.clear();
            tag->AddReferencedIds(named);
            for (uint16_t id : named) {
                if (defined[id]) continue;
                auto character = std::find_if(characters_.begin(), characters_.end(),
                                              [&](const auto& held) { return held->characterId == id; });
                // Blames the unclosed character if the id belongs to one, else the movie.
                const void* source =
                    character != characters_.end() ? static_cast<const void*>(character->get()) : this;
                throw SwfException(
                    SwfErrorCode::DefinitionStillOpen,
                    "A character the movie names is not closed, so the file would not define it.", source);
            }
        }
    });
}

void SwfAnimation::WriteSwf(OSwfByteStream& sink, uint8_t version) {
    // The header has 16 bits for the frame count; this check makes the cast further down lossless.
    if (FrameCount() > UINT16_MAX) {
        throw SwfException(SwfErrorCode::LimitExceeded, "A SWF movie holds at most 65535 frames.", this);
    }
    auto attributes = NewSwfTagAs<FileAttributesTag>(SwfTagCode::FileAttributes);
    if (networkAccess) attributes->flags |= FileAttributesTag::kUseNetwork;
    // Tests the movie's swfVersion, not the version argument that goes into the header.
    if (as3Enabled && swfVersion >= 9) attributes->flags |= FileAttributesTag::kActionScript3;
    auto background = NewSwfTagAs<SetBackgroundColorTag>(SwfTagCode::SetBackgroundColor);
    background->SetColor(backgroundColor.red, backgroundColor.green, backgroundColor.blue);

    // The list holds bare pointers, so attributes and background must live until the last tag is
    // written.
    const std::vector<SwfTag*> tags = fileOrder({attributes.get(), background.get()});
    checkReferences(tags);

    uint64_t tagBytes = 0;
    // The header states the file length ahead of the tags, so they are measured first. Each tag
    // must later write the same number of bytes, or the stated length is wrong.
    for (SwfTag* tag : tags) tagBytes += uint64_t{MeasureTag(*tag)} + TagHeaderSize(*tag);
    SwfRect frame = frameRectangle(frameWidth, frameHeight);
    if (frame.bitCount > kLargestRectBits) {
        throw SwfException(SwfErrorCode::LimitExceeded, "The frame size needs more than 31 bits a value.",
                           this);
    }
    // The end tag is not in the list, so its two bytes are added separately. The sum is kept in 64
    // bits so that the limit below can be tested without wrapping.
    const uint64_t fileLength = tagBytes + kEndTagBytes + kFileHeaderFixedBytes + rectangleBytes(frame);
    if (fileLength > UINT32_MAX) {
        throw SwfException(SwfErrorCode::LimitExceeded, "A SWF movie is at most 4 GB long.", this);
    }

    // From here on bytes reach the sink, so a later failure leaves a partial movie there.
    SwfBitWriter writer{&sink};
    SwfFileStart start;
    start.version = version;
    start.fileLength = static_cast<uint32_t>(fileLength);
    WriteFields(writer, start);
    frame.Write(writer);
    WriteFields(writer, SwfFrameTiming{frameRateField(frameRate), static_cast<uint16_t>(FrameCount())});
    for (SwfTag* tag : tags) WriteTag(writer, *tag);
    // Made outside fileOrder, which keeps it behind all other tags.
    auto end = NewSwfTag(ToCode(SwfTagCode::End));
    WriteTag(writer, *end);
}

}  // namespace swf
