/*
 * Draws a page, or a single item, of a parsed document through a host's drawing port, whose
 * procedures are looked up by name at run time. DrawPage and DrawItem each build a Painter for one
 * call; it saves the port's state, applies an item's matrix, masks and clip, draws by kind,
 * recurses into children and restores the state. Paints, images and port procedures are cached by
 * name for the Painter's life, and its destructor gives back the paints and images. An error the
 * port reports comes back as the return value, while a missing procedure or an unusable resource
 * throws. If the options hold a log, the drawing calls are also written there as text.
 */
#include "hostdoc/PagePainter.h"

#include "hostdoc/FontBook.h"
#include "hostdoc/FrameLayout.h"
#include "hostdoc/Geometry.h"
#include "hostdoc/GlyphRun.h"
#include "kiv/inspect/CallLogText.h"
#include "kiv/inspect/kivhost.h"
#include "kiv/kiv_base.h"
#include "kiv/kiv_fz.h"
#include "kiv/kiv_rov.h"
#include "kiv/kiv_zud.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>

namespace hostdoc {
namespace {

using kivhost_log::matrixText;
using kivhost_log::number;

// The document keeps doubles and the port takes floats. The log is written from the narrowed
// values too, so it shows what the port was given.
KIVMatrix kivMatrix(const Matrix& m) {
    return {float(m.a), float(m.b), float(m.c), float(m.d), float(m.tx), float(m.ty)};
}

// The drawing protocol's rows, from its list.
struct PortRows {
    // The macro supplies both the slot names and the kRows table that row() indexes, so a slot and
    // the names it is looked up by cannot drift apart.
    KIV_PROC_LIST_MEMBERS(KIV_ROV_PORT_PROCS)
};

// The painter's own binding: the rows it needs, each found once per page.
class Painter {
public:
    Painter(KIVAcquireProc acquire, KIVContainer port, const Document& document,
            const PainterOptions& options)
        : acquire_(acquire), port_(port), document_(document), options_(options), fonts_(acquire, document) {
        // These are found up front because later helpers rest on them: heldAtom needs both atom
        // procedures, row() needs getMethod_, and the destructor needs release_. If one is missing
        // the constructor throws, at a point where neither the paint map nor the image map holds
        // anything to give back.
        atom_ = base<KIVNewStringAtomProc>("KIVStringInterface", "NewStringAtom", "KIVNewStringAtomProc");
        deleteAtom_ = base<KIVDeleteStringAtomProc>("KIVStringInterface", "DeleteStringAtom",
                                                    "KIVDeleteStringAtomProc");
        getMethod_ = base<KIVGetMethodV3Proc>("KIVContainerInterface", "GetMethod", "KIVGetMethodV3Proc");
        release_ =
            base<KIVReleaseContainerProc>("KIVContainerInterface", "Release", "KIVReleaseContainerProc");
        containerAddRef =
            base<KIVAddRefContainerV2Proc>("KIVContainerInterface", "AddRef", "KIVAddRefContainerV2Proc");
        containerRelease = release_;
    }
    ~Painter() {
        // A map entry owns one reference however many items used the paint or image, so one
        // release for each entry is enough.
        for (auto& [name, paint] : paints_) release_(paint.container);
        for (auto& [name, image] : images_) release_(image.container);
    }

    KIVErr page(const Page& page) { return items(page.items); }

    // The outer save and restore keep the initial matrix from leaking into the port's state after
    // the call. The result is null when the span is empty or the port reported nothing, and
    // otherwise the error found after the first failing item, with the items behind it left
    // undrawn.
    KIVErr items(std::span<const Item> items) {
        row<PortRows::GSave>()(port_);
        log("GSave");
        concat(kivMatrix(options_.initial));
        KIVErr error = nullptr;
        for (const Item& item : items) {
            drawItem(item);
            // Asked only after a whole top-level item. An error raised by a nested child does not
            // stop its siblings; it shows up here once the outermost item is finished. It is read
            // before the GRestore below, so the restore cannot disturb the answer.
            error = row<PortRows::GetKIVError>()(port_);
            if (error) break;
        }
        row<PortRows::GRestore>()(port_);
        log("GRestore");
        return error;
    }

private:
    struct Paint {
        KIVContainer container = nullptr;
        std::string description;
        // Patterns are set with their own matrix.
        KIVMatrix own{1, 0, 0, 1, 0, 0};
        // While false, setColor passes a null matrix. pattern() sets it even when the document
        // gives no matrix, and the identity above is then passed explicitly.
        bool hasOwn = false;
    };
    // The width and height are in pixels and onto() divides by them, so they must be set before
    // the image is laid on a box.
    struct PlacedImage {
        KIVContainer container = nullptr;
        std::string description;
        int width = 0, height = 0;
    };

    // References the painter holds while it asks the host for more: when a
    // later call fails, the painter gives up by throwing, and each goes back
    // on the way out.
    using HeldAtom = std::unique_ptr<KIVAtomRecord, KIVDeleteStringAtomProc>;
    using HeldContainer = std::unique_ptr<KIVContainerRecord, KIVReleaseContainerProc>;
    using HeldBuffer = std::unique_ptr<KIVSharedBuffRecord, KIVSharedBuffReleaseProc>;

    // The atom is deleted when the returned handle goes out of scope, so the handle must live as
    // long as the call that uses its get().
    HeldAtom heldAtom(const char* text) { return HeldAtom(atom_(text), deleteAtom_); }
    // Takes over a reference the caller already has and adds none. Null gives an empty handle that
    // releases nothing, which beginGroup uses for a group without a dictionary.
    HeldContainer held(KIVContainer container) { return HeldContainer(container, release_); }

    template <typename Procedure>
    Procedure base(const char* interfaceName, const char* shortName, const char* fullName) {
        // The cast is unchecked, so the template argument must be the type that fullName names;
        // the compiler cannot notice a mismatch. Nothing is cached here, unlike in row(), and a
        // repeated call asks the host again.
        auto procedure = reinterpret_cast<Procedure>(acquire_(interfaceName, shortName, fullName));
        if (procedure == nullptr) throw std::runtime_error(std::string("the host offers no ") + fullName);
        return procedure;
    }

    // The port's row, found newest interface first, once a page; its names
    // and type are the list's.
    template <PortRows::Slot Slot>
    kiv::ProcAt<PortRows, Slot> row() {
        using Procedure = kiv::ProcAt<PortRows, Slot>;
        const kiv::ProcNames& names = PortRows::kRows[Slot];
        // A reference into the map, so getMethod_ writes its answer straight into the cache. A
        // slot that is still null is looked up again on the next call.
        void*& found = rows_[names.fullName];
        if (found) return reinterpret_cast<Procedure>(found);
        const HeldAtom shortAtom = heldAtom(names.shortName), fullAtom = heldAtom(names.fullName);
        const KIVErr error = getMethod_(&found, port_, shortAtom.get(), fullAtom.get(), 0);
        // The error goes back before the check below throws. Its release is found through base()
        // and not through row(), so a failed lookup here cannot start another one.
        owned(error);
        if (error || found == nullptr)
            throw std::runtime_error(std::string("the port has no ") + names.fullName);
        return reinterpret_cast<Procedure>(found);
    }

    // The port keeps the error a row answers and is asked for it after each
    // item; the answer's own reference is the painter's to give back.
    void owned(KIVErr error) {
        // Null needs no work, and the release procedure is looked up only when there is an error.
        // Nothing is thrown, so drawing carries on until items() asks the port.
        if (error) base<KIVErrorReleaseProc>("KIVErrorInterface", "Release", "KIVErrorReleaseProc")(error);
    }

    void log(const std::string& line) {
        // The drawing methods log after they call the port, so if a lookup throws, the log ends
        // with the last call that was made.
        if (options_.log) options_.log->push_back(line);
    }

    void concat(const KIVMatrix& m) {
        row<PortRows::Concat>()(port_, &m);
        log("Concat " + matrixText(m));
    }

    // Draws one item and what is nested in it, leaving the port's state as it was found. The
    // matrix goes first, so that the hooks, mask, clip and contents all work in the item's own
    // coordinates. What is opened is closed in reverse: mask, blend group, then saved state.
    // Recursion follows the nesting of the document.
    void drawItem(const Item& item) {
        row<PortRows::GSave>()(port_);
        log("GSave");
        if (!(item.matrix == Matrix{})) concat(kivMatrix(item.matrix));
        if (options_.hooks) options_.hooks->beginItem(item);
        // No later call sets the alpha back; the GRestore at the end of the item does that. A
        // fully opaque item adds no call and no log line.
        if (item.alpha != 1) {
            row<PortRows::SetAlpha>()(port_, float(item.alpha), 0);
            log("SetAlpha " + number(float(item.alpha)) + " 0");
        }
        // A blend of 0 means no group. The group opens before the mask and clip, so it encloses
        // all the item paints, and it is closed by the same test further down.
        if (item.blend) beginGroup("BlendMode", {{"mode", item.blend}});
        if (!item.softMask.empty()) setSoftMask(item);
        if (!item.clip.empty()) clip(item);
        // A kind that none of these branches names paints nothing, but still gets its save,
        // matrix, hooks and restore.
        if (item.kind == ItemKind::Group) {
            beginGroup(item.groupName, item.groupDictionary);
            for (const Item& child : item.children) drawItem(child);
            endGroup(item.groupName);
        } else if (item.kind == ItemKind::Shading) {
            shading(item);
        } else if (item.kind == ItemKind::GraphicFrame) {
            if (!item.image.empty()) placeImage(item);
            // What is pasted into a frame is cropped to the frame.
            if (!item.children.empty()) {
                // This clip is not undone after the children; it lasts until the item's own
                // GRestore. The frame's image is placed before it and fills the box exactly, so it
                // needs no crop.
                clipTo(rectangleOutline(item.box), false);
                for (const Item& child : item.children) drawItem(child);
            }
        } else if (item.kind == ItemKind::Rectangle || item.kind == ItemKind::Path) {
            paintShape(item);
        } else if (item.kind == ItemKind::Text) {
            text(item);
        } else if (item.kind == ItemKind::TextFrame) {
            frameText(item);
        } else if (item.kind == ItemKind::Button) {
            buttonState(item);
        }
        // The mask comes off before the blend group closes, matching the order in which the two
        // were set.
        if (!item.softMask.empty()) {
            row<PortRows::RemoveAlphaServer>()(port_);
            log("RemoveAlphaServer");
        }
        if (item.blend) endGroup("BlendMode");
        // The hook runs before the restore, so the item's matrix is still in force, as it was for
        // beginItem. The blend group is already closed here, just as it was not yet open there.
        if (options_.hooks) options_.hooks->endItem(item);
        row<PortRows::GRestore>()(port_);
        log("GRestore");
    }

    void clip(const Item& item) { clipTo(item.clip, item.clipEvenOdd); }

    // A state that does not exist draws nothing.
    void buttonState(const Item& button) {
        // A hook's choice overrides the document's active state. An answer outside 0 to 2, such as
        // -1, hides the button, and the range test has to come first because the value indexes the
        // states.
        const std::int32_t state = options_.hooks ? options_.hooks->buttonState(button) : button.button.active;
        if (state < 0 || state > 2 || !button.button.states[state].exists) return;
        for (const Item& child : button.button.states[state].items) drawItem(child);
    }

    // The item's text as one font-engine text in a list: shown filled, stroked
    // or both in the item's paint and line state, or made the clip its
    // children are drawn in. A text without glyphs draws nothing.
    void text(const Item& item) {
        const FontBook::Font& font = fonts_.named(item.font);
        GlyphRun run;
        std::string message;
        if (!layoutText(item, fonts_.shaper(font), run, message))
            throw std::runtime_error("text item " + std::to_string(item.uid) + ": " + message);
        if (run.glyphs.empty()) return;
        // The handle owns the new text from here on, so a port procedure that cannot be found
        // throws without losing the reference.
        HeldContainer shown = held(newText(item, font, run));
        // The number counts the texts one painter has made, lists and plain texts together, so the
        // same page gives the same numbers on each run. A text without glyphs has already returned
        // and uses up none.
        const std::string described = std::string(item.showNoList ? "text#" : "textList#") +
                                      std::to_string(++texts_) + "{" + font.description + " " +
                                      std::to_string(run.glyphs.size()) + " glyphs}";
        // The clip stays in force for the children and ends with the GRestore of the item that
        // called. The log line carries a literal 4 where the call passes kROVShowClip, so the two
        // have to be kept in step.
        if (item.render == TextRender::Clip) {
            if (item.showNoList)
                owned(row<PortRows::TextClipNoList>()(port_, shown.get(), kROVShowClip, nullptr));
            else
                owned(row<PortRows::TextClip>()(port_, shown.get(), kROVShowClip, nullptr));
            // Gives the reference back before the children are drawn, so nested clipping texts do
            // not each hold one all the way down the recursion.
            shown.reset();
            log((item.showNoList ? "TextClipNoList " : "TextClip ") + described + " 4 null");
            for (const Item& child : item.children) drawItem(child);
            return;
        }
        const bool strokes = item.render != TextRender::Fill;
        // One colour is set for a text: the stroke paint for a pure stroke, the fill paint
        // otherwise. An empty name is allowed here and gives the default black, whereas for a
        // shape it means no painting at all.
        setColor(item.render == TextRender::Stroke ? item.stroke : item.fill);
        if (strokes) lineState(item);
        const KIVInt32 flags = item.render == TextRender::Fill     ? kROVShowFill
                               : item.render == TextRender::Stroke ? kROVShowStroke
                                                                   : kROVShowFill | kROVShowStroke;
        if (item.showNoList)
            owned(row<PortRows::ShowNoList>()(port_, shown.get(), flags, nullptr));
        else
            owned(row<PortRows::Show>()(port_, shown.get(), flags, nullptr));
        log((item.showNoList ? "ShowNoList " : "Show ") + described + " " + std::to_string(flags) + " null");
    }

    // The characters of a story that a frame's lines hold, each stretch of one
    // run in one line shown as a text item of the run's font, size and paint
    // would be. A run in no font, or in one the host cannot make, shows
    // nothing: a story's fonts may be names only, which is all the model asks
    // of them. The hooks pick which characters are shown when, so that they
    // can announce the frame's lines, runs and spans around them.
    void frameText(const Item& frame) {
        const RunFontOf fontOf = [this](const TextRun& run) { return fonts_.runFont(run.font); };
        FrameLayout layout;
        std::string message;
        if (!layoutFrame(document_, frame, fontOf, layout, message))
            throw std::runtime_error("text frame " + std::to_string(frame.uid) + ": " + message);

        // Handed to the hook as the means of drawing. It refers to the frame and to a layout that
        // is local to this call, so a hook must not keep it after drawFrameText returns.
        class Shown final : public FrameText {
        public:
            Shown(Painter& painter, const Item& frame, const FrameLayout& layout)
                : painter_(painter), frame_(frame), layout_(layout) {}
            void draw(std::int32_t start, std::int32_t length) override {
                for (const FramePiece& piece : framePieces(layout_, start, length)) {
                    if (!painter_.fonts_.runFont(piece.run->font)) continue;
                    // A stand-alone text item is made for the piece, with Item's defaults for the
                    // fields not set here. It goes straight to text() and not to drawItem(), so it
                    // gets no save, matrix or item hooks of its own; the frame's are already in
                    // force. Carrying the frame's uid makes an error message name the frame.
                    Item shown;
                    shown.uid = frame_.uid;
                    shown.kind = ItemKind::Text;
                    shown.text = piece.text;
                    shown.font = piece.run->font;
                    shown.size = piece.run->size;
                    shown.fill = piece.run->fill;
                    shown.originX = piece.x;
                    shown.originY = piece.y;
                    shown.vertical = layout_.vertical;
                    painter_.text(shown);
                }
            }
            void drawAll() override {
                // Goes by the laid lines, so characters of the story that found no place in this
                // frame are not drawn.
                for (const LaidLine& line : layout_.lines) draw(line.start, line.length);
            }

        private:
            Painter& painter_;
            const Item& frame_;
            const FrameLayout& layout_;
        } shown(*this, frame, layout);
        // With hooks present nothing is drawn here unless the hook calls draw or drawAll itself.
        if (options_.hooks)
            options_.hooks->drawFrameText(frame, shown);
        else
            shown.drawAll();
    }

    // A shared buffer [new] holding the bytes.
    HeldBuffer buffer(const void* bytes, size_t size) {
        auto newBuffer = base<KIVSharedBuffNewBufferV2Proc>("KIVSharedBuffInterface", "NewBuffer",
                                                            "KIVSharedBuffNewBufferV2Proc");
        auto data = base<KIVSharedBuffGetBufferProc>("KIVSharedBuffInterface", "GetBuffer",
                                                     "KIVSharedBuffGetBufferProc");
        auto drop =
            base<KIVSharedBuffReleaseProc>("KIVSharedBuffInterface", "Release", "KIVSharedBuffReleaseProc");
        // The handle takes the host's own release procedure as its deleter, so the buffer goes
        // back even if a later step of newText throws.
        HeldBuffer made(newBuffer(KIVUInt32(size), nullptr, nullptr, 0), drop);
        if (made == nullptr) throw std::runtime_error("the host made no shared buffer");
        // An empty vector may hand over a null pointer, which memcpy must not be given even for
        // zero bytes. The host still gets a buffer of size 0.
        if (size) std::memcpy(data(made.get()), bytes, size);
        return made;
    }

    // A text [new] of the run in the Unicode encoding, its character matrix
    // [s 0 0 -s x y] at the item's origin; in a list of its own unless the item
    // is shown without one.
    KIVContainer newText(const Item& item, const FontBook::Font& font, const GlyphRun& run) {
        // The glyph records go to the host as raw bytes, so the layout of RunGlyph is the format
        // itself: 5 glyphs make a buffer of 60 bytes. Padding or a new field would shift the
        // records behind it, and this stops the build first.
        static_assert(sizeof(RunGlyph) == 12, "glyph records are 12 bytes");
        const HeldBuffer glyphs = buffer(run.glyphs.data(), run.glyphs.size() * sizeof(RunGlyph));
        const HeldBuffer utf16 = buffer(run.utf16.data(), run.utf16.size());
        const HeldBuffer boundaries =
            buffer(run.boundaries.data(), run.boundaries.size() * sizeof(std::int32_t));
        KIVContainer encoding = nullptr, text = nullptr, list = nullptr;
        base<FZEncodingNewFromPreDefEncodingProc>("FZEncodingInterface", "NewFromPreDefEncoding",
                                                  "FZEncodingNewFromPreDefEncodingProc")(&encoding,
                                                                                         kFZEncodingUnicode);
        const float s = float(item.size);
        // The negative fourth number turns glyphs upright where y grows downwards. At size 12 and
        // origin (10, 20) the matrix is [12 0 0 -12 10 20], so the glyph point (0.5, 0.5) lands at
        // (16, 14), above the baseline.
        const KIVMatrix charMatrix{s, 0, 0, -s, float(item.originX), float(item.originY)};
        const KIVErr made = base<FZNewTextProcV3>("FZNewTextInterface", "NewText", "FZNewTextProcV3")(
            font.font, &charMatrix, glyphs.get(), encoding, item.vertical ? 1 : 0, nullptr, 0, 0, 0, 0,
            item.bigEndian ? 1 : 2, utf16.get(), boundaries.get(), 0, &text);
        // Given back before the result is looked at, so the success and failure paths share one
        // release.
        if (encoding) release_(encoding);
        // The caller receives the text's own reference here. On the other path it receives the
        // list's, and the painter's reference to the text is released below.
        if (made == nullptr && text && item.showNoList) return text;
        if (made == nullptr && text)
            base<FZNewTextListProc>("FZNewTextListInterface", "NewTextList", "FZNewTextListProc")(text,
                                                                                                  &list);
        if (text) release_(text);
        // An error means no list was made, so the null check below turns it into an exception
        // after its reference has gone back.
        if (made) base<KIVErrorReleaseProc>("KIVErrorInterface", "Release", "KIVErrorReleaseProc")(made);
        if (list == nullptr)
            throw std::runtime_error("the host made no text of item " + std::to_string(item.uid));
        return list;
    }

    void clipTo(const std::vector<PathSegment>& outline, bool evenOdd) {
        // Drops any path left over, so that the clip is made of this outline alone. The NewPath at
        // the end does the same for whatever is drawn next, which would otherwise start with the
        // clip's outline still in the path.
        newPath();
        path(outline);
        if (evenOdd)
            owned(row<PortRows::EOClip>()(port_));
        else
            owned(row<PortRows::Clip>()(port_));
        log(evenOdd ? "EOClip" : "Clip");
        newPath();
    }

    // The shading paints the clip, which its area narrows.
    void shading(const Item& item) {
        clipTo(item.outline, false);
        const Paint& paint = paintNamed(item.shading);
        owned(row<PortRows::ShadingFill>()(port_, paint.container));
        log("ShadingFill " + paint.description);
    }

    void newPath() {
        row<PortRows::NewPath>()(port_);
        log("NewPath");
    }

    // Hands the group a new host dictionary of number entries.
    void beginGroup(const std::string& name, const std::map<std::string, double>& entries) {
        // Starts empty, and stays so for a group without entries, which is then begun with a null
        // dictionary and logged as null.
        HeldContainer dictionary = held(nullptr);
        std::string described;
        if (!entries.empty()) {
            dictionary = held(newDictionary(entries, described));
            described = "{" + described + "}";
        }
        const HeldAtom atom = heldAtom(name.c_str());
        owned(row<PortRows::BeginGroup>()(port_, atom.get(), dictionary.get()));
        log("BeginGroup \"" + name + "\" " + (dictionary ? described : "null"));
    }

    void endGroup(const std::string& name) {
        // A group is closed by name, with an atom made afresh, so callers must pass the name they
        // gave beginGroup and close inner groups first.
        const HeldAtom atom = heldAtom(name.c_str());
        owned(row<PortRows::EndGroup>()(port_, atom.get()));
        log("EndGroup \"" + name + "\"");
    }

    // The dictionary is given these as plain function pointers, which can carry no Painter, so
    // they go through the static procedures instead of release_.
    static void KIV_CALL addRefValue(void* value) { containerAddRef(static_cast<KIVContainer>(value)); }
    static void KIV_CALL releaseValue(void* value) { containerRelease(static_cast<KIVContainer>(value)); }

    // Returns a dictionary whose one reference belongs to the caller, and fills described with
    // "key: value" pairs for the log. The entries come from a std::map, so they are set and logged
    // in key order whatever order the document had.
    KIVContainer newDictionary(const std::map<std::string, double>& entries, std::string& described) {
        auto make =
            base<ROVNewDictionaryProc>("ROVNewDictionaryInterface", "NewDictionary", "ROVNewDictionaryProc");
        auto newNumber = base<POSNumberNewPOSNumberProc>("POSNumberInterface", "NewPOSNumber",
                                                         "POSNumberNewPOSNumberProc");
        KIVContainer made = nullptr;
        if (make(&made)) throw std::runtime_error("the host made no dictionary");
        // From here on a throw gives the dictionary back; only the release() at the end lets it
        // out of the handle.
        HeldContainer dictionary = held(made);
        void* set = nullptr;
        {
            const HeldAtom setShort = heldAtom("Set"), setFull = heldAtom("OXMDictionarySetProc");
            // This asks the dictionary and not the port, so the answer stays local and is kept out
            // of the rows_ cache. The inner block deletes both atoms before the entries are added.
            owned(getMethod_(&set, made, setShort.get(), setFull.get(), 0));
        }
        if (set == nullptr) throw std::runtime_error("the host's dictionary has no OXMDictionarySetProc");
        for (const auto& [key, value] : entries) {
            const HeldAtom keyAtom = heldAtom(key.c_str());
            if (keyAtom == nullptr) throw std::runtime_error("the host made no atom of entry " + key);
            // The number floats until the dictionary's reference owns it.
            const KIVContainer entry = newNumber(value);
            if (entry == nullptr) throw std::runtime_error("the host made no number of entry " + key);
            // The two callbacks tell the dictionary how to take and drop its reference to the
            // number; taking it is what claims a number that still floats.
            const KIVErr refused = reinterpret_cast<OXMDictionarySetProc>(set)(made, keyAtom.get(), entry,
                                                                               &addRefValue, &releaseValue);
            if (refused) {
                owned(refused);
                // A refused number has no owner yet. Adding a reference claims the floating one,
                // and the release then disposes of the number.
                containerAddRef(entry);
                release_(entry);
                throw std::runtime_error("the host's dictionary refused entry " + key);
            }
            described += (described.empty() ? "" : ", ") + key + ": " + number(float(value));
        }
        return dictionary.release();
    }

    // Fill, stroke, or both: the fill inside a saved state, so the stroke
    // finds the path the fill used up.
    void paintShape(const Item& item) {
        // An empty name means that half is not painted. With both empty the method returns before
        // any path is built, so the port sees nothing.
        const bool fills = !item.fill.empty(), strokes = !item.stroke.empty();
        if (!fills && !strokes) return;
        newPath();
        shapePath(item);
        if (fills && strokes) {
            row<PortRows::GSave>()(port_);
            log("GSave");
        }
        if (fills) fill(item);
        if (fills && strokes) {
            row<PortRows::GRestore>()(port_);
            log("GRestore");
        }
        if (strokes) stroke(item);
    }

    void shapePath(const Item& item) {
        // A rectangle is drawn from its box and its outline is ignored. The port takes edges and
        // not a size: a box from (10, 20) to (110, 70) is passed as 10 20 110 70.
        if (item.kind != ItemKind::Rectangle) return path(item.outline);
        const Rect& r = item.box;
        const float corners[] = {float(r.left), float(r.top), float(r.right), float(r.bottom)};
        row<PortRows::Rect>()(port_, corners[0], corners[1], corners[2], corners[3]);
        log("Rect " + number(corners[0]) + " " + number(corners[1]) + " " + number(corners[2]) + " " +
            number(corners[3]));
    }

    void setColor(const std::string& name) {
        const Paint& paint = paintNamed(name);
        row<PortRows::SetColorServer>()(port_, paint.container, paint.hasOwn ? &paint.own : nullptr, 0);
        log("SetColorServer " + paint.description + " " + (paint.hasOwn ? matrixText(paint.own) : "null") +
            " 0");
    }

    void fill(const Item& item) {
        setColor(item.fill);
        if (item.evenOdd)
            owned(row<PortRows::EOFill>()(port_));
        else
            owned(row<PortRows::Fill>()(port_));
        log(item.evenOdd ? "EOFill" : "Fill");
    }

    void stroke(const Item& item) {
        lineState(item);
        setColor(item.stroke);
        owned(row<PortRows::Stroke>()(port_));
        log("Stroke");
    }

    // Sets the whole line state each time, so a stroke does not pick up the width or dash of
    // something drawn earlier. Both stroked shapes and stroked texts come through here.
    void lineState(const Item& item) {
        row<PortRows::SetLineWidth>()(port_, float(item.strokeWidth));
        log("SetLineWidth " + number(float(item.strokeWidth)));
        row<PortRows::SetLineCap>()(port_, item.strokeCap);
        log("SetLineCap " + std::to_string(item.strokeCap));
        row<PortRows::SetLineJoin>()(port_, item.strokeJoin);
        log("SetLineJoin " + std::to_string(item.strokeJoin));
        row<PortRows::SetMiterLimit>()(port_, float(item.strokeMiter));
        log("SetMiterLimit " + number(float(item.strokeMiter)));
        std::vector<float> dash(item.strokeDash.begin(), item.strokeDash.end());
        std::string lengths;
        for (float length : dash) lengths += " " + number(length);
        // A solid line is a count of 0 with a null pointer, since the data() of an empty vector is
        // no pointer to rely on. The lengths are copied into floats first because the document
        // holds them in another type.
        row<PortRows::SetLineDash>()(port_, float(item.strokePhase), KIVInt32(dash.size()),
                                     dash.empty() ? nullptr : dash.data());
        log("SetLineDash " + number(float(item.strokePhase)) + " " + std::to_string(dash.size()) + lengths);
    }

    void path(const std::vector<PathSegment>& outline) {
        for (const PathSegment& segment : outline) {
            // MoveTo and LineTo use the first two numbers, CurveTo all six as three points ending
            // with the end point, and Close none.
            const double* p = segment.points;
            switch (segment.op) {
            case PathOp::MoveTo:
                row<PortRows::MoveTo>()(port_, float(p[0]), float(p[1]));
                log("MoveTo " + number(float(p[0])) + " " + number(float(p[1])));
                break;
            case PathOp::LineTo:
                row<PortRows::LineTo>()(port_, float(p[0]), float(p[1]));
                log("LineTo " + number(float(p[0])) + " " + number(float(p[1])));
                break;
            case PathOp::CurveTo: {
                std::string line = "CurveTo";
                for (int i = 0; i < 6; ++i) line += " " + number(float(p[i]));
                row<PortRows::CurveTo>()(port_, float(p[0]), float(p[1]), float(p[2]), float(p[3]),
                                         float(p[4]), float(p[5]));
                log(line);
                break;
            }
            case PathOp::Close:
                row<PortRows::ClosePath>()(port_);
                log("ClosePath");
                break;
            }
        }
    }

    // Pixel (x, y) of the image's top-left origin lands at box.left + x *
    // width / w, box.top + y * height / h.
    static KIVMatrix onto(const PlacedImage& image, const Rect& box) {
        // A 200 by 100 image on a box from (10, 20) to (110, 70) gives a scale of 0.5 both ways,
        // so pixel (100, 50) lands at (60, 45), the middle of the box. The division is done in
        // double before narrowing.
        return {float((box.right - box.left) / image.width),
                0,
                0,
                float((box.bottom - box.top) / image.height),
                float(box.left),
                float(box.top)};
    }

    // The frame's image fills its box; a mask or an alpha image lets the fill paint through.
    void placeImage(const Item& item) {
        const PlacedImage& image = imageNamed(item.image);
        const KIVMatrix m = onto(image, item.box);
        const KIVInt32 flags = item.imageAs == "mask" ? 1 : item.imageAs == "alpha" ? 16 : 0;
        if (flags) {
            // An image that is neither mask nor alpha brings its own colours and sets none. With
            // an empty fill name the paint is the default black.
            const Paint& paint = paintNamed(item.fill);
            row<PortRows::SetColorServer>()(port_, paint.container, nullptr, 0);
            log("SetColorServer " + paint.description + " null 0");
        }
        owned(row<PortRows::Image>()(port_, image.container, &m, flags));
        log("Image " + image.description + " " + matrixText(m) + " " + std::to_string(flags));
    }

    // The item paints through the soft mask's gray, the image laid over the item's box.
    void setSoftMask(const Item& item) {
        const PlacedImage& image = imageNamed(item.softMask);
        const KIVMatrix m = onto(image, item.box);
        // The matrix depends on the item's box, so this paint is made for the one item and not
        // cached; only the image under it is. The painter's reference goes back on return, and
        // drawItem takes the mask off the port later.
        const HeldContainer paint = held(KIVHost_NewSoftMaskPaint(image.container, &m));
        if (paint == nullptr)
            throw std::runtime_error("the host made no soft mask of image " + item.softMask);
        row<PortRows::SetAlphaServer>()(port_, paint.get(), nullptr, 0);
        log("SetAlphaServer softMask{" + image.description + " " + matrixText(m) + "} null 0");
    }

    struct ImagePixels {
        int width = 0, height = 0, channels = 0;
        std::vector<KIVUInt8> bytes;  // rows top first, unpadded
    };

    // An image's pixels as the document gives them: {"gray" | "rgb": [w, h],
    // "pixels": hex of the rows top first, 1 or 3 bytes a pixel, unpadded}, or
    // generated, {"generate": "checker", "size": [w, h], "bits": 8 | 24}: black
    // and white pixels in turn, black at the top left.
    static ImagePixels imagePixels(const std::string& name, const JsonValue& value) {
        if (value.members.empty()) throw std::runtime_error("the painter cannot make image " + name);
        // The first member of the object decides what kind of image it is, so the order in which
        // the document writes the members matters.
        const std::string& kind = value.members.front().first;
        const bool generated = kind == "generate";
        const JsonValue* size = generated ? value.find("size") : &value.members.front().second;
        const JsonValue* bits = value.find("bits");
        const JsonValue* pixels = value.find("pixels");
        ImagePixels image;
        // Channels stay 0 for whatever cannot be used: an unknown generator, absent or other bits,
        // absent pixels, an unknown kind. The single test that follows refuses them all.
        if (generated && value.members.front().second.string == "checker" && bits)
            image.channels = bits->number == 8 ? 1 : bits->number == 24 ? 3 : 0;
        else if (!generated && pixels && pixels->isString())
            image.channels = kind == "gray" ? 1 : kind == "rgb" ? 3 : 0;
        if (image.channels == 0 || !size || size->items.size() != 2)
            throw std::runtime_error("the painter cannot make image " + name);
        const double width = size->items[0].number, height = size->items[1].number;
        // Written as a negated range so that NaN fails too. The cap keeps the byte count at 4096 *
        // 4096 * 3 = 50331648 or less. A fraction passes and is cut off below, 2.7 becoming 2.
        if (!(width >= 1 && width <= 4096 && height >= 1 && height <= 4096))
            throw std::runtime_error("image " + name + " has no size the painter draws");
        image.width = int(width);
        image.height = int(height);
        const size_t count = size_t(image.width) * size_t(image.height) * size_t(image.channels);
        if (generated) {
            // Pixels whose x + y is even are black, so a 2 by 2 gray checker holds 0 255 255 0.
            // The same value is repeated for each channel.
            for (int y = 0; y < image.height; ++y)
                for (int x = 0; x < image.width; ++x)
                    image.bytes.insert(image.bytes.end(), size_t(image.channels), (x + y) % 2 ? 255 : 0);
            return image;
        }
        const std::string& hex = pixels->string;
        // Two digits make a byte: a 2 by 1 rgb image has 6 bytes and needs exactly 12 digits. The
        // exact length is also what keeps the loop below inside the string.
        if (hex.size() != 2 * count) throw std::runtime_error("image " + name + " does not hold its pixels");
        image.bytes.resize(count);
        for (size_t i = 0; i < count; ++i) {
            const char* digits = hex.data() + 2 * i;
            // Both digits must be consumed. For "4g" the conversion itself succeeds with 4 but
            // stops at the g, which only the end pointer shows.
            if (std::from_chars(digits, digits + 2, image.bytes[i], 16).ptr != digits + 2)
                throw std::runtime_error("image " + name + " has a pixel that is not hex");
        }
        return image;
    }

    // An image of a file {"file": name}, decoded by the host: the name is
    // relative to the document's folder unless it is absolute.
    const PlacedImage& fileImage(const std::string& name, const JsonValue& file) {
        if (!file.isString() || file.string.empty())
            throw std::runtime_error("the painter cannot make image " + name);
        // JSON strings are UTF-8, so the name is converted as such and not in the system's code
        // page.
        std::filesystem::path path = std::filesystem::u8path(file.string);
        if (path.is_relative() && !document_.folder.empty()) path = document_.folder / path;
        PlacedImage image;
        image.container = KIVHost_NewImageFromFile(path.wstring().c_str());
        if (image.container == nullptr)
            throw std::runtime_error("image " + name + " cannot be read from its file");
        // Cached before its size is known, so that the destructor still releases it if looking up
        // GetBounds throws. The size and description are then filled in on the kept entry, since
        // the local copy is no longer the one in use.
        PlacedImage& kept = images_.emplace(name, image).first->second;  // released with the page
        KIVInt32 bounds[4] = {};
        base<ROVImageGetBounds>("ROVImageInterface", "GetBounds", "ROVImageGetBounds")(kept.container,
                                                                                       bounds);
        kept.width = bounds[2] - bounds[0];
        kept.height = bounds[3] - bounds[1];
        // The entry is already in the map, so its size counts this image too and the first one is
        // number 1. Paints are numbered before they are stored, which is why they add 1.
        kept.description = "image#" + std::to_string(images_.size()) + "{file " + std::to_string(kept.width) +
                           "x" + std::to_string(kept.height) + "}";
        return kept;
    }

    // The document's image, made once a page.
    const PlacedImage& imageNamed(const std::string& name) {
        // Other code may hold the returned reference while more images are added, because entries
        // of a std::map do not move.
        if (auto found = images_.find(name); found != images_.end()) return found->second;
        // A name the document does not define throws here.
        const JsonValue& value = document_.resources.images.at(name);
        if (!value.members.empty() && value.members.front().first == "file")
            return fileImage(name, value.members.front().second);
        const ImagePixels pixels = imagePixels(name, value);
        const int channels = pixels.channels;
        const size_t rowBytes = size_t(pixels.width) * size_t(channels);
        PlacedImage image;
        image.width = pixels.width;
        image.height = pixels.height;
        auto newAlloc =
            base<ROVNewImageAllocProcV5>("ROVNewImageInterface", "NewAlloc", "ROVNewImageAllocProcV5");
        auto sharedBuffer =
            base<ROVImageGetSharedBuffer>("ROVImageInterface", "GetSharedBuffer", "ROVImageGetSharedBuffer");
        auto byteWidth =
            base<ROVImageGetByteWidth>("ROVImageInterface", "GetByteWidth", "ROVImageGetByteWidth");
        auto bufferData = base<KIVSharedBuffGetBufferProc>("KIVSharedBuffInterface", "GetBuffer",
                                                           "KIVSharedBuffGetBufferProc");
        auto bufferSize =
            base<KIVSharedBuffGetSizeProc>("KIVSharedBuffInterface", "GetSize", "KIVSharedBuffGetSizeProc");
        const KIVContainer space = baseColorSpace(channels == 1 ? kROVFamilyGray : kROVFamilyRGB, 0);
        if (space == nullptr) throw std::runtime_error("the host made no colour space for image " + name);
        const KIVInt32 bounds[4] = {0, 0, image.width, image.height};
        const KIVErr refused = newAlloc(&image.container, space, bounds, 8 * channels, 0, 0, 0, 0, 0, 0);
        // Given back straight after the call, before either failure can throw. The error itself is
        // released on the next line for the same reason.
        release_(space);
        owned(refused);
        if (refused || image.container == nullptr) throw std::runtime_error("the host made no image " + name);
        images_.emplace(name, image);  // released with the page even when filling it fails
        KIVSharedBuff buffer = nullptr;
        KIVInt32 stride = 0;
        sharedBuffer(image.container, &buffer);
        byteWidth(image.container, &stride);
        auto* out = buffer ? static_cast<KIVUInt8*>(bufferData(buffer)) : nullptr;
        // The last row needs no padding behind it. For a 3 by 2 rgb image with a stride of 12, a
        // row has 9 bytes and the buffer must hold 12 + 9 = 21. The null test comes first, so
        // bufferSize is not asked about a missing buffer.
        if (out == nullptr || size_t(stride) < rowBytes ||
            bufferSize(buffer) < size_t(stride) * size_t(image.height - 1) + rowBytes)
            throw std::runtime_error("image " + name + " has no room for its pixels");
        // Copied row by row because the source rows are packed and the host's may be padded: in
        // that example row 1 is read from byte 9 and written at byte 12.
        for (size_t y = 0; y < size_t(image.height); ++y)
            std::copy_n(pixels.bytes.begin() + y * rowBytes, rowBytes, out + y * size_t(stride));
        PlacedImage& kept = images_.at(name);
        kept.description = "image#" + std::to_string(images_.size()) + "{" +
                           (channels == 1 ? "gray " : "rgb ") + std::to_string(image.width) + "x" +
                           std::to_string(image.height) + "}";
        return kept;
    }

    // The document's paint, made once a page: constants in their colour
    // space, composites of other paints, bare paints of a type.
    const Paint& paintNamed(const std::string& name) {
        // Entries do not move inside a std::map, so a reference returned earlier stays good while
        // the recursion below adds more paints. The default text paint is stored under the empty
        // name and found here from its second use on.
        if (auto found = paints_.find(name); found != paints_.end()) return found->second;
        if (name.empty()) return defaultTextPaint();
        const JsonValue& value = document_.resources.paints.at(name);
        Paint paint;
        const std::string kind = value.members.empty() ? "" : value.members.front().first;
        const JsonValue& data = value.members.front().second;
        if (kind == "composite") {
            std::vector<KIVContainer> components;
            std::string described;
            for (const JsonValue& component : data.items) {
                // Components are made and cached as paints of their own, and the vector only
                // borrows their containers. They also take their numbers first: if the first paint
                // of a page is a composite of two others, it becomes paint#3.
                const Paint& made = paintNamed(component.string);
                components.push_back(made.container);
                described += (described.empty() ? "" : ", ") + made.description;
            }
            const JsonValue* convertible = value.find("convertible");
            paint.container = KIVHost_NewCompositePaint(components.data(), KIVInt32(components.size()),
                                                        convertible && convertible->boolean);
            paint.description = "composite " + described;
        } else if (kind == "type") {
            paint.container = KIVHost_NewTypedPaint(KIVInt32(data.number));
            paint.description = "type " + number(float(data.number));
        } else if (kind == "axial" || kind == "radial") {
            paint.container = shading(kind == "axial" ? kROVPaintAxial : kROVPaintRadial, data);
            paint.description = kind;
        } else if (kind == "pattern") {
            paint = pattern(data);
        } else if (kind == "spot") {
            paint = spot(value, data);
        } else {
            paint = constant(kind, data);
        }
        paint.description = "paint#" + std::to_string(paints_.size() + 1) + "{" + paint.description + "}";
        // Stored only once it is complete, and the map then owns its reference. A paint that threw
        // on the way is not cached.
        return paints_.emplace(name, paint).first->second;
    }

    // Text in a run that names no paint is black, the host's own text colour.
    // No document paint has the empty name: an item's empty paint is none.
    const Paint& defaultTextPaint() {
        Paint paint;
        paint.container = constantIn(baseColorSpace(kROVFamilyGray, 0), {0.0f});
        paint.description = "paint#" + std::to_string(paints_.size() + 1) + "{gray 0}";
        return paints_.emplace("", paint).first->second;
    }

    // A pattern of one cell, {"step": [x, y], "matrix": [6 numbers], "image":
    // name}: the image's pixel (x, y) is pattern point (x, y), repeated every
    // step; the pattern's matrix is the paint matrix it is set with.
    Paint pattern(const JsonValue& data) {
        // A pattern needs an image; the step and the matrix may be left out, giving a step of 0 0
        // and the identity. Numbers of the step beyond the second are ignored, while a matrix must
        // have exactly six.
        const JsonValue* image = data.find("image");
        if (image == nullptr || !image->isString()) throw std::runtime_error("a pattern names no cell image");
        float step[2] = {0, 0};
        if (const JsonValue* found = data.find("step")) {
            const std::vector<float> values = numbers(*found);
            std::copy_n(values.begin(), std::min<size_t>(values.size(), 2), step);
        }
        Paint paint;
        if (const JsonValue* found = data.find("matrix")) {
            const std::vector<float> m = numbers(*found);
            if (m.size() != 6) throw std::runtime_error("a pattern's matrix has six numbers");
            paint.own = KIVMatrix{m[0], m[1], m[2], m[3], m[4], m[5]};
        }
        const KIVMatrix& m = paint.own;
        // Widened from the stored floats, not read from the document again, so the matrix the
        // pattern is made with equals the one setColor later passes.
        const double own[6] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
        const PlacedImage& cell = imageNamed(image->string);
        paint.container = KIVHost_NewTiledPatternPaint(step, own, cell.container);
        paint.hasOwn = true;
        paint.description = "pattern " + cell.description;
        return paint;
    }

    // A shading from "from" to "to" (points), radii "r0" and "r1" (radial), and
    // "stops", the R, G, B, A colours at its two ends: black to white when absent.
    static KIVContainer shading(KIVInt32 type, const JsonValue& data) {
        // Holds from x and y, to x and y, then r0 and r1. Without any of the keys the shading runs
        // from (0, 0) to (1, 0) with radii 0 and 1.
        float geometry[6] = {0, 0, 1, 0, 0, 1};
        float ends[8] = {0, 0, 0, 1, 1, 1, 1, 1};
        // Overwrites only as many numbers as the document gives, up to count. With "from": [5] the
        // x becomes 5 and the y keeps its 0.
        const auto copy = [&](const char* key, float* into, size_t count) {
            const JsonValue* found = data.find(key);
            if (found == nullptr) return;
            const std::vector<float> values = numbers(*found);
            std::copy_n(values.begin(), std::min(values.size(), count), into);
        };
        copy("from", geometry, 2);
        copy("to", geometry + 2, 2);
        copy("r0", geometry + 4, 1);
        copy("r1", geometry + 5, 1);
        // The first colour goes to ends[0] to ends[3] and the second to ends[4] to ends[7];
        // further stops are ignored. A colour of three numbers keeps the preset alpha of 1, so a
        // second stop of [1, 0, 0] leaves 1 0 0 1.
        if (const JsonValue* stops = data.find("stops"))
            for (size_t end = 0; end < 2 && end < stops->items.size(); ++end) {
                const std::vector<float> colour = numbers(stops->items[end]);
                std::copy_n(colour.begin(), std::min<size_t>(colour.size(), 4), ends + 4 * end);
            }
        return KIVHost_NewShadingPaint(type, geometry, ends);
    }

    static std::vector<float> numbers(const JsonValue& data) {
        std::vector<float> values;
        // A lone number and a list are treated alike, 0.5 giving one value and [1, 2] giving two.
        // A value that is neither gives an empty vector.
        if (data.isNumber()) values.push_back(float(data.number));
        for (const JsonValue& item : data.items) values.push_back(float(item.number));
        return values;
    }

    Paint constant(const std::string& kind, const JsonValue& data) {
        static const std::map<std::string, std::pair<KIVInt32, KIVInt32>> kSpaces{
            {"gray", {kROVFamilyGray, 0}},
            {"rgb", {kROVFamilyRGB, 0}},
            {"rgba", {kROVFamilyRGB, kROVColorSpaceWithAlpha}},
            {"cmyk", {kROVFamilyCMYK, 0}}};
        const auto space = kSpaces.find(kind);
        // This is also where a misspelt kind from paintNamed ends up, since it passes on each kind
        // it has no branch for.
        if (space == kSpaces.end())
            throw std::runtime_error("the painter cannot make a paint of kind " + kind);
        const std::vector<float> values = numbers(data);
        Paint paint;
        paint.container = constantIn(baseColorSpace(space->second.first, space->second.second), values);
        paint.description = kind;
        for (float v : values) paint.description += " " + number(v);
        return paint;
    }

    // A tint of a document's separation: {"spot": colour space, "tint": t}.
    Paint spot(const JsonValue& value, const JsonValue& space) {
        if (!space.isString()) throw std::runtime_error("a spot paint names its colour space");
        const JsonValue* tint = value.find("tint");
        // A missing tint means the full separation colour, 1.
        const float values[] = {tint ? float(tint->number) : 1.0f};
        Paint paint;
        paint.container = constantIn(colorSpaceNamed(space.string, 0), {values[0]});
        paint.description = "spot " + space.string + " " + number(values[0]);
        return paint;
    }

    // A constant paint [new] of the values in the colour space, whose reference it takes.
    KIVContainer constantIn(KIVContainer colorSpace, const std::vector<float>& values) {
        auto newConstant = base<ROVNewConstantServerProcV3>("ROVNewPaintInterface", "NewConstantServer",
                                                            "ROVNewConstantServerProcV3");
        KIVContainer paint = nullptr;
        // A colour space that could not be made gives a null paint, with nothing to release.
        // Otherwise the space is given back here after use, so callers can pass a new one in
        // directly and forget it.
        if (colorSpace == nullptr) return nullptr;
        newConstant(&paint, colorSpace, values.data());
        release_(colorSpace);
        return paint;
    }

    KIVContainer baseColorSpace(KIVInt32 family, KIVInt32 flags) {
        auto newSpace = base<ROVNewColorSpaceBaseProcV5>("ROVNewColorSpaceInterface", "NewBaseColorSpace",
                                                         "ROVNewColorSpaceBaseProcV5");
        KIVContainer colorSpace = nullptr;
        // A non-zero answer means failure and becomes null, which imageNamed turns into an
        // exception and constantIn passes on. On success the caller owns the new reference.
        if (newSpace(&colorSpace, family, flags)) return nullptr;
        return colorSpace;
    }

    // The document's colour space [new], or a base family by its name; a
    // separation's alternate may be either.
    KIVContainer colorSpaceNamed(const std::string& name, int depth) {
        static const std::map<std::string, KIVInt32> kFamilies{{"gray", kROVFamilyGray},
                                                               {"rgb", kROVFamilyRGB},
                                                               {"cmyk", kROVFamilyCMYK},
                                                               {"lab", kROVFamilyLab}};
        const auto& spaces = document_.resources.colorSpaces;
        // The document's own spaces are searched before the base families, so one that it names
        // "rgb" replaces the built-in meaning of that name.
        const auto described = spaces.find(name);
        if (described == spaces.end()) {
            const auto family = kFamilies.find(name);
            if (family == kFamilies.end()) throw std::runtime_error("unknown colour space " + name);
            return baseColorSpace(family->second, 0);
        }
        const JsonValue& value = described->second;
        // The depth limit ends a chain of alternates that leads back to itself: each step adds 1,
        // and the space reached at depth 9 is refused.
        if (value.members.empty() || depth > 8)
            throw std::runtime_error("colour space " + name + " is not usable");
        const std::string& kind = value.members.front().first;
        if (const auto family = kFamilies.find(kind); family != kFamilies.end()) {
            const JsonValue* alpha = value.find("alpha");
            return baseColorSpace(family->second, alpha && alpha->boolean ? kROVColorSpaceWithAlpha : 0);
        }
        const JsonValue* alternate = value.find("alternate");
        const JsonValue* tintOne = value.find("tintOne");
        if (kind != "separation" || !value.members.front().second.isString() || !alternate ||
            !alternate->isString() || !tintOne)
            throw std::runtime_error("the painter cannot make colour space " + name);
        auto newSeparation = base<ROVNewColorSpaceSeparationProcV5>(
            "ROVNewColorSpaceInterface", "NewSeparationColorSpace", "ROVNewColorSpaceSeparationProcV5");
        const KIVContainer inAlternate = colorSpaceNamed(alternate->string, depth + 1);
        std::vector<float> full = numbers(*tintOne);
        // Padding only adds zeros and cuts nothing: a lone 0.2 becomes 0.2 0 0 0. A shorter array
        // would be read past its end for an alternate with more components.
        full.resize(std::max<size_t>(full.size(), 4));  // the host reads as many as the alternate has
        KIVContainer separation = nullptr;
        if (inAlternate &&
            newSeparation(&separation, value.members.front().second.string.c_str(), inAlternate, full.data()))
            separation = nullptr;
        if (inAlternate) release_(inAlternate);
        return separation;
    }

    // The dictionary's value procedures take no context: the painter's binding is one per process.
    static inline KIVAddRefContainerV2Proc containerAddRef = nullptr;
    static inline KIVReleaseContainerProc containerRelease = nullptr;

    KIVAcquireProc acquire_;
    // Borrowed from the caller for the length of the call and not released here.
    KIVContainer port_;
    // The document and the options are kept by reference, so both must outlive the painter.
    const Document& document_;
    const PainterOptions& options_;
    KIVNewStringAtomProc atom_ = nullptr;
    KIVDeleteStringAtomProc deleteAtom_ = nullptr;
    KIVGetMethodV3Proc getMethod_ = nullptr;
    KIVReleaseContainerProc release_ = nullptr;
    std::map<std::string, Paint> paints_;
    std::map<std::string, PlacedImage> images_;
    // Keyed by a procedure's full name. The pointers belong to this one port, so the map must not
    // be shared between painters.
    std::map<std::string, void*> rows_;
    FontBook fonts_;
    int texts_ = 0;
};

}  // namespace

// A new painter for each call means that nothing is cached from one page to the next. A page index
// outside the document throws std::out_of_range from at(), after the painter has been built.
KIVErr DrawPage(KIVAcquireProc acquire, KIVContainer port, const Document& document, int pageIndex,
                const PainterOptions& options) {
    Painter painter(acquire, port, document, options);
    return painter.page(document.pages.at(pageIndex));
}

KIVErr DrawItem(KIVAcquireProc acquire, KIVContainer port, const Document& document, const Item& item,
                const PainterOptions& options) {
    Painter painter(acquire, port, document, options);
    // Views the caller's item as a list of one, without a copy. It takes the same path as a page,
    // so the initial matrix and the error check apply here too.
    return painter.items(std::span<const Item>(&item, 1));
}

}  // namespace hostdoc
