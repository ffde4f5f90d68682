/*
 * Turns the JSON text of a document into a Document, or stops at the first fault with its position
 * and a message. readDocumentFile loads the bytes for readDocument, which parses them and runs one
 * Reader over the tree. The Reader takes the resource tables first, because pages and stories name
 * their entries, then the pages with their nested items, the stories and the other lists, and last
 * the spreads and layers. On the way it collects UIDs and notes the references that must resolve;
 * checkReferences settles those at the end, so an entry may refer to one further on in the text.
 * The caller's Document is filled on success and left empty on failure.
 */
#include "hostdoc/DocumentReader.h"

#include "hostdoc/Geometry.h"
#include "hostdoc/GlyphRun.h"
#include "hostdoc/PathText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <set>
#include <sstream>

namespace hostdoc {

// Gives "file:line:column: message", for instance "a.json:3:7: expected a number".
std::string DocumentError::text() const {
    return file + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": " + message;
}

// Counts by lead bytes without decoding: continuation bytes (10xxxxxx) add nothing, a lead byte
// from 0xF0 starts a four-byte character that UTF-16 stores as a surrogate pair, and the rest add
// one. A letter, a two-byte accented letter and an emoji are 1 + 2 + 4 bytes and give 1 + 1 + 2 =
// 4 units. Malformed UTF-8 is not detected here.
std::int32_t utf16Length(const std::string& utf8) {
    std::int32_t units = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // The cast to unsigned char above matters: where char is signed, bytes from 0x80 up are
        // negative and the comparison with 0xF0 below would fail for them.
        if ((byte & 0xC0) == 0x80) continue;
        units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

namespace {

struct EventName {
    const char* name;
    std::uint32_t eventClass;
};
// The event names a button's "events" may use, with the number that keys Button::events. No entry
// may have the number 0, since readButton takes 0 to mean that no name matched.
constexpr EventName kEvents[] = {{"down", 87554}, {"click", 87555}, {"over", 87556},
                                 {"out", 87557},  {"blur", 87558},  {"focus", 87559}};

struct ActionName {
    const char* name;
    std::uint32_t kind;
};
// The action names and the number stored in ButtonAction::kind. The numbers overlap those of
// kEvents (87554 is both "down" and "last"), so a number means something only together with its
// table. As there, 0 must stay unused: readAction takes it for an unknown name.
constexpr ActionName kActions[] = {{"first", 87553},           {"last", 87554},    {"next", 87555},
                                   {"previous", 87556},        {"url", 87557},     {"showHide", 87559},
                                   {"goToDestination", 87575}, {"goToPage", 87580},    {"close", 87564},
                                   {"exit", 87565},            {"sound", 87579},
                                   {"openFile", 87563},        {"viewZoom", 87578}, {"previousView", 87576},
                                   {"nextView", 87577},        {"movie", 87558}};

// The order is that of the Highlight enumeration, because readHyperlink casts the index of the
// matched name to it. A new name goes where its enumerator stands.
constexpr const char* kHighlights[] = {"none", "invert", "inset", "outline"};

// Keys the painter reads of an item, beside the kind's own.
constexpr const char* kDrawingKeys[] = {"matrix",   "alpha",    "blend", "clip",   "clipRule",
                                        "softMask", "protocol", "fill",  "stroke", "rule"};
// Keys the host's model reads of any item.
constexpr const char* kModelItemKeys[] = {"needsFlattening", "layer"};

// Reads one document and is then spent: the UID sets, recorded uses and nesting depth build up and
// are not reset, so a second document needs a new Reader. It keeps pointers into the JSON tree and
// into the Document being filled; both must stay in place until document() returns. Its reading
// methods answer false once a fault has been noted, and callers pass that straight up.
class Reader {
public:
    // The caller's error is kept by reference. Its file name is set beforehand, because fail()
    // fills in the position and the message and leaves the name alone.
    Reader(DocumentError& error) : error_(error) {}

    // Drives the whole reading, and the order of its steps matters: names need the resource
    // tables, spreads need the pages' UIDs, and checkReferences needs all that was collected.
    // Unknown keys are refused before the version is looked at, so a document with both faults is
    // reported for the key.
    bool document(const JsonValue& root, Document& out) {
        if (!root.isObject()) return fail(root, "a document is a JSON object");
        if (!keys(root, {"hostdoc", "name", "file", "blendSpace", "fonts", "colorSpaces", "images", "paints",
                         "pages", "spreads", "stories", "hyperlinks", "layers", "activeLayer", "sounds",
                         "anchors", "bookmarks", "movies", "workflow"}))
            return false;
        const JsonValue* version = root.find("hostdoc");
        if (!version) return fail(root, "\"hostdoc\": 1 is missing");
        if (!version->isNumber() || version->number != 1)
            return fail(*version, "only \"hostdoc\": 1 is read");
        if (!optionalString(root, "name", out.name) || !optionalString(root, "file", out.file)) return false;
        if (const JsonValue* blend = root.find("blendSpace")) {
            // oneOf answers the index in its list, so 0 is "cmyk" and 1 is "rgb". Without the key
            // the Document's own default stands.
            std::int32_t choice = 0;
            if (!oneOf(*blend, {"cmyk", "rgb"}, choice)) return false;
            out.blendSpace = choice == 0 ? BlendSpace::DocumentCMYK : BlendSpace::DocumentRGB;
        }
        if (!table(root, "fonts", out.resources.fonts) ||
            !table(root, "colorSpaces", out.resources.colorSpaces) ||
            !table(root, "images", out.resources.images) || !table(root, "paints", out.resources.paints))
            return false;
        // named() and alternateComponents() read the tables through this pointer, so it must be
        // set before colourReferences and before any page or story is read. It points into `out`,
        // which readDocument moves from only after the Reader has finished.
        resources_ = &out.resources;
        // Checked once for the whole document, before items are read, so an item need only show
        // that the paint it names exists.
        if (!colourReferences()) return false;
        const JsonValue* pages = root.find("pages");
        if (!pages) return fail(root, "\"pages\" is missing");
        if (!pages->isArray()) return fail(*pages, "\"pages\" is a list");
        for (const JsonValue& page : pages->items) {
            // Taken before emplace_back makes the list longer. Inside the call below the order in
            // which arguments are evaluated is not fixed, and the number could come out one too
            // high.
            const std::size_t number = out.pages.size() + 1;
            if (!readPage(page, out.pages.emplace_back(), number)) return false;
        }
        // Bookmarks may point to anchors and hyperlinks to stories whatever their order here,
        // since the readers record such uses for checkReferences. Sounds and movies have the same
        // shape and share readSound.
        if (!readList(root, "stories", out.stories, &Reader::readStory) ||
            !readList(root, "hyperlinks", out.hyperlinks, &Reader::readHyperlink) ||
            !readList(root, "sounds", out.sounds, &Reader::readSound) ||
            !readList(root, "movies", out.movies, &Reader::readSound) ||
            !readList(root, "anchors", out.anchors, &Reader::readAnchor) ||
            !readList(root, "bookmarks", out.bookmarks, &Reader::readBookmark))
            return false;
        // Gathered after the list is complete; the bookmarks read just above have only noted their
        // anchors and are compared with this set in checkReferences.
        for (const Anchor& anchor : out.anchors) anchorUIDs_.insert(anchor.uid);
        if (!readWorkflow(root, out.workflow)) return false;
        // readSpreads must follow the pages, whose UIDs it looks up and whose order it changes.
        if (!readSpreads(root, out) || !readLayers(root, out)) return false;
        return checkReferences(out);
    }

private:
    // Returns false so that a caller can note the fault and leave in one statement. A later call
    // replaces an earlier one, which some callers use to put a message about the whole value in
    // place of one about its part.
    bool fail(const JsonValue& at, const std::string& message) {
        error_.at = at.at;
        error_.message = message;
        return false;
    }

    // `drawn`: the item keys the painter reads are known too.
    bool keys(const JsonValue& object, std::initializer_list<const char*> known, bool drawn = false) {
        // The error points at the value of the unknown key. With `drawn` set, the drawing and
        // model keys pass too whatever the item's kind, so a kind's own list need not repeat them.
        // An empty object passes; required keys are the caller's to check.
        for (const auto& [key, value] : object.members) {
            bool found = false;
            for (const char* name : known) found = found || key == name;
            for (const char* name : kDrawingKeys) found = found || (drawn && key == name);
            for (const char* name : kModelItemKeys) found = found || (drawn && key == name);
            if (!found) return fail(value, "unknown key \"" + key + "\"");
        }
        return true;
    }

    // A missing key is no fault and leaves `out` untouched, so the default the caller or the
    // structure gave it stands. The other optional readers keep the same rule. A present key of
    // another type, null included, is refused.
    bool optionalString(const JsonValue& object, const char* key, std::string& out) {
        const JsonValue* value = object.find(key);
        if (!value) return true;
        if (!value->isString()) return fail(*value, std::string("\"") + key + "\" is a text");
        out = value->string;
        return true;
    }

    bool number(const JsonValue& value, double& out) {
        if (!value.isNumber()) return fail(value, "expected a number");
        out = value.number;
        return true;
    }

    // Both limits are inclusive and must themselves fit an int32, as the cast below depends on
    // them. They are doubles so that the comparison happens in the type JSON numbers have here:
    // 3.0 is taken as 3, 2.5 is refused, and 2147483648 is refused against a limit of 0x7FFFFFFF
    // instead of wrapping.
    bool integer(const JsonValue& value, std::int32_t& out, double least, double most) {
        if (!value.isNumber() || value.number != std::floor(value.number) || value.number < least ||
            value.number > most)
            return fail(value, "expected a whole number from " +
                                   std::to_string(static_cast<long long>(least)) + " to " +
                                   std::to_string(static_cast<long long>(most)));
        // Converting a double that does not fit the target type is undefined, so this has to stay
        // below the range check.
        out = static_cast<std::int32_t>(value.number);
        return true;
    }

    // A missing key counts as success and keeps the default, even one outside the limits: they
    // bind only what the document states.
    bool optionalInteger(const JsonValue& object, const char* key, std::int32_t& out, double least,
                         double most) {
        const JsonValue* value = object.find(key);
        return !value || integer(*value, out, least, most);
    }

    // Takes JSON true and false alone; 0, 1 or the text "true" is refused instead of being
    // converted.
    bool optionalBool(const JsonValue& object, const char* key, bool& out) {
        const JsonValue* value = object.find(key);
        if (!value) return true;
        if (value->kind != JsonValue::Kind::Boolean)
            return fail(*value, std::string("\"") + key + "\" is true or false");
        out = value->boolean;
        return true;
    }

    // Answers the position of the matching name. Several callers cast it to an enumeration, so the
    // order of their names must follow the enumerators. `choice` is not touched on failure, when
    // the names gathered on the way make up the message, such as: expected one of "cmyk", "rgb".
    bool oneOf(const JsonValue& value, std::initializer_list<const char*> names, std::int32_t& choice) {
        std::string list;
        std::int32_t index = 0;
        for (const char* name : names) {
            if (value.isString() && value.string == name) {
                choice = index;
                return true;
            }
            list += (list.empty() ? "\"" : ", \"") + std::string(name) + "\"";
            ++index;
        }
        return fail(value, "expected one of " + list);
    }

    // A UID of the document: a whole number from 1, given once in the whole document.
    bool newUID(const JsonValue& object, std::uint32_t& out) {
        // The one gate through which pages, items, stories, layers, spreads, anchors and the rest
        // take their UIDs. They share the set uids_, so a story may not reuse the UID of a page.
        const JsonValue* value = object.find("uid");
        if (!value) return fail(object, "\"uid\" is missing");
        std::int32_t uid = 0;
        if (!integer(*value, uid, 1, 0x7FFFFFFF)) return false;
        // insert() tells in `second` whether the UID was new, which makes the lookup and the entry
        // one step. 0 has already been refused by the range.
        if (!uids_.insert(static_cast<std::uint32_t>(uid)).second)
            return fail(*value, "UID " + std::to_string(uid) + " is used twice");
        out = static_cast<std::uint32_t>(uid);
        return true;
    }

    // Checks only that the number could be a UID. Whether something has it may not be known yet,
    // so a caller that needs a real target also adds the value to one of the use lists for
    // checkReferences.
    bool reference(const JsonValue& value, std::uint32_t& out) {
        std::int32_t uid = 0;
        if (!integer(value, uid, 1, 0x7FFFFFFF)) return false;
        out = static_cast<std::uint32_t>(uid);
        return true;
    }

    // Equal edges are allowed: [10, 10, 10, 50] is a rectangle of no width, while [10, 0, 5, 50]
    // is refused. Code that takes a box from here may therefore count on a width and height that
    // are not negative, but not on their being above 0.
    bool rect(const JsonValue& value, Rect& out) {
        if (!value.isArray() || value.items.size() != 4)
            return fail(value, "expected [left, top, right, bottom]");
        double edges[4];
        for (int i = 0; i < 4; ++i) {
            if (!number(value.items[static_cast<std::size_t>(i)], edges[i])) return false;
        }
        out = {edges[0], edges[1], edges[2], edges[3]};
        if (out.right < out.left || out.bottom < out.top)
            return fail(value, "a rectangle's right and bottom come after its left and top");
        return true;
    }

    // A page the host could lay out: the largest it offers, not so far from the
    // origin that its edges can no longer be told apart. An empty page is one
    // the host can hold (a page being made), so it is read as it stands.
    bool pageBounds(const JsonValue& value, Rect& out) {
        constexpr double kLargestSide = 15552;  // points: 216 inches
        constexpr double kFarthestEdge = 1000000;
        if (!rect(value, out)) return false;
        const double edges[] = {out.left, out.top, out.right, out.bottom};
        // Written as "not within" so that a NaN, for which each comparison is false, is refused
        // too; the order test in rect() would let one through.
        for (const double edge : edges)
            if (!(std::fabs(edge) <= kFarthestEdge))
                return fail(value, "a page's edges lie within 1000000 points of the origin");
        // The edges are bounded by now, so the differences are finite. [100, 0, 15652, 792] has a
        // width of 15552 and passes, a right edge of 15653 does not.
        const double width = out.right - out.left, height = out.bottom - out.top;
        if (!(width <= kLargestSide && height <= kLargestSide))
            return fail(value, "a page is at most 15552 points (216 inches) wide and high");
        return true;
    }

    // The six numbers are kept in the order given and their values are not judged, so a matrix
    // that flattens its item to a line is accepted. Code that inverts one has to allow for that.
    bool matrix(const JsonValue& value, Matrix& out) {
        if (!value.isArray() || value.items.size() != 6) return fail(value, "expected [a, b, c, d, tx, ty]");
        double m[6];
        for (int i = 0; i < 6; ++i) {
            if (!number(value.items[static_cast<std::size_t>(i)], m[i])) return false;
        }
        out = {m[0], m[1], m[2], m[3], m[4], m[5]};
        return true;
    }

    // Copies the descriptions as raw JSON and checks only that each is an object. colourReferences
    // looks further into colour spaces and paints; the contents of fonts and images are not
    // examined in this reader.
    bool table(const JsonValue& root, const char* key, std::map<std::string, JsonValue>& out) {
        const JsonValue* value = root.find(key);
        if (!value) return true;
        if (!value->isObject())
            return fail(*value, std::string("\"") + key + "\" maps names to descriptions");
        for (const auto& [name, entry] : value->members) {
            if (!entry.isObject()) return fail(entry, "a description is a JSON object");
            out.emplace(name, entry);
        }
        return true;
    }

    // What the painter makes a paint or colour space from must be there: a
    // spot paint's separation, a separation's alternate (a colour space of the
    // document or a base family) and full-tint colour, a composite's paints,
    // which may not hold the composite itself.
    bool colourReferences() {
        // Spaces without "separation" are passed over. For the others the alternate comes first,
        // as its component count decides how long "tintOne" must be.
        for (const auto& [name, space] : resources_->colorSpaces) {
            const JsonValue* ink = space.find("separation");
            if (!ink) continue;
            if (!ink->isString()) return fail(*ink, "\"separation\" is the ink's name");
            const JsonValue* alternate = space.find("alternate");
            if (!alternate) return fail(space, "a separation needs its \"alternate\"");
            // 0 stands for both "not a text" and "not usable as an alternate", so one message
            // serves the two cases.
            const int components = alternate->isString() ? alternateComponents(alternate->string) : 0;
            if (components == 0)
                return fail(*alternate,
                            "an alternate is gray, rgb, cmyk, lab or such a colour space without alpha");
            // The count has to match exactly: with the alternate "cmyk" four numbers are needed,
            // with "gray" one. The tests run left to right, so the list is looked into only once
            // it is known to be there and to be an array. A missing list is reported at the colour
            // space, a wrong one at the list.
            const JsonValue* tintOne = space.find("tintOne");
            if (!tintOne || !tintOne->isArray() || int(tintOne->items.size()) != components ||
                std::any_of(tintOne->items.begin(), tintOne->items.end(),
                            [](const JsonValue& v) { return !v.isNumber(); }))
                return fail(tintOne ? *tintOne : space, "\"tintOne\" lists the alternate's " +
                                                            std::to_string(components) + " components");
        }
        for (const auto& [name, paint] : resources_->paints) {
            // named() needs somewhere to put the name, but here only its existence is of interest.
            std::string ignored;
            if (const JsonValue* spot = paint.find("spot");
                spot && !named(*spot, resources_->colorSpaces, "colour space", ignored))
                return false;
            // The walk starts with the paint's own name on the path, so a composite that lists
            // itself is caught at the first step.
            std::set<std::string> seen{name};
            if (!compositeOf(paint, seen)) return false;
        }
        return true;
    }

    // The colour components of a base family named or described; 0 for anything else.
    int alternateComponents(const std::string& name) const {
        // A name described in the document comes before a base family of the same name: if the
        // document has a colour space called "rgb", its description decides and the table is not
        // asked about that name.
        static const std::map<std::string, int> kFamilies{{"gray", 1}, {"rgb", 3}, {"cmyk", 4}, {"lab", 3}};
        const auto described = resources_->colorSpaces.find(name);
        if (described == resources_->colorSpaces.end()) {
            const auto family = kFamilies.find(name);
            return family == kFamilies.end() ? 0 : family->second;
        }
        const JsonValue& space = described->second;
        const JsonValue* alpha = space.find("alpha");
        if (space.members.empty() || (alpha && alpha->boolean)) return 0;
        // The family is the first key of the description, so the order of its keys counts: one
        // that opens with "cmyk" gives 4, one that opens with "alpha" gives 0. A separation that
        // opens with "separation" gives 0 as well and cannot serve as the alternate of another.
        const auto family = kFamilies.find(space.members.front().first);
        return family == kFamilies.end() ? 0 : family->second;
    }

    // Walks down through the composites with `seen` holding the names on the current path, not all
    // those visited. As no name may occur twice on a path, the recursion ends, at the latest after
    // as many levels as there are paints. A paint without "composite" is a leaf.
    bool compositeOf(const JsonValue& paint, std::set<std::string>& seen) {
        const JsonValue* components = paint.find("composite");
        if (!components) return true;
        if (!components->isArray()) return fail(*components, "\"composite\" lists paint names");
        for (const JsonValue& component : components->items) {
            std::string name;
            if (!named(component, resources_->paints, "paint", name)) return false;
            if (!seen.insert(name).second) return fail(component, "a composite holds itself");
            if (!compositeOf(resources_->paints.at(name), seen)) return false;
            // Taken off again on the way back, so paints may share a component. If A lists B and C
            // and both list D, D is met twice but on different paths and passes; if B lists A, A
            // is still on the path and is refused.
            seen.erase(name);
        }
        return true;
    }

    // Checks a name against one of the resource tables and hands it on as text; the description
    // itself is not copied. `what` goes into the messages. An empty text is looked up like any
    // other name, so a caller for whom "" has a meaning must test for it first.
    bool named(const JsonValue& value, const std::map<std::string, JsonValue>& table, const char* what,
               std::string& out) {
        if (!value.isString()) return fail(value, std::string("expected the name of ") + what);
        if (!table.count(value.string))
            return fail(value, std::string("unknown ") + what + " \"" + value.string + "\"");
        out = value.string;
        return true;
    }

    // Reads a list whose entries share one shape: `readOne` fills a new element in place at the
    // end of `out`. On failure the half-read element stays behind, which does no harm since
    // readDocument then drops the whole Document. `readOne` must not add to the same list, or its
    // reference could dangle.
    template <class T>
    bool readList(const JsonValue& root, const char* key, std::vector<T>& out,
                  bool (Reader::*readOne)(const JsonValue&, T&)) {
        const JsonValue* list = root.find(key);
        if (!list) return true;
        if (!list->isArray()) return fail(*list, std::string("\"") + key + "\" is a list");
        for (const JsonValue& entry : list->items) {
            if (!entry.isObject()) return fail(entry, "expected a JSON object");
            if (!(this->*readOne)(entry, out.emplace_back())) return false;
        }
        return true;
    }

    // Fills a page and its items. Its UID goes into pageUIDs_, against which spreads, hyperlinks
    // and button actions are compared.
    bool readPage(const JsonValue& value, Page& page, std::size_t number) {
        if (!value.isObject()) return fail(value, "a page is a JSON object");
        if (!keys(value, {"uid", "name", "bounds", "items", "prologue"})) return false;
        page.at = value.at;
        if (!newUID(value, page.uid)) return false;
        // The default name is the page's place in the "pages" list, counted from 1. It is given
        // before readSpreads puts the pages in spread order and is not changed then.
        page.name = std::to_string(number);
        if (!optionalString(value, "name", page.name)) return false;
        // The default is not empty, so an empty name came from the key and find() has something to
        // return. The same holds for the characters refused below, since the default consists of
        // digits.
        if (page.name.empty()) return fail(*value.find("name"), "a page name is not empty");
        for (const char c : page.name) {
            // Without the cast, bytes of non-ASCII letters would be negative where char is signed,
            // and would be refused as control characters.
            if (c == ',' || c == '-' || static_cast<unsigned char>(c) < 0x20)
                return fail(*value.find("name"), "a page name holds no comma, hyphen or control character");
        }
        if (pageNames_.count(page.name))
            return fail(*value.find("name"), "page name \"" + page.name + "\" is used twice");
        pageNames_.insert(page.name);
        // US Letter in points, 8.5 by 11 inches at 72 to the inch, for a page that gives no
        // bounds.
        page.bounds = {0, 0, 612, 792};
        if (const JsonValue* bounds = value.find("bounds"); bounds && !pageBounds(*bounds, page.bounds))
            return false;
        pageUIDs_.insert(page.uid);
        return readItems(value, page.items);
    }

    // Reads the "items" of a page, an item or a button state; a holder without them has none. It
    // calls readItem, which comes back here for children, so depth_ follows the nesting.
    bool readItems(const JsonValue& holder, std::vector<Item>& out) {
        const JsonValue* items = holder.find("items");
        if (!items) return true;
        if (!items->isArray()) return fail(*items, "\"items\" is a list");
        // The limit keeps a deeply nested document from using up the stack: 32 levels are read,
        // the 33rd is refused. depth_ is not lowered on failure, as nothing more is read after
        // one.
        if (++depth_ > 32) return fail(*items, "items nested too deeply");
        for (const JsonValue& item : items->items) {
            if (!readItem(item, out.emplace_back())) return false;
        }
        --depth_;
        return true;
    }

    // Reads what items have in common, then turns to the kind. The kind is not a field of its own:
    // it follows from which of the kind keys is present.
    bool readItem(const JsonValue& value, Item& item) {
        if (!value.isObject()) return fail(value, "an item is a JSON object");
        item.at = value.at;
        if (!newUID(value, item.uid)) return false;
        // Children are entered as well as the items of a page, so a hyperlink's source may be an
        // item deep inside a group.
        itemUIDs_.insert(item.uid);
        // The index in this list is cast to ItemKind, so the order must be that of the
        // enumeration.
        const char* kinds[] = {"rect",   "path",  "group",  "frame",   "image",
                               "inline", "table", "button", "shading", "text"};
        const JsonValue* kindValue = nullptr;
        int kind = -1;
        for (int i = 0; i < int(std::size(kinds)); ++i) {
            if (const JsonValue* found = value.find(kinds[i])) {
                // All ten names are tried instead of stopping at the first match, so that an item
                // with both "rect" and "path" is refused and not quietly read as a rectangle.
                if (kindValue) return fail(*found, "an item is of one kind only");
                kindValue = found;
                kind = i;
            }
        }
        if (!kindValue)
            return fail(value, "an item needs a kind: rect, path, group, frame, image, inline, table, "
                               "button, shading or text");
        item.kind = static_cast<ItemKind>(kind);
        if (const JsonValue* m = value.find("matrix"); m && !matrix(*m, item.matrix)) return false;
        // Has to come before the switch: readText chooses its render mode from item.fill and
        // item.stroke, and readGraphicFrame requires a fill for masks, both of which readDrawing
        // sets.
        if (!readDrawing(value, item) || !readFlattening(value, item) || !readItemLayer(value, item))
            return false;
        // Each kind first names the keys it allows beside the shared ones, so a key of another
        // kind, such as "rows" on a rectangle, is an error. The && chains run left to right and
        // stop at the first fault, which is the one reported.
        switch (item.kind) {
        case ItemKind::Rectangle:
            return keys(value, {"uid", "rect"}, true) && rect(*kindValue, item.box);
        case ItemKind::Path:
            return keys(value, {"uid", "path"}, true) && readPath(*kindValue, item);
        case ItemKind::Group:
            if (!kindValue->isString()) return fail(*kindValue, "\"group\" is the group's name");
            item.groupName = kindValue->string;
            // The children are read before their union is taken. A nested group has its own box by
            // then, so the boxes build up from the inside out.
            return keys(value, {"uid", "group", "dict", "items"}, true) && readGroupDictionary(value, item) &&
                   readItems(value, item.children) && unionOfChildren(item);
        case ItemKind::TextFrame:
            return readFrame(value, *kindValue, item);
        case ItemKind::GraphicFrame:
            return readGraphicFrame(value, *kindValue, item);
        case ItemKind::Inline:
            // The story need not have been read yet; storyReference notes it. The items inside an
            // inline are read as its children and count as one level deeper.
            return keys(value, {"uid", "inline", "story", "index", "items"}, true) &&
                   rect(*kindValue, item.box) && storyReference(value, item) &&
                   optionalInteger(value, "index", item.storyIndex, 0, 0x7FFFFFFF) &&
                   readItems(value, item.children);
        case ItemKind::TableFrame:
            return keys(value, {"uid", "table", "rows", "columns"}, true) && rect(*kindValue, item.box) &&
                   optionalInteger(value, "rows", item.rows, 0, 10000) &&
                   optionalInteger(value, "columns", item.columns, 0, 10000);
        case ItemKind::Button:
            return readButton(value, *kindValue, item);
        case ItemKind::Shading:
            return keys(value, {"uid", "shading", "area"}, true) &&
                   named(*kindValue, resources_->paints, "paint", item.shading) && readArea(value, item);
        case ItemKind::Text:
            return readText(value, *kindValue, item);
        }
        return false;
    }

    // A text item: its characters, font and size, where it starts, how it is
    // rendered, and its glyphs when they are listed.
    bool readText(const JsonValue& value, const JsonValue& text, Item& item) {
        if (!keys(value,
                  {"uid", "text", "font", "size", "at", "render", "letterSpacing", "vertical", "glyphs",
                   "byteOrder", "items"},
                  true))
            return false;
        if (!text.isString()) return fail(text, "\"text\" is the characters, a text");
        item.text = text.string;
        // The conversion shows that the text is valid UTF-8 and gives its length in UTF-16 units,
        // the measure for the glyph offsets further down.
        std::u16string units;
        if (!toUtf16(item.text, units)) return fail(text, "the text is no UTF-8");
        const JsonValue* font = value.find("font");
        if (!font) return fail(value, "a text item needs a \"font\"");
        if (!named(*font, resources_->fonts, "font", item.font)) return false;
        if (const JsonValue* size = value.find("size")) {
            if (!number(*size, item.size)) return false;
            // Put as a negated range so that a NaN is refused with the rest.
            if (!(item.size > 0 && item.size <= 10000))
                return fail(*size, "\"size\" is above 0, at most 10000");
        }
        if (const JsonValue* at = value.find("at")) {
            // If a coordinate is not a number, number() has already noted a fault at it; the
            // fail() here replaces that with one that shows the expected form.
            if (!at->isArray() || at->items.size() != 2 || !number(at->items[0], item.originX) ||
                !number(at->items[1], item.originY))
                return fail(*at, "\"at\" is [x, y]");
        }
        // Without "render" a text is stroked only if it has a stroke and no fill. With both it is
        // filled, and the stroke is used only when "render" asks for it. With neither the mode is
        // Fill, and the missing fill is reported below.
        item.render = item.fill.empty() && !item.stroke.empty() ? TextRender::Stroke : TextRender::Fill;
        if (const JsonValue* render = value.find("render")) {
            // The order of the four names is that of TextRender, to which the index is cast.
            std::int32_t choice = 0;
            if (!oneOf(*render, {"fill", "stroke", "both", "clip"}, choice)) return false;
            item.render = static_cast<TextRender>(choice);
        }
        const bool fills = item.render == TextRender::Fill || item.render == TextRender::Both;
        if (fills && item.fill.empty()) return fail(value, "a filled text needs a \"fill\"");
        if (item.render == TextRender::Stroke && item.stroke.empty())
            return fail(value, "a stroked text needs a \"stroke\"");
        // Children of a text item are what shows through its letters, so they go with the clipping
        // mode alone. An empty "items" list is refused for the other modes too, because the test
        // is for the key.
        if (value.find("items") && item.render != TextRender::Clip)
            return fail(*value.find("items"), "only a clipping text holds \"items\"");
        if (const JsonValue* spacing = value.find("letterSpacing");
            spacing && !number(*spacing, item.letterSpacing))
            return false;
        if (!optionalBool(value, "vertical", item.vertical)) return false;
        // "host" leaves the flag false and "big" sets it; when the key is missing the item's
        // default stands.
        if (const JsonValue* order = value.find("byteOrder")) {
            std::int32_t choice = 0;
            if (!oneOf(*order, {"host", "big"}, choice)) return false;
            item.bigEndian = choice == 1;
        }
        // The unit count is passed on, not the byte count of item.text, which is larger as soon as
        // the text holds a non-ASCII character.
        if (const JsonValue* glyphs = value.find("glyphs");
            glyphs && !readGlyphs(*glyphs, std::int32_t(units.size()), item))
            return false;
        return readItems(value, item.children);
    }

    // [[id, x, y, [UTF-16 offsets]], ...]: every offset inside the text's UTF-16.
    bool readGlyphs(const JsonValue& glyphs, std::int32_t units, Item& item) {
        // A glyph may name several offsets, as a ligature does, or none. The list of glyphs may
        // have any length; it is not compared with the number of characters.
        if (!glyphs.isArray()) return fail(glyphs, "\"glyphs\" is a list of [id, x, y, [offsets]]");
        for (const JsonValue& glyph : glyphs.items) {
            if (!glyph.isArray() || glyph.items.size() != 4 || !glyph.items[3].isArray())
                return fail(glyph, "a glyph is [id, x, y, [offsets]]");
            PlacedGlyph& placed = item.glyphs.emplace_back();
            std::int32_t id = 0;
            if (!integer(glyph.items[0], id, 0, 0x7FFFFFFF) || !number(glyph.items[1], placed.x) ||
                !number(glyph.items[2], placed.y))
                return false;
            placed.id = static_cast<std::uint32_t>(id);
            // The last valid offset is units - 1: a letter and an emoji make 3 units, so 0 to 2
            // are taken. For an empty text the range is 0 to -1 and no offset fits, though glyphs
            // with an empty offset list still pass.
            for (const JsonValue& offset : glyph.items[3].items)
                if (!integer(offset, placed.offsets.emplace_back(), 0, units - 1)) return false;
        }
        return true;
    }

    bool readItemLayer(const JsonValue& object, Item& item) {
        const JsonValue* value = object.find("layer");
        if (!value) return true;
        // readItems raises depth_ before it reads an item, so 1 means the item stands directly on
        // a page. Children of a group and items of a button state are at 2 or more.
        if (depth_ != 1) return fail(*value, "only items of a page name their \"layer\"; children share it");
        if (!reference(*value, item.layer)) return false;
        // The layers are read after the pages, so the UID can only be noted here and is looked up
        // in checkReferences.
        layerUses_.push_back({value, item.layer});
        return true;
    }

    // Flags that are not given keep the defaults of Layer. The UID is required and goes into
    // layerUIDs_, with which the items' layers are compared.
    bool readLayer(const JsonValue& value, Layer& layer) {
        if (!keys(value, {"uid", "name", "visible", "locked", "printable", "guidesShown", "guidesLocked", "user",
                          "color"}))
            return false;
        layer.at = value.at;
        if (!newUID(value, layer.uid) || !optionalString(value, "name", layer.name) ||
            !optionalBool(value, "visible", layer.visible) || !optionalBool(value, "locked", layer.locked) ||
            !optionalBool(value, "printable", layer.printable) ||
            !optionalBool(value, "guidesShown", layer.guidesShown) ||
            !optionalBool(value, "guidesLocked", layer.guidesLocked) || !optionalBool(value, "user", layer.user))
            return false;
        if (const JsonValue* color = value.find("color"); color && !rgb(*color, layer.color)) return false;
        layerUIDs_.insert(layer.uid);
        return true;
    }

    bool readLayers(const JsonValue& root, Document& out) {
        if (!readList(root, "layers", out.layers, &Reader::readLayer)) return false;
        // A missing list and an empty one differ: without the key the document gets one layer
        // called "Layer 1", while "layers": [] is refused below for having no user layer.
        if (!root.find("layers")) {
            Layer first;
            first.name = "Layer 1";
            out.layers.push_back(first);
        }
        const auto isUser = [](const Layer& layer) { return layer.user; };
        // The search for a default active layer below depends on this: it uses the result of
        // find_if without comparing it with the end.
        if (std::none_of(out.layers.begin(), out.layers.end(), isUser))
            return fail(root.find("layers") ? *root.find("layers") : root, "a document has a user layer");
        if (const JsonValue* active = root.find("activeLayer")) {
            if (!reference(*active, out.activeLayer)) return false;
            // The layers are complete here, so the active one is checked on the spot instead of
            // through a use list. A layer that exists but is not a user layer is refused like one
            // that does not exist.
            const auto found = std::find_if(out.layers.begin(), out.layers.end(),
                                            [&](const Layer& layer) { return layer.uid == out.activeLayer; });
            if (found == out.layers.end() || !found->user)
                return fail(*active, "the active layer is a user layer of the document");
        } else {
            // Searches from the back, so the last user layer of the list becomes active. With user
            // layers A and B followed by a layer that is none, B is chosen.
            out.activeLayer = std::find_if(out.layers.rbegin(), out.layers.rend(), isUser)->uid;
        }
        return true;
    }

    // true, false, or the check bits under which the item needs flattening.
    bool readFlattening(const JsonValue& object, Item& item) {
        const JsonValue* value = object.find("needsFlattening");
        if (!value) return true;
        if (value->kind == JsonValue::Kind::Boolean) {
            item.needsFlattening = value->boolean;
            return true;
        }
        // integer() cannot serve here, because bits up to 0xFFFFFFFF do not fit the int32 it
        // answers. The range is checked on the double before the cast, which would be undefined
        // outside it.
        if (!value->isNumber() || value->number < 1 || value->number > 0xFFFFFFFF ||
            value->number != std::floor(value->number))
            return fail(*value, "\"needsFlattening\" is true, false or check bits from 1 to 0xFFFFFFFF");
        // Giving bits implies the need: 5 sets needsFlattening and stores 5 as the checks, while
        // plain true leaves flatteningChecks at its default. 0 is refused, so "no need" is written
        // as false.
        item.needsFlattening = true;
        item.flatteningChecks = static_cast<std::uint32_t>(value->number);
        return true;
    }

    // Reads the drawing attributes shared by the kinds. Paints and the soft mask are kept as
    // names, and an empty name means that there is none, which readText and readGraphicFrame rely
    // on.
    bool readDrawing(const JsonValue& value, Item& item) {
        if (const JsonValue* alpha = value.find("alpha"); alpha && !number(*alpha, item.alpha)) return false;
        if (!optionalInteger(value, "blend", item.blend, 0, 255)) return false;
        if (const JsonValue* clip = value.find("clip")) {
            if (!clip->isString()) return fail(*clip, "\"clip\" is a path text");
            std::string message;
            // The path parser supplies the message, and the position is that of the whole text,
            // not of the place inside it.
            if (!parsePathText(clip->string, item.clip, message)) return fail(*clip, message);
        }
        // The two rules are separate: "clipRule" is for the clip path, "rule" for the item's own
        // outline.
        if (!fillRule(value, "clipRule", item.clipEvenOdd) || !fillRule(value, "rule", item.evenOdd))
            return false;
        if (const JsonValue* protocol = value.find("protocol")) {
            if (!protocol->isObject()) return fail(*protocol, "\"protocol\" is a JSON object");
            if (!keys(*protocol, {"pathObjects", "showNoList"}) ||
                !optionalBool(*protocol, "showNoList", item.showNoList))
                return false;
            bool pathObjects = false;
            if (!optionalBool(*protocol, "pathObjects", pathObjects)) return false;
        }
        if (const JsonValue* softMask = value.find("softMask");
            softMask && !named(*softMask, resources_->images, "image", item.softMask))
            return false;
        if (const JsonValue* fill = value.find("fill");
            fill && !named(*fill, resources_->paints, "paint", item.fill))
            return false;
        const JsonValue* stroke = value.find("stroke");
        if (!stroke) return true;
        if (!stroke->isObject()) return fail(*stroke, "\"stroke\" is a JSON object");
        if (!keys(*stroke, {"paint", "width", "cap", "join", "miter", "dash", "phase"})) return false;
        const JsonValue* paint = stroke->find("paint");
        // item.stroke holds the paint's name and doubles as the sign that there is a stroke, so a
        // stroke with a width but no paint is refused.
        if (!paint) return fail(*stroke, "a stroke needs a \"paint\"");
        if (!named(*paint, resources_->paints, "paint", item.stroke)) return false;
        if (const JsonValue* width = stroke->find("width"); width && !number(*width, item.strokeWidth))
            return false;
        // Cap and join are numbers from 0 to 2, not names; they are stored as given.
        if (!optionalInteger(*stroke, "cap", item.strokeCap, 0, 2) ||
            !optionalInteger(*stroke, "join", item.strokeJoin, 0, 2))
            return false;
        if (const JsonValue* miter = stroke->find("miter"); miter && !number(*miter, item.strokeMiter))
            return false;
        if (const JsonValue* phase = stroke->find("phase"); phase && !number(*phase, item.strokePhase))
            return false;
        const JsonValue* dash = stroke->find("dash");
        if (!dash) return true;
        if (!dash->isArray()) return fail(*dash, "\"dash\" is an array of lengths");
        // Each length is read into a new element at the end, so the dashes keep their order. The
        // lengths need only be numbers. An empty list leaves the dash empty, as a missing one
        // does.
        for (const JsonValue& length : dash->items)
            if (!number(length, item.strokeDash.emplace_back())) return false;
        return true;
    }

    // "nonzero" (the default) or "evenodd".
    bool fillRule(const JsonValue& object, const char* key, bool& evenOdd) {
        // `evenOdd` is written only when the key is present, so the item's own default decides
        // otherwise.
        const JsonValue* value = object.find(key);
        if (!value) return true;
        if (!value->isString() || (value->string != "nonzero" && value->string != "evenodd"))
            return fail(*value, std::string("\"") + key + "\" is \"nonzero\" or \"evenodd\"");
        evenOdd = value->string == "evenodd";
        return true;
    }

    // A group's dictionary: an object of numbers.
    bool readGroupDictionary(const JsonValue& value, Item& item) {
        const JsonValue* dictionary = value.find("dict");
        if (!dictionary) return true;
        if (!dictionary->isObject()) return fail(*dictionary, "\"dict\" is a JSON object");
        for (const auto& [key, entry] : dictionary->members)
            if (!number(entry, item.groupDictionary[key])) return false;
        return true;
    }

    // A shading's area is a path text like a path item's outline, and required.
    bool readArea(const JsonValue& item, Item& out) {
        const JsonValue* area = item.find("area");
        if (!area) return fail(item, "a shading needs its \"area\"");
        return readPath(*area, out, "area");
    }

    // Parses the outline and derives the box from it, so such an item needs no box of its own in
    // the text. `key` only serves the message, which lets readArea share the method and still
    // speak of "area".
    bool readPath(const JsonValue& value, Item& item, const char* key = "path") {
        if (!value.isString()) return fail(value, std::string("\"") + key + "\" is a path text");
        std::string message;
        if (!parsePathText(value.string, item.outline, message)) return fail(value, message);
        item.box = outlineBounds(item.outline);
        return true;
    }

    // The group's box in the group's own coordinates: each child's box is carried through the
    // child's matrix first. It cannot fail and returns true only so that it can close the && chain
    // in readItem. A group without children keeps the box it had.
    static bool unionOfChildren(Item& group) {
        bool first = true;
        for (const Item& child : group.children) {
            const Rect r = transformedBounds(child.box, child.matrix);
            // The first child sets the box outright. Otherwise the initial box would be part of
            // the union: children at [5, 0, 15, 10] and [20, 0, 30, 5] give [5, 0, 30, 10], and a
            // starting box at the origin would pull the left edge to 0.
            if (first) group.box = r;
            group.box = {std::min(group.box.left, r.left), std::min(group.box.top, r.top),
                         std::max(group.box.right, r.right), std::max(group.box.bottom, r.bottom)};
            first = false;
        }
        return true;
    }

    // The story is required for the kinds that call this. It is noted with its place in the tree,
    // so that an unknown one is reported where it was named.
    bool storyReference(const JsonValue& value, Item& item) {
        const JsonValue* story = value.find("story");
        if (!story) return fail(value, "\"story\" is missing");
        if (!reference(*story, item.story)) return false;
        storyUses_.push_back({story, item.story});
        return true;
    }

    bool readFrame(const JsonValue& value, const JsonValue& box, Item& item) {
        if (!keys(value, {"uid", "frame", "story", "lines", "footnotes"}, true) || !rect(box, item.box) ||
            !storyReference(value, item))
            return false;
        // Each line holds at least one character. The sums are not checked here, since the story
        // may not have been read and other frames may share it; checkReferences does so.
        if (const JsonValue* lines = value.find("lines")) {
            if (!lines->isArray()) return fail(*lines, "\"lines\" lists how many characters each line holds");
            for (const JsonValue& line : lines->items) {
                if (!integer(line, item.lines.emplace_back(), 1, 0x7FFFFFFF)) return false;
            }
        }
        // Comes after the lines, as their number is the limit: a frame with three lines may give
        // at most 3 as "footnotes", and one without lines only 0.
        if (!optionalInteger(value, "footnotes", item.footnotes, 0, static_cast<std::int32_t>(item.lines.size())))
            return false;
        // The lines are copied because a pointer to the item would not last: the vectors that hold
        // items grow while reading goes on. `value` belongs to the JSON tree, which stays as it
        // is, so a pointer to it is fine.
        frames_.push_back({&value, item.uid, item.story, item.lines});
        return true;
    }

    bool readGraphicFrame(const JsonValue& value, const JsonValue& image, Item& item) {
        if (!keys(value, {"uid", "image", "box", "link", "moreLinks", "placed", "as", "items"}, true))
            return false;
        // "" is a frame without a picture, which may still hold what is pasted into it.
        const bool empty = image.isString() && image.string.empty();
        if (!empty && !named(image, resources_->images, "image", item.image)) return false;
        const JsonValue* box = value.find("box");
        if (!box) return fail(value, "a placed image needs its \"box\"");
        if (!rect(*box, item.box) || !optionalString(value, "link", item.link) ||
            !optionalTexts(value, "moreLinks", item.moreLinks) || !optionalString(value, "as", item.imageAs))
            return false;
        // The first link has a field of its own and the further ones are a list after it, so a
        // list without a first link would have nothing to follow.
        if (!item.moreLinks.empty() && item.link.empty())
            return fail(*value.find("moreLinks"), "further links need the \"link\" they follow");
        if (const JsonValue* placed = value.find("placed"); placed && !readPlacedImage(*placed, item.placed))
            return false;
        if (item.imageAs != "image" && item.imageAs != "mask" && item.imageAs != "alpha")
            return fail(*value.find("as"), "\"as\" is \"image\", \"mask\" or \"alpha\"");
        // A mask or alpha image only says where colour goes, so the colour must come from a paint.
        // readDrawing has already set item.fill when this runs.
        if (item.imageAs != "image" && item.fill.empty())
            return fail(value, "an image drawn as a mask or as alpha needs the \"fill\" it lets through");
        return readItems(value, item.children);
    }

    bool readPlacedImage(const JsonValue& value, PlacedImageState& out) {
        if (!value.isObject()) return fail(value, "\"placed\" is a JSON object");
        if (!keys(value, {"revision", "clippingPath", "alphaChannels", "displayQuality", "resolution",
                          "visibleLayers"}))
            return false;
        return optionalInteger(value, "revision", out.revision, 0, 0x7FFFFFFF) &&
               optionalInteger(value, "clippingPath", out.clippingPath, 0, 255) &&
               optionalIntegers(value, "alphaChannels", out.alphaChannels) &&
               optionalInteger(value, "displayQuality", out.displayQuality, 0, 0x7FFFFFFF) &&
               optionalInteger(value, "resolution", out.resolution, 0, 0x7FFFFFFF) &&
               optionalIntegers(value, "visibleLayers", out.visibleLayers);
    }

    bool optionalTexts(const JsonValue& object, const char* key, std::vector<std::string>& out) {
        const JsonValue* list = object.find(key);
        if (!list) return true;
        if (!list->isArray()) return fail(*list, std::string("\"") + key + "\" is a list of texts");
        for (const JsonValue& entry : list->items) {
            if (!entry.isString()) return fail(entry, std::string("\"") + key + "\" is a list of texts");
            out.push_back(entry.string);
        }
        return true;
    }

    // The limits are those of int32 written as doubles, so negative numbers are allowed here,
    // unlike in most other fields. The values are added behind what `out` already holds.
    bool optionalIntegers(const JsonValue& object, const char* key, std::vector<std::int32_t>& out) {
        const JsonValue* list = object.find(key);
        if (!list) return true;
        if (!list->isArray()) return fail(*list, std::string("\"") + key + "\" is a list of whole numbers");
        for (const JsonValue& entry : list->items) {
            if (!integer(entry, out.emplace_back(), -2147483648.0, 2147483647.0)) return false;
        }
        return true;
    }

    bool readButton(const JsonValue& value, const JsonValue& name, Item& item) {
        if (!keys(value, {"uid", "button", "field", "box", "states", "active", "events", "items"}, true))
            return false;
        if (!name.isString()) return fail(name, "\"button\" is the button's name");
        // Filled in place inside the item. The states' items are read into the button and kept
        // apart from item.children, which the closing readItems fills from the button's own
        // "items".
        Button& button = item.button;
        button.name = name.string;
        // "pushButton" is accepted but sets nothing, as it leaves the field kind at its default.
        if (const JsonValue* field = value.find("field")) {
            if (field->isString() && field->string == "checkBox")
                button.field = FieldKind::CheckBox;
            else if (!field->isString() || field->string != "pushButton")
                return fail(*field, "\"field\" is \"pushButton\" or \"checkBox\"");
        }
        const JsonValue* box = value.find("box");
        if (!box) return fail(value, "a button needs its \"box\"");
        if (!rect(*box, item.box)) return false;
        // A button without "states" has an up state that exists, is enabled and holds no items.
        button.states[0] = {true, true, {}};
        if (const JsonValue* states = value.find("states")) {
            if (!states->isArray() || states->items.empty() || states->items.size() > 3)
                return fail(*states, "\"states\" lists the up, over and down states");
            // A given list replaces that default altogether. Its entries are the up, over and down
            // states by position, so a list of two leaves the down state absent, and a down state
            // cannot be given without the other two.
            for (std::size_t i = 0; i < 3; ++i) button.states[i] = {};
            for (std::size_t i = 0; i < states->items.size(); ++i) {
                const JsonValue& state = states->items[i];
                if (!state.isObject()) return fail(state, "a state is a JSON object");
                // Being listed is enough to exist, so an empty object is an enabled state without
                // items. "enabled": false turns it off without removing it.
                button.states[i].exists = true;
                button.states[i].enabled = true;
                if (!keys(state, {"enabled", "items"}) ||
                    !optionalBool(state, "enabled", button.states[i].enabled) ||
                    !readItems(state, button.states[i].items))
                    return false;
            }
        }
        if (!optionalInteger(value, "active", button.active, 0, 2)) return false;
        // State 0 exists on either way above, so this can only fail for 1 or 2: with a single
        // state listed, "active": 1 is refused.
        if (!button.states[button.active].exists)
            return fail(*value.find("active"), "the active state does not exist");
        if (const JsonValue* events = value.find("events")) {
            if (!events->isObject()) return fail(*events, "\"events\" maps events to action lists");
            for (const auto& [eventName, actions] : events->members) {
                // 0 marks "no match", which is why it may not occur in kEvents.
                std::uint32_t eventClass = 0;
                for (const auto& event : kEvents) {
                    if (eventName == event.name) eventClass = event.eventClass;
                }
                if (!eventClass) return fail(actions, "unknown event \"" + eventName + "\"");
                if (!actions.isArray()) return fail(actions, "an event holds a list of actions");
                // The brackets make the entry even when the list of actions is empty, so an event
                // with no actions is still present in the button.
                auto& list = button.events[eventClass];
                for (const JsonValue& action : actions.items) {
                    if (!readAction(action, list.emplace_back())) return false;
                }
            }
        }
        return readItems(value, item.children);
    }

    // The accepted keys are the same for all action kinds and are not matched against the kind: a
    // "first" action with a "url" is read and keeps it. Code that uses an action picks the fields
    // by its kind.
    bool readAction(const JsonValue& value, ButtonAction& action) {
        if (!value.isObject()) return fail(value, "an action is a JSON object");
        if (!keys(value, {"kind", "enabled", "url", "page", "documentPath", "destination", "fields", "sound",
                          "play", "volume", "synchronous", "zoom", "view", "anchor", "pageNumber", "movie"}))
            return false;
        const JsonValue* kind = value.find("kind");
        if (!kind) return fail(value, "an action needs its \"kind\"");
        // The test of isString() is needed before the comparison, so that a number or an object
        // given as the kind ends as unknown.
        for (const auto& known : kActions) {
            if (kind->isString() && kind->string == known.name) action.kind = known.kind;
        }
        if (!action.kind) return fail(*kind, "unknown action kind");
        if (!optionalBool(value, "enabled", action.enabled) || !optionalString(value, "url", action.url) ||
            !optionalString(value, "documentPath", action.documentPath) ||
            !optionalString(value, "destination", action.destination) ||
            !optionalBool(value, "synchronous", action.synchronous) ||
            !optionalInteger(value, "play", action.playOption, 0, 3) ||
            !optionalInteger(value, "zoom", action.zoom, -2147483648.0, 2147483647.0) ||
            !optionalInteger(value, "view", action.viewSetting, -2147483648.0, 2147483647.0) ||
            !optionalInteger(value, "pageNumber", action.pageNumber, -2147483648.0, 2147483647.0))
            return false;
        // Another document's UID: nothing here to check it against.
        if (const JsonValue* anchor = value.find("anchor"); anchor && !reference(*anchor, action.anchor))
            return false;
        if (const JsonValue* volume = value.find("volume")) {
            // Both ends belong to the range, so 0 and 1 pass. The comparison is negated to refuse
            // a NaN as well.
            if (!volume->isNumber() || !(volume->number >= 0 && volume->number <= 1))
                return fail(*volume, "a volume is a number from 0 to 1");
            action.volume = volume->number;
        }
        // A sound the document does not hold names no sound, as a deleted one does.
        if (const JsonValue* sound = value.find("sound")) {
            if (!reference(*sound, action.sound)) return false;
        }
        if (const JsonValue* movie = value.find("movie"); movie && !reference(*movie, action.movie)) return false;
        if (const JsonValue* page = value.find("page")) {
            if (!reference(*page, action.page)) return false;
            // Unlike the sound and the movie, the page must exist in this document, so its use is
            // recorded and an unknown UID stops the reading later.
            pageUses_.push_back({page, action.page});
        }
        const JsonValue* fields = value.find("fields");
        if (!fields) return true;
        if (!fields->isArray()) return fail(*fields, "\"fields\" lists [name, state] pairs");
        for (const JsonValue& field : fields->items) {
            // Only the shape of the pair and the state from 0 to 2 are checked; the name is not
            // compared with the buttons of the document. Pairs keep their order, and the same name
            // may come more than once.
            if (!field.isArray() || field.items.size() != 2 || !field.items[0].isString())
                return fail(field, "a field is [name, state]");
            std::int32_t state = 0;
            if (!integer(field.items[1], state, 0, 2)) return false;
            action.fields.emplace_back(field.items[0].string, state);
        }
        return true;
    }

    bool readStory(const JsonValue& value, Story& story) {
        if (!keys(value, {"uid", "paragraphs", "runs", "vertical"})) return false;
        story.at = value.at;
        if (!newUID(value, story.uid) || !optionalBool(value, "vertical", story.vertical)) return false;
        const JsonValue* paragraphs = value.find("paragraphs");
        if (!paragraphs || !paragraphs->isArray() || paragraphs->items.empty())
            return fail(paragraphs ? *paragraphs : value, "a story holds a list of paragraphs");
        // Counts UTF-16 units, with one more for the end of each paragraph, the last included. The
        // paragraphs "ab" and "c" make 3 + 2 = 5. Runs, lines, anchors and hyperlink ranges are
        // all measured against this length.
        std::int32_t length = 0;
        for (const JsonValue& paragraph : paragraphs->items) {
            if (!paragraph.isString()) return fail(paragraph, "a paragraph is a text");
            // Each paragraph's end is counted as a character of its own, so a line end inside the
            // text would leave the number of paragraphs and the length at odds.
            for (const char c : paragraph.string) {
                if (c == '\r' || c == '\n') return fail(paragraph, "a paragraph holds no line ends");
            }
            story.paragraphs.push_back(paragraph.string);
            length += utf16Length(paragraph.string) + 1;
        }
        // Also serves as the list of known stories: checkReferences takes a UID that is missing
        // here for a story that does not exist.
        storyLengths_[story.uid] = length;
        const JsonValue* runs = value.find("runs");
        if (!runs) {
            // Without runs, one run covers the whole story at size 12, with no font or fill named.
            story.runs.push_back({length, {}, 12, {}});
            return true;
        }
        if (!runs->isArray()) return fail(*runs, "\"runs\" is a list");
        std::int32_t covered = 0;
        for (const JsonValue& runValue : runs->items) {
            if (!runValue.isObject()) return fail(runValue, "a run is a JSON object");
            if (!keys(runValue, {"length", "font", "size", "fill"})) return false;
            TextRun& run = story.runs.emplace_back();
            const JsonValue* runLength = runValue.find("length");
            if (!runLength) return fail(runValue, "a run needs its \"length\"");
            // A run has at least one character, so each one moves `covered` forward.
            if (!integer(*runLength, run.length, 1, 0x7FFFFFFF)) return false;
            if (const JsonValue* font = runValue.find("font");
                font && !named(*font, resources_->fonts, "font", run.font))
                return false;
            if (const JsonValue* size = runValue.find("size"); size && !number(*size, run.size)) return false;
            if (const JsonValue* fill = runValue.find("fill");
                fill && !named(*fill, resources_->paints, "paint", run.fill))
                return false;
            // Compares with what is left instead of adding first, because covered + run.length
            // could overflow an int32. In a story of 5, a run of 3 leaves 2, so a second run of 3
            // is refused.
            if (run.length > length - covered) return fail(runValue, "the runs are longer than the story");
            covered += run.length;
        }
        // The runs must reach the very end, paragraph ends included: for "ab" and "c" they add up
        // to 5, not 3. An empty list fails here too, since a story has a length of at least 1.
        if (covered != length)
            return fail(*runs, "the runs cover " + std::to_string(covered) + " of the story's " +
                                   std::to_string(length) + " characters");
        return true;
    }

    bool readSound(const JsonValue& value, Sound& sound) {
        return keys(value, {"uid", "name"}) && newUID(value, sound.uid) && optionalString(value, "name", sound.name);
    }

    // Reads the managed stories, then looks for doubles. That takes a second pass over the
    // finished list, and the faults are reported at the "workflow" object as a whole. Without the
    // key the Workflow keeps its defaults.
    bool readWorkflow(const JsonValue& root, Workflow& workflow) {
        const JsonValue* value = root.find("workflow");
        if (!value) return true;
        if (!value->isObject()) return fail(*value, "\"workflow\" is a JSON object");
        if (!keys(*value, {"busy", "stories"}) || !optionalBool(*value, "busy", workflow.busy) ||
            !readList(*value, "stories", workflow.stories, &Reader::readManagedStory))
            return false;
        std::set<std::uint32_t> stories;
        std::set<std::string> files;
        for (const ManagedStory& managed : workflow.stories) {
            if (!stories.insert(managed.story).second)
                return fail(*value, "story " + std::to_string(managed.story) + " is managed twice");
            // Names are compared in lower case, because on a file system that ignores case "A.txt"
            // and "a.txt" are one file and two stories would share it. managed.file keeps its
            // spelling. The cast is needed because tolower is undefined for a negative char.
            std::string folded = managed.file;
            for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (!files.insert(folded).second)
                return fail(*value, "story file \"" + managed.file + "\" is named twice");
        }
        return true;
    }

    // A story file is named by itself: a name that would lead out of the
    // document's story folder (a folder, a drive, "..") is refused.
    bool readManagedStory(const JsonValue& value, ManagedStory& managed) {
        if (!keys(value, {"story", "file", "lock", "state", "outOfDate", "missing"})) return false;
        managed.at = value.at;
        const JsonValue* story = value.find("story");
        const JsonValue* file = value.find("file");
        if (!story) return fail(value, "a managed story needs its \"story\"");
        if (!file) return fail(value, "a managed story needs its \"file\"");
        if (!reference(*story, managed.story) || !optionalString(value, "file", managed.file)) return false;
        if (managed.file.empty() || managed.file == "." || managed.file == "..")
            return fail(*file, "a story file is a plain file name");
        // Backslash and colon are refused on each platform, not just where they separate folders
        // and drives, so a document reads the same everywhere. Dots inside a name are fine; only
        // "." and ".." as the whole name are excluded above.
        for (const char c : managed.file) {
            if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20)
                return fail(*file, "a story file is a plain file name, without folder, drive or control character");
        }
        // Lets checkReferences confirm that the story exists; the workflow entry itself adds no
        // story.
        storyUses_.push_back({story, managed.story});
        if (const JsonValue* lock = value.find("lock")) {
            if (!lock->isObject()) return fail(*lock, "a lock is a JSON object");
            if (!keys(*lock, {"user", "application", "document"}) || !optionalString(*lock, "user", managed.user) ||
                !optionalString(*lock, "application", managed.application) ||
                !optionalString(*lock, "document", managed.document))
                return false;
            // The presence of "lock" is what locks, so an empty object gives a locked story that
            // keeps the default user, application and document.
            managed.locked = true;
        }
        // A stated lock state implies a lock even without "lock", and hasState tells it from one
        // that was not given. The number may be any int32, so no value could serve as "not given".
        if (value.find("state")) {
            if (!optionalInteger(value, "state", managed.state, -2147483648.0, 2147483647.0)) return false;
            managed.hasState = managed.locked = true;
        }
        return optionalBool(value, "outOfDate", managed.outOfDate) && optionalBool(value, "missing", managed.missing);
    }

    bool readAnchor(const JsonValue& value, Anchor& anchor) {
        if (!keys(value, {"uid", "name", "story", "index", "bookmarkOnly"})) return false;
        anchor.at = value.at;
        const JsonValue* story = value.find("story");
        if (!story) return fail(value, "an anchor needs its \"story\"");
        if (!newUID(value, anchor.uid) || !optionalString(value, "name", anchor.name) ||
            !reference(*story, anchor.story) || !optionalInteger(value, "index", anchor.index, 0, 0x7FFFFFFF) ||
            !optionalBool(value, "bookmarkOnly", anchor.bookmarkOnly))
            return false;
        // The index is checked later against the story's length and may equal it, which is the
        // place after the last character.
        textUses_.push_back({story, anchor.story, anchor.index});
        return true;
    }

    bool readBookmark(const JsonValue& value, Bookmark& bookmark) {
        if (!keys(value, {"uid", "name", "anchor"})) return false;
        bookmark.at = value.at;
        const JsonValue* anchor = value.find("anchor");
        if (!anchor) return fail(value, "a bookmark needs its \"anchor\"");
        if (!newUID(value, bookmark.uid) || !optionalString(value, "name", bookmark.name) ||
            !reference(*anchor, bookmark.anchor))
            return false;
        // The anchor may fail to exist, so it is noted for checkReferences. The sets keep the
        // kinds apart: the UID of a story or page is refused here.
        anchorUses_.push_back({anchor, bookmark.anchor});
        return true;
    }

    bool readHyperlink(const JsonValue& value, Hyperlink& link) {
        if (!keys(value, {"uid", "source", "url", "page", "anchor", "visible", "borderWidth", "borderColor",
                          "highlight"}))
            return false;
        link.at = value.at;
        if (!newUID(value, link.uid)) return false;
        const JsonValue* source = value.find("source");
        if (!source || !source->isObject())
            return fail(source ? *source : value, "a hyperlink needs its \"source\"");
        // The allowed keys are checked inside each branch, so a source with both "item" and
        // "story" is refused by the first one, as is an item source with a "start".
        if (const JsonValue* item = source->find("item")) {
            if (!keys(*source, {"item"}) || !reference(*item, link.sourceItem)) return false;
            itemUses_.push_back({item, link.sourceItem});
        } else if (const JsonValue* story = source->find("story")) {
            if (!keys(*source, {"story", "start", "end"}) || !reference(*story, link.sourceStory) ||
                !optionalInteger(*source, "start", link.sourceStart, 0, 0x7FFFFFFF) ||
                !optionalInteger(*source, "end", link.sourceEnd, 0, 0x7FFFFFFF))
                return false;
            // Equal ends are allowed and give an empty range. Both values may also have come from
            // the defaults when the keys are missing.
            if (link.sourceEnd < link.sourceStart)
                return fail(*source, "a text source ends before it starts");
            // Recording the end is enough: the start is not beyond it, so if the end lies within
            // the story the start does too.
            textUses_.push_back({story, link.sourceStory, link.sourceEnd});
        } else {
            return fail(*source, "a source is an \"item\" or a \"story\" range");
        }
        // Each destination present is counted instead of using the first, so that none and several
        // can both be refused: a link with "url" and "page" counts 2 and fails.
        int destinations = 0;
        if (const JsonValue* url = value.find("url")) {
            ++destinations;
            link.destination = HyperlinkDestinationKind::Url;
            if (!optionalString(value, "url", link.url)) return false;
            (void)url;
        }
        if (const JsonValue* page = value.find("page")) {
            ++destinations;
            link.destination = HyperlinkDestinationKind::Page;
            if (!reference(*page, link.page)) return false;
            pageUses_.push_back({page, link.page});
        }
        if (const JsonValue* anchor = value.find("anchor")) {
            ++destinations;
            link.destination = HyperlinkDestinationKind::Anchor;
            if (!anchor->isObject() || !keys(*anchor, {"story", "index"}))
                return fail(*anchor, "an anchor is {\"story\", \"index\"}");
            const JsonValue* story = anchor->find("story");
            if (!story) return fail(*anchor, "an anchor needs its \"story\"");
            if (!reference(*story, link.anchorStory) ||
                !optionalInteger(*anchor, "index", link.anchorIndex, 0, 0x7FFFFFFF))
                return false;
            // Noted with its index like a text source, so the place must lie within the story or
            // at its end.
            textUses_.push_back({story, link.anchorStory, link.anchorIndex});
        }
        if (destinations != 1)
            return fail(value, "a hyperlink has one destination: \"url\", \"page\" or \"anchor\"");
        // 0 is "none", the highlight of a link that does not name one.
        std::int32_t highlight = 0;
        if (const JsonValue* h = value.find("highlight")) {
            if (!oneOf(*h, {kHighlights[0], kHighlights[1], kHighlights[2], kHighlights[3]}, highlight))
                return false;
        }
        link.highlight = static_cast<Highlight>(highlight);
        if (!optionalBool(value, "visible", link.visible) ||
            !optionalInteger(value, "borderWidth", link.borderWidth, 0, 100))
            return false;
        if (const JsonValue* color = value.find("borderColor"); color && !rgb(*color, link.borderColor))
            return false;
        return true;
    }

    // [red, green, blue], 0 to 255 each, as 0xRRGGBB.
    bool rgb(const JsonValue& color, std::uint32_t& out) {
        if (!color.isArray() || color.items.size() != 3) return fail(color, "a colour is [red, green, blue]");
        // Cleared first, because the loop shifts the old value up. For [255, 128, 0] it goes 0xFF,
        // 0xFF80, 0xFF8000.
        out = 0;
        for (const JsonValue& part : color.items) {
            std::int32_t channel = 0;
            if (!integer(part, channel, 0, 255)) return false;
            out = (out << 8) | static_cast<std::uint32_t>(channel);
        }
        return true;
    }

    // Groups the pages into spreads and puts them in spread order. Given spreads must take in each
    // page exactly once; the two checks below, for a page placed twice and for a page left out,
    // secure that together.
    bool readSpreads(const JsonValue& root, Document& out) {
        const JsonValue* spreads = root.find("spreads");
        if (!spreads) {
            // Without the key each page becomes a spread by itself, in the order of the pages.
            // These spreads carry UID 0, which newUID does not give out, so they cannot clash with
            // a UID of the document.
            for (const Page& page : out.pages) out.spreads.push_back({0, {page.uid}});
            return true;
        }
        if (!spreads->isArray()) return fail(*spreads, "\"spreads\" is a list");
        std::set<std::uint32_t> placed;
        for (const JsonValue& value : spreads->items) {
            // keys() has noted its own fault by the time it answers false, while for a value that
            // is no object nothing has been noted yet, hence the two ways out.
            if (!value.isObject() || !keys(value, {"uid", "pages"}))
                return !value.isObject() ? fail(value, "a spread is a JSON object") : false;
            Spread& spread = out.spreads.emplace_back();
            if (!newUID(value, spread.uid)) return false;
            const JsonValue* pages = value.find("pages");
            if (!pages || !pages->isArray() || pages->items.empty())
                return fail(pages ? *pages : value, "a spread lists its pages");
            for (const JsonValue& page : pages->items) {
                std::uint32_t uid = 0;
                std::int32_t number = 0;
                if (!integer(page, number, 1, 0x7FFFFFFF)) return false;
                uid = static_cast<std::uint32_t>(number);
                // Looked up at once instead of through pageUses_, as the pages have all been read
                // by now.
                if (!pageUIDs_.count(uid)) return fail(page, "no page has UID " + std::to_string(uid));
                if (!placed.insert(uid).second)
                    return fail(page, "page " + std::to_string(uid) + " is in two spreads");
                spread.pages.push_back(uid);
            }
        }
        // Needs the spreads complete. It also refuses "spreads": [] in a document that has pages.
        for (const Page& page : out.pages) {
            if (!placed.count(page.uid))
                return fail(*spreads, "page " + std::to_string(page.uid) + " is in no spread");
        }
        // Pages keep spread order.
        std::vector<Page> ordered;
        // As each page is in exactly one spread, the new list has the same pages as the old one.
        // Pages 10, 11 and 12 with the spreads [12] and [10, 11] come out as 12, 10, 11.
        for (const Spread& spread : out.spreads) {
            for (const std::uint32_t uid : spread.pages) {
                for (const Page& page : out.pages) {
                    if (page.uid == uid) ordered.push_back(page);
                }
            }
        }
        out.pages = std::move(ordered);
        return true;
    }

    // Settles what the readers could only note, and joins frames to their stories. It runs last,
    // when the sets are complete. The kinds are gone through one after another, so of several bad
    // references the one reported need not be the first in the text.
    bool checkReferences(Document& out) {
        for (const auto& [at, uid] : layerUses_) {
            if (!layerUIDs_.count(uid)) return fail(*at, "no layer has UID " + std::to_string(uid));
        }
        for (const auto& [at, uid] : anchorUses_) {
            if (!anchorUIDs_.count(uid)) return fail(*at, "no anchor has UID " + std::to_string(uid));
        }
        for (const auto& [at, uid] : pageUses_) {
            if (!pageUIDs_.count(uid)) return fail(*at, "no page has UID " + std::to_string(uid));
        }
        for (const auto& [at, uid] : itemUses_) {
            if (!itemUIDs_.count(uid)) return fail(*at, "no item has UID " + std::to_string(uid));
        }
        for (const auto& [at, uid] : storyUses_) {
            if (!storyLengths_.count(uid)) return fail(*at, "no story has UID " + std::to_string(uid));
        }
        for (const auto& use : textUses_) {
            const auto length = storyLengths_.find(use.story);
            if (length == storyLengths_.end())
                return fail(*use.at, "no story has UID " + std::to_string(use.story));
            // An index equal to the length passes, since anchors and range ends are places between
            // characters: in a story of 5, the places 0 to 5 are valid.
            if (use.index > length->second)
                return fail(*use.at,
                            "the story holds only " + std::to_string(length->second) + " characters");
        }
        // A story's frames in document order; their lines follow one another through the story.
        std::map<std::uint32_t, std::int32_t> used;
        // Frames come in the order readFrame met them, and story.frames takes over that order. The
        // stories of all frames went through storyUses_ above, so the lookups in storyLengths_
        // find an entry and do not add one.
        for (const FrameUse& frame : frames_) {
            for (Story& story : out.stories) {
                if (story.uid == frame.story) story.frames.push_back(frame.uid);
            }
            // A reference into the map, starting at 0 for a story's first frame, so the count
            // carries on from one frame to the next of the same story.
            std::int32_t& taken = used[frame.story];
            for (const std::int32_t line : frame.lines) {
                // Subtracts instead of adding, so large lines cannot overflow. For a story of 10,
                // a first frame with lines of 4 and 3 leaves 3: a next line of 3 fits, one of 4 is
                // refused. Characters left over at the end are no fault.
                if (line > storyLengths_[frame.story] - taken)
                    return fail(*frame.at, "the frames' lines hold more than their story");
                taken += line;
            }
        }
        return true;
    }

    // A place in a story's text to be checked once the story's length is known. `at` points to the
    // value that named the story, so a bad index is reported there too.
    struct TextUse {
        const JsonValue* at;
        std::uint32_t story;
        std::int32_t index;
    };

    DocumentError& error_;
    // Null until document() has read the tables; methods that look up names must not run earlier.
    const Resources* resources_ = nullptr;
    // How many "items" lists are open at the moment: 0 outside, 1 for the items of a page.
    int depth_ = 0;
    // uids_ holds the UIDs of all kinds and guards against doubles; the others hold those of one
    // kind, so that a reference to the wrong kind of object is caught as unknown.
    std::set<std::uint32_t> uids_, pageUIDs_, itemUIDs_, layerUIDs_, anchorUIDs_;
    std::set<std::string> pageNames_;
    std::map<std::uint32_t, std::int32_t> storyLengths_;
    // References waiting for checkReferences, each with the value it came from for the error's
    // position. The pointers go into the JSON tree, which readDocument keeps alive for longer than
    // the Reader.
    std::vector<std::pair<const JsonValue*, std::uint32_t>> pageUses_, itemUses_, storyUses_, layerUses_,
        anchorUses_;
    std::vector<TextUse> textUses_;
    // A text frame waiting to be joined to its story, with its own UID and a copy of its line
    // lengths.
    struct FrameUse {
        const JsonValue* at;
        std::uint32_t uid, story;
        std::vector<std::int32_t> lines;
    };
    std::vector<FrameUse> frames_;
};

}  // namespace

// Both results are reset first, so nothing of an earlier call remains: after a failure the
// document is empty, and after a success the error holds the file name and no message. `fileName`
// is used for messages alone; no file is opened here.
bool readDocument(const std::string& text, const std::string& fileName, Document& document,
                  DocumentError& error) {
    document = Document{};
    error = DocumentError{fileName, {}, {}};
    JsonValue root;
    JsonError jsonError;
    if (!parseJson(text, root, jsonError)) {
        error.at = jsonError.at;
        error.message = jsonError.message;
        return false;
    }
    // Filled apart from the caller's document, so a fault halfway does not leave a partly read one
    // there.
    Document read;
    Reader reader(error);
    if (!reader.document(root, read)) return false;
    // The Reader's pointer into `read` goes stale with this move; nothing may be asked of the
    // Reader afterwards.
    document = std::move(read);
    return true;
}

bool readDocumentFile(const std::filesystem::path& file, Document& document, DocumentError& error) {
    // Binary mode hands the bytes over as they are; text mode would change line ends on Windows.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        document = Document{};
        // No position applies to a file that cannot be opened, so it keeps its default. As in the
        // other errors, the name is given without its folder.
        error = DocumentError{file.filename().string(), {}, "cannot be read"};
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!readDocument(text.str(), file.filename().string(), document, error)) return false;
    // Set after readDocument, which resets the document and knows nothing of the folder. The path
    // is made absolute so that it still holds if the working directory changes later.
    document.folder = std::filesystem::absolute(file).parent_path();
    return true;
}

}  // namespace hostdoc
