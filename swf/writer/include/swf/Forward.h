#pragma once

// Names of the movie writer's classes, for headers that only pass them around.
namespace swf {

class OSwfByteStream;
class OSWFByteStream;
class OStreamBuffer;
class PositionableStream;
class CountedBlock;
class CountedBlockRef;
class SwfException;
struct SwfBitWriter;
class SwfSerializeable;
class SwfTag;
class SwfPrimitive;
class SwfString;
class SwfColor;
class SwfRect;
class SwfCXForm;
class TagMatrix;
class SwfScript;
class TagActionList;
class SwfDefinition;
class SwfCharacter;
class SwfFrame;
class SwfFrameSequence;
class SwfAnimation;
class SwfShapeFactory;
class SwfObject;
class SwfClippingObject;
class SwfMovieClip;
class PlaceObjectTag;
class DefineSpriteTag;

}  // namespace swf
