#pragma once

#include "swf/OutOfMemory.h"
#include "swf/SwfCharacter.h"
#include "swf/SwfColor.h"
#include "swf/SwfFrameSequence.h"
#include "swf/SwfShapeFactory.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

namespace swf {

class OSwfByteStream;
class SwfEventSound;
class SwfFont;
class SwfJPEGBitmap;
class SwfMovieClip;
class SwfPushButton;
class SwfText;
class SwfVideoStream;
class SwfZLibBitmap;
class XMLStream;

// The root of the movie model: its settings, the dictionary of characters made at movie level,
// and the main timeline. Writes itself as an uncompressed SWF movie.
class SwfAnimation : public SwfFrameSequence, public SwfShapeFactory {
public:
    static constexpr uint32_t kLastCharacterId = 0xFFFF;
    // Export flags: shapes as DefineShape (the SWF-4 output mode), and each shape preceded by a
    // PathsArePostScript tag.
    static constexpr int32_t kExportSwf4Shapes = 0x01;
    static constexpr int32_t kExportPathsArePostScript = 0x04;
    // Static texts as DefineText2 (colours with alpha), and static texts drawn as outline shapes.
    static constexpr int32_t kExportText2 = 0x02;
    static constexpr int32_t kExportTextAsOutlines = 0x08;

    SwfAnimation();
    ~SwfAnimation() override;

    // Makes a character of the movie, registered in its dictionary.
    template <typename Character, typename... Args>
    Character* NewCharacter(Args&&... args);

    SwfShape* NewShape() override;
    SwfClippingShape* NewClippingShape() override;
    // A shape written as DefineShape4.
    SwfShape2* NewShape2();
    SwfMovieClip* NewMovieClip();
    SwfJPEGBitmap* NewJPEGBitmap();
    // Colour-mapped (format 3) and direct-colour (format 5) lossless bitmaps.
    SwfZLibBitmap* NewIndexedBitmap();
    SwfZLibBitmap* NewRGBBitmap();
    SwfPushButton* NewPushButton();
    // A font of the tag version the SWF version asks for (SwfFont::VersionFor).
    SwfFont* NewFont();
    // A static text, as outlines when the export flags ask for it.
    SwfText* NewText();
    SwfEventSound* NewEventSound();
    SwfVideoStream* NewVideoStream();

    // Ends every font of both font caches and empties them, so that their glyph tables are final
    // and the fonts get written; an export does this first.
    void CloseFontCaches();

    // Appends the character to the dictionary and to the definition order.
    void AddCharacter(std::unique_ptr<SwfCharacter> character);
    // Takes the character out of both lists and hands it back; null when the movie lacks it.
    std::unique_ptr<SwfCharacter> RemoveCharacter(SwfCharacter* character);
    // The next character id; raises LimitExceeded once all 65535 ids are in use.
    uint16_t TakeCharacterId();

    // Components from 0 to 1; out-of-range values clamp to 0 and 255.
    void SetBackgroundColor(float red, float green, float blue);

    // Writes the whole movie into the sink with `version` in its header. Every closed
    // movie-level character is written, in every file; new or open ones are left out, unless a
    // placement, a bitmap fill or a button names one: then nothing is written and
    // DefinitionStillOpen is raised.
    void WriteSwf(OSwfByteStream& sink, uint8_t version);
    // Writes the movie as the main document of a YRF package into the stream: closed bitmaps of
    // the frames, then of the movie, as files of the package, closed shapes and static texts as
    // symbol documents, and the main timeline with an instance for every placement of a symbol.
    // The package's files are written through the stream's factory; its errors pass out.
    void WriteYRF(XMLStream& stream) const;

    const std::vector<std::unique_ptr<SwfCharacter>>& characters() const { return characters_; }

    int32_t exportFlags = 0;
    double cubicTolerance = 1.0;
    uint32_t nextCharacterId = 1;  // past kLastCharacterId once the ids are used up
    float frameRate = 1.0f;
    int32_t frameHeight = 0;  // twips
    int32_t frameWidth = 0;   // twips
    int32_t swfVersion = 8;
    bool networkAccess = false;
    bool as3Enabled = false;
    SwfColor backgroundColor{255, 255, 255};
    int32_t rasterCompression = 0;
    int32_t jpegQuality = 80;
    // Fonts made for text drawing, horizontal and vertical, keyed by the host font. The movie or
    // a frame owns the fonts; the caches only find them.
    std::map<const void*, SwfFont*> fontCaches[2];

private:
    // Room for one more character in both lists, so that registering it cannot fail.
    void reserveCharacterSlot();
    // The tags of a file in writing order: `leading`, the gathered bytecode, binary data and first
    // frame's actions, the closed movie-level definitions, the symbol classes, then the rest of the
    // timeline, where each later frame's actions stay.
    std::vector<SwfTag*> fileOrder(std::initializer_list<SwfTag*> leading);
    // Raises DefinitionStillOpen, with the character as source, when a tag names a character
    // that none of the tags defines (placed, drawn by a fill or shown by a button, never closed).
    void checkReferences(const std::vector<SwfTag*>& tags) const;

    std::vector<std::unique_ptr<SwfCharacter>> characters_;
    // Movie-level characters in the order their definitions are written.
    std::vector<SwfCharacter*> definitionOrder_;
};

template <typename Character, typename... Args>
Character* SwfAnimation::NewCharacter(Args&&... args) {
    reserveCharacterSlot();
    auto character = ReportingOutOfMemory(
        this, [&] { return std::make_unique<Character>(this, std::forward<Args>(args)...); });
    static_cast<SwfCharacter&>(*character).owner = this;  // a clip's timeline has an owner too
    Character* made = character.get();
    AddCharacter(std::move(character));
    return made;
}

}  // namespace swf
