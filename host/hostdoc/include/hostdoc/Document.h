#pragma once

#include "hostdoc/Json.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace hostdoc {

// A host document as a JSON file describes it ("hostdoc": 1; docs/format.md).
// Units are points; page coordinates start at the top left, y down.

struct Rect {
    double left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    friend bool operator==(const Matrix&, const Matrix&) = default;
};

enum class PathOp : std::uint8_t { MoveTo, LineTo, CurveTo, Close };
struct PathSegment {
    PathOp op = PathOp::MoveTo;
    double points[6] = {};  // one point, or three for a curve
};

enum class ItemKind : std::uint8_t {
    Rectangle,
    Path,
    Group,
    TextFrame,
    GraphicFrame,  // a frame holding a placed image
    Inline,        // a frame anchored in text
    TableFrame,
    Button,
    Shading,  // a shading painted over an area; the painter's only
    Text,     // characters or glyphs of one font, shown or used as a clip; the painter's only
};

// How a text item is rendered: filled, stroked, both (in the fill paint) or
// made the clip of its children.
enum class TextRender : std::uint8_t { Fill, Stroke, Both, Clip };

// A glyph of an explicit glyph list: its id, its place from the text's origin
// and the UTF-16 offsets of the characters it shows (several for a ligature).
struct PlacedGlyph {
    std::uint32_t id = 0;
    double x = 0, y = 0;
    std::vector<std::int32_t> offsets;
};

// One action of a button's behaviour model.
struct ButtonAction {
    std::uint32_t kind = 0;  // the host's behaviour class, 87553 to 87580
    bool enabled = true;
    std::string url;
    std::uint32_t page = 0;  // UID of a page of the document; 0 for none
    std::string documentPath;
    std::string destination;
    std::vector<std::pair<std::string, std::int32_t>> fields;  // (name, state) a show/hide action sets
    // A sound action: the sound (UID of a sound of the document; 0 for none),
    // what it does to it (0 play, 1 stop, 2 pause, 3 resume), its volume and
    // whether it plays to its end before the next action runs.
    std::uint32_t sound = 0;
    std::int32_t playOption = 0;
    double volume = 1;
    bool synchronous = false;
    // A page step's zoom (0 inherit to 4 fit visible) and a View Zoom action's
    // view setting (0 to 12), kept as stored: a value out of range shows no
    // choice and is replaced only by a new one.
    std::int32_t zoom = 0;
    std::int32_t viewSetting = 0;
    // A Go To Destination action's anchor: a UID in the database of the
    // document it names (its documentPath), kept as stored; 0 for none.
    std::uint32_t anchor = 0;

    // A Go To Page action's page, 0-based, kept as stored; a Movie action's
    // movie (UID of a movie of the document; 0 for none).
    std::int32_t pageNumber = 0;
    std::uint32_t movie = 0;
};

// A sound the document holds, which sound actions name.
struct Sound {
    std::uint32_t uid = 0;
    std::string name;
};

// A movie the document holds, which movie actions name; listed as sounds are.
using Movie = Sound;

struct Item;

// A state's own appearance is drawn only while the state is the active one.
struct ButtonState {
    bool exists = false;
    bool enabled = false;
    std::vector<Item> items;
};

// The form-field kind a button is made of: most are push buttons, a check box
// is a field of another kind.
enum class FieldKind : std::uint8_t { PushButton, CheckBox };

struct Button {
    std::string name;
    FieldKind field = FieldKind::PushButton;
    ButtonState states[3];  // up, over, down
    std::int32_t active = 0;
    std::map<std::uint32_t, std::vector<ButtonAction>> events;  // by event class, 87554 to 87559
};

// How a graphic frame shows its picture, which decides whether two frames of
// one linked file look alike.
struct PlacedImageState {
    std::int32_t revision = 0;            // the picture's version as last updated
    std::int32_t clippingPath = -1;       // the clipping path in use, 0 to 255; -1 none
    std::vector<std::int32_t> alphaChannels;  // one value per channel, 1 when it is in use
    std::int32_t displayQuality = 0, resolution = 0;
    std::vector<std::int32_t> visibleLayers;
};

struct Item {
    TextPosition at;
    std::uint32_t uid = 0;
    ItemKind kind = ItemKind::Rectangle;
    Matrix matrix;                     // inner to parent
    Rect box;                          // inner bounds
    std::vector<PathSegment> outline;  // the path of a path item, the area of a shading
    std::string fill, stroke;          // paint names, or empty
    std::string shading;               // the paint a shading item paints
    // The stroke's line state: the host's cap (0 butt, 1 round, 2 square) and
    // join (0 miter, 1 round, 2 bevel) codes, the miter limit, and the dash
    // lengths with their phase (none: a solid line).
    double strokeWidth = 1;
    std::int32_t strokeCap = 0, strokeJoin = 0;
    double strokeMiter = 10;
    std::vector<double> strokeDash;
    double strokePhase = 0;
    // What the painter sets around the content: the constant alpha, a
    // "BlendMode" group of the mode (0 for none), a clip with its rule, the fill rule.
    double alpha = 1;
    std::int32_t blend = 0;
    std::vector<PathSegment> clip;
    bool clipEvenOdd = false;
    // An image whose gray, laid over the item's box, scales what the item paints.
    std::string softMask;
    bool evenOdd = false;
    // Groups: the name the group is begun with and its dictionary's numbers.
    std::string groupName;
    std::map<std::string, double> groupDictionary;
    std::vector<Item> children;
    // Text frames: the story, how many characters each line holds, and how
    // many of the last lines are the frame's footnotes.
    std::uint32_t story = 0;
    std::vector<std::int32_t> lines;
    std::int32_t footnotes = 0;
    // Inline frames: where in which story they stand.
    std::int32_t storyIndex = 0;
    // Text items: the characters (UTF-8) in a font of the document at a size,
    // from the origin on the baseline; shaped one glyph a character unless the
    // glyphs are listed; letter spacing is added to every advance; vertical
    // text runs down; the UTF-16 goes to the host big-endian when asked.
    std::string text, font;
    double size = 12;
    double originX = 0, originY = 0;
    TextRender render = TextRender::Fill;
    double letterSpacing = 0;
    bool vertical = false;
    std::vector<PlacedGlyph> glyphs;
    bool bigEndian = false;
    // The protocol variant the painter draws the item with: a text through
    // ShowNoList or TextClipNoList, without a text list.
    bool showNoList = false;
    // Graphic frames: the image and the file it is linked to (may be none),
    // and further files the host lists as links of the same frame.
    std::string image;
    std::string link;
    std::vector<std::string> moreLinks;
    PlacedImageState placed;
    // How the image is drawn: "image", "mask" (the fill paint where its samples
    // are 0) or "alpha" (the fill paint through its gray).
    std::string imageAs = "image";
    // Table frames.
    std::int32_t rows = 0, columns = 0;
    Button button;
    // The host's transparency checks: whether the item itself needs flattening,
    // and the check bits it needs flattening under (0 for any check).
    bool needsFlattening = false;
    std::uint32_t flatteningChecks = 0;
    // Items of a page: the UID of the layer they lie on; 0 for the document's
    // active layer. Children lie on their page item's layer.
    std::uint32_t layer = 0;
};

struct Page {
    TextPosition at;
    std::uint32_t uid = 0;
    std::string name;
    Rect bounds;
    std::vector<Item> items;
};

struct Spread {
    std::uint32_t uid = 0;
    std::vector<std::uint32_t> pages;
};

// A run of characters of one style. Runs cover the story in order.
struct TextRun {
    std::int32_t length = 0;
    std::string font;
    double size = 12;
    std::string fill;
};

struct Story {
    TextPosition at;
    std::uint32_t uid = 0;
    std::vector<std::string> paragraphs;  // UTF-8, each ends with a paragraph mark in the model
    std::vector<TextRun> runs;
    std::vector<std::uint32_t> frames;  // its text frames in thread order (found from the frames)
    bool vertical = false;              // its lines run top to bottom
};

enum class HyperlinkDestinationKind : std::uint8_t { Url, Page, Anchor };
enum class Highlight : std::int32_t { None = 0, Invert = 1, Inset = 2, Outline = 3 };

struct Hyperlink {
    TextPosition at;
    std::uint32_t uid = 0;
    // The source: an item, or a range of a story.
    std::uint32_t sourceItem = 0;
    std::uint32_t sourceStory = 0;
    std::int32_t sourceStart = 0, sourceEnd = 0;
    HyperlinkDestinationKind destination = HyperlinkDestinationKind::Url;
    std::string url;
    std::uint32_t page = 0;
    std::uint32_t anchorStory = 0;
    std::int32_t anchorIndex = 0;
    bool visible = false;
    std::int32_t borderWidth = 1;
    std::uint32_t borderColor = 0;  // 0xRRGGBB
    Highlight highlight = Highlight::None;
};

// A text anchor of the document by itself, named, that no hyperlink needs.
// One listed only through a bookmark is kept from lists that show anchors
// by their own names.
struct Anchor {
    TextPosition at;
    std::uint32_t uid = 0;
    std::string name;
    std::uint32_t story = 0;
    std::int32_t index = 0;
    bool bookmarkOnly = false;
};

// A bookmark: a name that points at an anchor of the document.
struct Bookmark {
    TextPosition at;
    std::uint32_t uid = 0;
    std::string name;
    std::uint32_t anchor = 0;
};

// A layer of the document and its switches. Layers that are not user layers
// are the host's own: the Layers panel does not list them and they cannot be
// deleted.
struct Layer {
    TextPosition at;
    std::uint32_t uid = 0;
    std::string name;
    bool visible = true, locked = false, printable = true;
    bool guidesShown = true, guidesLocked = false;
    bool user = true;
    std::uint32_t color = 0x4F99FF;  // 0xRRGGBB
};

// A story under the editorial workflow: kept in a story file of the
// document's story folder, which the host makes when it builds the document.
// The lock, when given, is written beside the file as its holder's; "state"
// is a raw lock state the holder wrote there (any number, read as written).
struct ManagedStory {
    TextPosition at;
    std::uint32_t story = 0;
    std::string file;  // a plain file name, no folder
    bool locked = false;
    std::string user, application, document;
    bool hasState = false;
    std::int32_t state = 0;
    bool outOfDate = false;  // the file changed after the host read it
    bool missing = false;    // the file is gone
};

struct Workflow {
    bool busy = false;  // the document's workflow flag: the workflow itself is changing it
    std::vector<ManagedStory> stories;
};

// What the painter needs that the model only names: kept as read.
struct Resources {
    std::map<std::string, JsonValue> fonts, colorSpaces, images, paints;
};

// The transparency blend space of the document's preferences.
enum class BlendSpace : std::int32_t { DocumentCMYK = 1, DocumentRGB = 2 };

struct Document {
    std::string name;
    std::string file;  // may be empty: not from a file
    // The folder the document was read from, against which relative file
    // names resolve; empty for a document read from text.
    std::filesystem::path folder;
    BlendSpace blendSpace = BlendSpace::DocumentRGB;
    Resources resources;
    std::vector<Page> pages;
    std::vector<Spread> spreads;  // every page in exactly one
    std::vector<Story> stories;
    std::vector<Hyperlink> hyperlinks;
    std::vector<Anchor> anchors;
    std::vector<Bookmark> bookmarks;  // in the order the document lists them
    std::vector<Sound> sounds;
    std::vector<Movie> movies;
    // Bottom first; the last is the topmost. Never empty once read: a
    // document that lists none has one user layer, "Layer 1".
    std::vector<Layer> layers;
    std::uint32_t activeLayer = 0;  // a user layer; the topmost one by default
    Workflow workflow;
};

}  // namespace hostdoc
