#pragma once

#include "swf/CountedBlock.h"
#include "swf/OutOfMemory.h"
#include "swf/SwfCharacter.h"
#include "swf/SwfDoABC.h"
#include "swf/SwfShapeFactory.h"
#include "swf/SwfTag.h"
#include "swf/SwfTagCode.h"

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace swf {

class SwfAnimation;
class SwfFont;
class SwfFrameSequence;
class SwfSoundObject;
class SwfText;
class SwfJPEGBitmap;
class SwfPushButton;
class SwfZLibBitmap;
class SwfScript;
class SymbolClassTag;
class PlaceObjectTag;

// One frame of a timeline: the tags it adds, its action script and ActionScript 3 blocks, and,
// on the main timeline, characters of its own. Ends with a ShowFrame tag.
class SwfFrame : public SwfShapeFactory {
public:
    SwfFrame(SwfAnimation* movie, SwfFrameSequence* sequence, bool openForDefinitions, int32_t number);
    ~SwfFrame() override;
    SwfFrame(const SwfFrame&) = delete;
    SwfFrame& operator=(const SwfFrame&) = delete;

    // The frame's script, made on first request. Asking for it drops the ActionScript 3 blocks
    // added before: a frame carries one or the other.
    SwfScript& GetScript();
    // Adds an ActionScript 3 block; the frame takes its own reference to the bytes.
    void AddABC(const CountedBlockRef& block, const uint8_t* data, uint32_t size);
    // Binds a character id to an ActionScript 3 class in the frame's one SymbolClass tag.
    void AddSymbol(uint16_t id, std::string_view className);
    // Embeds a copy of the bytes under the movie's next character id, bound to the class name;
    // answers the id. Raises LimitExceeded, and adds nothing, when the ids are used up.
    uint16_t AddBinaryData(const uint8_t* data, uint32_t size, std::string_view className);
    // Appends a tag to the frame, which owns it from now on.
    void AppendTag(std::unique_ptr<SwfTag> tag);

    // Places the object with its character: PlaceObject3 when a blend mode is given, else
    // PlaceObject2. The frame operations change the object only once their tag is in the frame. With `replace`, a placement at the same depth in the timeline's frame before
    // the newest one is taken over: a movie clip or button shows the next ratio, another character
    // replaces the one there (Move with HasCharacter).
    void ShowObject(SwfObject& object, uint8_t blendMode, bool replace);
    // Moves the object already shown to its changed transform, colour and name.
    void UpdateObject(SwfObject& object);
    // Places a clipping layer that masks the depths up to its clip depth.
    void PlaceClippingObject(SwfClippingObject& object);
    void RemoveObject(SwfObject& object);
    // Starts the sound object's sound (no second copy while it plays), or stops it, with the
    // object's in and out points, loops and envelope. A sound id outside 16 bits raises
    // LimitExceeded and adds nothing.
    void StartSound(const SwfSoundObject& sound);
    void StopSound(const SwfSoundObject& sound);
    // The first placement at the depth among the frame's tags, or null.
    PlaceObjectTag* FirstPlacementAt(int32_t depth) const;

    // Shapes owned by this frame; null when the frame may not make characters.
    SwfShape* NewShape() override;
    SwfClippingShape* NewClippingShape() override;
    SwfShape2* NewShape2();
    // Bitmaps and buttons owned by this frame, made as the movie makes them; null when the frame
    // may not make characters.
    SwfJPEGBitmap* NewJPEGBitmap();
    SwfZLibBitmap* NewIndexedBitmap();
    SwfZLibBitmap* NewRGBBitmap();
    SwfPushButton* NewPushButton();
    // A font and a static text owned by this frame, made as the movie makes them; null when the
    // frame may not make characters.
    SwfFont* NewFont();
    SwfText* NewText();

    // Makes a character owned by this frame, or answers null when the frame may not make any.
    template <typename Character, typename... Args>
    Character* NewCharacter(Args&&... args);

    // Appends the frame's tags for writing: its characters' definition tags, its own tags, a
    // DoAction for the script, a DoABC2 for each block, and ShowFrame. Raises DefinitionStillOpen
    // when one of its characters is not closed. Gathering again gives the same list.
    void GatherInto(std::vector<SwfTag*>& out);

    int32_t number() const { return number_; }
    bool openForDefinitions() const { return openForDefinitions_; }
    SwfAnimation* movie() const { return movie_; }
    SwfFrameSequence* sequence() const { return sequence_; }
    const std::vector<std::unique_ptr<SwfTag>>& tags() const { return tags_; }
    const std::vector<std::unique_ptr<SwfCharacter>>& definitions() const { return definitions_; }
    const std::vector<SwfDoABC>& abcBlocks() const { return abcBlocks_; }

private:
    SymbolClassTag& symbolClass();
    // A placement tag of the code carrying what the object holds since its last placement, with
    // the ratio given.
    std::unique_ptr<PlaceObjectTag> placementOf(const SwfObject& object, SwfTagCode code, int32_t ratio);
    // Appends the placement; the object's name counts as sent once a placement carries it.
    void appendPlacement(SwfObject& object, std::unique_ptr<PlaceObjectTag> tag);
    void rebuildScriptTags();
    void appendSoundTag(const SwfSoundObject& sound, uint8_t syncFlags);

    std::vector<std::unique_ptr<SwfCharacter>> definitions_;
    std::vector<std::unique_ptr<SwfTag>> tags_;
    std::unique_ptr<SwfTag> showFrame_;
    SwfAnimation* movie_;
    SwfFrameSequence* sequence_;
    std::unique_ptr<SwfScript> script_;
    std::vector<SwfDoABC> abcBlocks_;
    int32_t number_;
    bool openForDefinitions_;
    SymbolClassTag* symbolClass_ = nullptr;
    std::unordered_map<uint16_t, PlaceObjectTag*> firstPlacementAtDepth_;
    // The DoAction and DoABC2 tags of the latest gathering, replaced by the next one.
    std::vector<std::unique_ptr<SwfTag>> scriptTags_;
};

template <typename Character, typename... Args>
Character* SwfFrame::NewCharacter(Args&&... args) {
    if (!openForDefinitions_) return nullptr;
    return ReportingOutOfMemory(this, [&] {
        ReserveOneMore(definitions_);
        auto character = std::make_unique<Character>(movie_, std::forward<Args>(args)...);
        character->owner = this;
        Character* made = character.get();
        definitions_.push_back(std::move(character));
        return made;
    });
}

}  // namespace swf
