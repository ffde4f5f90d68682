/*
 * Writes a document out as indented text, so that two documents or two runs can be compared line
 * by line. The walk starts at the root object, goes down through spreads, pages and nested items,
 * then lists stories, hyperlinks and buttons. Objects are reached by UID through at(), and an
 * interface that comes back null decides what is skipped or left out. The walk over the items also
 * counts them and collects the buttons, so it has to come before the lines that print those
 * results.
 */
#include "harness/DocumentTree.h"

#include "lintel/CreateObject.h"
#include "lintel/IButtons.h"
#include "lintel/IDocument.h"
#include "lintel/IHierarchy.h"
#include "lintel/IHyperlinks.h"
#include "lintel/ILinks.h"
#include "lintel/IPathGeometry.h"
#include "lintel/ITextModel.h"
#include "lintel/InterfacePtr.h"

#include <charconv>
#include <sstream>
#include <vector>

namespace harness {
namespace {

std::string number(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// The order is left, top, right, bottom, so the last two numbers are edges and not a width and
// height.
std::string rectText(const TSRect& r) {
    return "[" + number(r.left) + " " + number(r.top) + " " + number(r.right) + " " + number(r.bottom) + "]";
}

std::string quoted(const TSString& text) { return "\"" + ToUTF8(text) + "\""; }

// Opens one interface of the object with this UID. The cast is unchecked, so an iid passed by hand
// must belong to I. Callers test the result for null, and several use that test to find out what
// kind of object they have.
template <class I>
InterfacePtr<I> at(IDataBase* database, UID uid, TSIID iid = I::kDefaultIID) {
    return InterfacePtr<I>(static_cast<I*>(database->Instantiate(uid, iid)));
}

struct KindName {
    ClassID boss;
    const char* name;
};
constexpr KindName kKinds[] = {{kRectangleBoss, "rectangle"},
                               {kPathBoss, "path"},
                               {kGroupBoss, "group"},
                               {kTextFrameBoss, "text frame"},
                               {kGraphicFrameClass, "graphic frame"},
                               {kInlineBoss, "inline"},
                               {kTableFrameBoss, "table frame"},
                               {kButtonBoss, "button"}};

// Indexed directly by the state number, so the order must follow the constants from kButtonUp to
// kButtonDown.
constexpr const char* kStateNames[] = {"up", "over", "down"};

struct EventName {
    ClassID event;
    const char* name;
};
// Also sets the order in which a button's events are printed; actions on an event not listed here
// do not appear.
constexpr EventName kEvents[] = {{kMouseDownEvent, "down"},  {kMouseUpEvent, "click"},
                                 {kMouseEnterEvent, "over"}, {kMouseExitEvent, "out"},
                                 {kOnBlurEvent, "blur"},     {kOnFocusEvent, "focus"}};

struct ActionName {
    std::uint32_t kind;
    const char* name;
};
// Kinds are matched by number; one that is not in the table prints as plain "action".
constexpr ActionName kActions[] = {{87553, "first"},
                                   {87554, "last"},
                                   {87555, "next"},
                                   {87556, "previous"},
                                   {87557, "url"},
                                   {87559, "show/hide"},
                                   {87575, "go to destination"},
                                   {87580, "go to page"},
                                   {87564, "close"},
                                   {87565, "exit"},
                                   {87579, "sound"}};

// Meant for one run: out_, items_ and buttons_ only grow, so a second run on the same object would
// repeat the text and add to the counts.
class Describer {
public:
    explicit Describer(IDataBase* database) : database_(database) {}

    std::string run() {
        auto document = at<IDocument>(database_, kRootUID);
        auto pages = at<IPageList>(database_, kRootUID);
        auto preferences = at<ITransparencyPreferences>(database_, kRootUID);
        // These three interfaces of the root are required; if one is missing, the answer is the
        // same text as for a null database.
        if (!document || !pages || !preferences) return "no document\n";
        out_ << "document " << quoted(document->GetName()) << " file " << quoted(document->GetFile())
             << " blend space " << (preferences->GetBlendSpace() == kBlendSpaceDocumentCMYK ? "CMYK" : "RGB")
             << "\n";
        out_ << "pages: " << pages->GetPageCount() << "\n";
        out_ << "page names:";
        // The separator goes before each name, so pages A, B and C give "page names: A, B, C" with
        // no trailing comma.
        for (std::int32_t i = 0; i < pages->GetPageCount(); ++i)
            out_ << (i ? ", " : " ") << ToUTF8(pages->GetPageName(pages->GetNthPageUID(i), 0, 1, 2, 1));
        out_ << "\n";
        // Fills items_ and buttons_ as a side effect, so the item count and the button list can be
        // printed only after this loop.
        for (std::int32_t i = 0; i < document->GetSpreadCount(); ++i)
            spread(document->GetNthSpreadUID(i), *pages.get());
        out_ << "items: " << items_ << "\n";
        stories(*document.get());
        hyperlinks(*document.get());
        out_ << "buttons: " << buttons_.size() << "\n";
        for (const UID button : buttons_) describeButton(button);
        return out_.str();
    }

private:
    void spread(UID uid, const IPageList& pageList) {
        auto spread = at<ISpread>(database_, uid);
        auto geometry = at<IGeometry>(database_, uid);
        // Leaves out the whole spread, so the items on its pages are neither printed nor counted.
        if (!spread || !geometry) return;
        out_ << "spread " << uid.Get() << " " << rectText(geometry->GetBounds(kPasteboardBounds)) << "\n";
        for (std::int32_t i = 0; i < spread->GetNumPages(); ++i) {
            const UID page = spread->GetNthPageUID(i);
            auto pageGeometry = at<IGeometry>(database_, page);
            out_ << "  page " << page.Get() << " " << quoted(pageList.GetPageName(page, 0, 1, 2, 1)) << " "
                 << rectText(pageGeometry ? pageGeometry->GetBounds(kSpreadBounds) : TSRect{}) << "\n";
            // Depth 2 indents by four spaces, one level below the two spaces of the page line.
            children(page, 2);
        }
    }

    // An object without a hierarchy counts as having no children, which, like a child count of 0,
    // ends the recursion.
    void children(UID parent, int depth) {
        auto hierarchy = at<IHierarchy>(database_, parent);
        for (std::int32_t i = 0; hierarchy && i < hierarchy->GetChildCount(); ++i)
            item(hierarchy->GetChildUID(i), depth);
    }

    // Prints one line for the object and then goes down into its children, so a parent stands
    // directly above its contents. The object is counted first, whether or not its class is known.
    void item(UID uid, int depth) {
        ++items_;
        auto boss = at<IBoss>(database_, uid);
        auto geometry = at<IGeometry>(database_, uid);
        const char* kind = "item";
        // A class outside the table, or an object without IBoss, keeps the general word "item".
        for (const auto& known : kKinds) {
            if (boss && boss->GetClass() == known.boss) kind = known.name;
        }
        out_ << std::string(static_cast<std::size_t>(depth) * 2, ' ') << kind << " " << uid.Get() << " "
             << rectText(geometry ? geometry->GetBounds(kSpreadBounds) : TSRect{});
        // Written as start+length: "text 10+5" is a frame that begins at index 10 and holds 5
        // characters. Items that are not text frames print nothing here.
        if (auto frame = at<ITextFrame>(database_, uid))
            out_ << " story " << frame->GetStoryUID().Get() << " text " << frame->GetTextStart() << "+"
                 << frame->GetTextSpan();
        // The link manager belongs to the root object and is asked about this item. The first
        // query has no buffer and only returns the count; the second fetches a single link, so
        // further links of the item are not shown.
        if (auto links = at<ILinkManager>(database_, kRootUID);
            links && links->QueryLinksByObject(uid, nullptr, 0) > 0) {
            UID link;
            links->QueryLinksByObject(uid, &link, 1);
            if (auto linked = at<ILink>(database_, link)) out_ << " linked to " << quoted(linked->GetFile());
        }
        // Only remembered here, since the details go into their own section after the whole tree.
        if (at<IButton>(database_, uid)) buttons_.push_back(uid);
        // The line must end before the children write theirs.
        out_ << "\n";
        children(uid, depth + 1);
    }

    // The heading gives the document's own count. A story that lacks one of the two interfaces is
    // passed over below, so fewer lines than that count may follow.
    void stories(const IDocument& document) {
        out_ << "stories: " << document.GetStoryCount() << "\n";
        for (std::int32_t i = 0; i < document.GetStoryCount(); ++i) {
            const UID uid = document.GetNthStoryUID(i);
            auto text = at<ITextModel>(database_, uid);
            auto paragraphs = at<IParagraphs>(database_, uid);
            if (!text || !paragraphs) continue;
            out_ << "  story " << uid.Get() << ": " << text->GetLength() << " characters, "
                 << paragraphs->GetParagraphCount() << " paragraphs, frames";
            for (std::int32_t f = 0; f < text->GetFrameCount(); ++f)
                out_ << " " << text->GetNthFrameUID(f).Get();
            out_ << "\n";
        }
    }

    void hyperlinks(const IDocument& document) {
        out_ << "hyperlinks: " << document.GetHyperlinkCount() << "\n";
        for (std::int32_t i = 0; i < document.GetHyperlinkCount(); ++i) {
            const UID uid = document.GetNthHyperlinkUID(i);
            auto link = at<IHyperlink>(database_, uid);
            auto appearance = at<IHyperlinkAppearance>(database_, uid);
            if (!link || !appearance) continue;
            out_ << "  hyperlink " << uid.Get() << ": ";
            // A source is either a page item or a range of text. The item is tested first, and the
            // range is printed as start-end, unlike the start+length of a frame.
            if (auto source = at<IHyperlinkSource>(database_, link->GetSourceUID())) {
                if (source->GetItemUID() != kInvalidUID)
                    out_ << "item " << source->GetItemUID().Get();
                else
                    out_ << "text " << source->GetStoryUID().Get() << " " << source->GetTextStart() << "-"
                         << source->GetTextEnd();
            }
            out_ << " -> " << destination(link->GetDestinationUID());
            out_ << (appearance->IsVisible() ? ", visible" : ", hidden") << ", border "
                 << appearance->GetBorderWidth() << ", highlight " << appearance->GetHighlight() << "\n";
        }
    }

    // Chooses by class: an address, a page, and anything else is read as a text anchor. A UID that
    // cannot be opened gives "nothing".
    std::string destination(UID uid) {
        auto boss = at<IBoss>(database_, uid);
        if (!boss) return "nothing";
        if (boss->GetClass() == kURLDestinationBoss) {
            auto address = at<IHyperlinkDestination>(database_, uid);
            return "address " + quoted(address->GetAddress());
        }
        if (boss->GetClass() == kPageDestinationBoss) {
            auto page = at<IPageDestination>(database_, uid);
            return "page " + std::to_string(page->GetPageUID().Get());
        }
        auto anchor = at<ITextAnchor>(database_, uid);
        auto story = at<IAnchorStory>(database_, uid);
        auto text = story ? at<ITextModel>(database_, story->GetStoryUID()) : InterfacePtr<ITextModel>();
        // Looks up which frame of the story shows the anchor's text index. An invalid UID means
        // that no frame holds that text, and the anchor is reported as "not placed".
        const UID frame = text ? text->FindFrame(anchor->GetTextIndex()) : kInvalidUID;
        return "anchor " + std::to_string(story->GetStoryUID().Get()) + " at " +
               std::to_string(anchor->GetTextIndex()) +
               (frame != kInvalidUID ? " in frame " + std::to_string(frame.Get())
                                     : std::string(" not placed"));
    }

    void describeButton(UID uid) {
        // The name comes from a utility and not from the button, so without the utility the name
        // is just empty, whereas a missing button interface below skips the button.
        auto names = InterfacePtr<IButtonNameUtils>(
            static_cast<IButtonNameUtils*>(UtilsBoss::QueryUtils(kButtonNameUtilsIID)));
        auto button = at<IButton>(database_, uid);
        auto states = at<IStateList>(database_, uid);
        auto behaviours = at<IBehaviorModel>(database_, uid);
        if (!button || !states || !behaviours) return;
        out_ << "  button " << uid.Get() << " "
             << quoted(names ? names->GetButtonName(button.get()) : TSString()) << ": states";
        // States the button lacks are left out, while disabled ones are kept and marked: up, and a
        // disabled over, give "states up over (disabled)".
        for (std::int32_t state = kButtonUp; state <= kButtonDown; ++state) {
            if (!states->StateExists(state)) continue;
            out_ << " " << kStateNames[state] << (states->IsStateEnabled(state) ? "" : " (disabled)");
        }
        out_ << ", active " << kStateNames[states->GetActiveState()] << "\n";
        for (const auto& event : kEvents) {
            const std::int32_t count = behaviours->GetActionCount(event.event);
            // An event without actions gets no line at all.
            if (count == 0) continue;
            out_ << "    " << event.name << ":";
            for (std::int32_t i = 0; i < count; ++i) {
                const UID action = behaviours->GetNthAction(event.event, i);
                auto data = at<IBehaviorData>(database_, action);
                const char* name = "action";
                for (const auto& known : kActions) {
                    if (data && data->GetKind().Get() == known.kind) name = known.name;
                }
                out_ << (i ? ", " : " ") << name;
                // Address, page and fields are each added only when the action has them, so a
                // plain "next" stays a single word.
                if (data && !data->GetURL().IsEmpty()) out_ << " " << quoted(data->GetURL());
                if (data && data->GetPageUID() != kInvalidUID) out_ << " " << data->GetPageUID().Get();
                for (std::int32_t f = 0; data && f < data->GetFieldCount(); ++f) {
                    TSString field;
                    std::int32_t state = 0;
                    data->GetField(f, &field, &state);
                    // Any state other than 0 counts as shown.
                    out_ << " " << ToUTF8(field) << "=" << (state ? "shown" : "hidden");
                }
                if (data && !data->IsEnabled()) out_ << " (disabled)";
            }
            out_ << "\n";
        }
    }

    IDataBase* database_;
    std::ostringstream out_;
    int items_ = 0;
    std::vector<UID> buttons_;
};

}  // namespace

std::string DescribeDocument(IDataBase* database) {
    if (!database) return "no document\n";
    return Describer(database).run();
}

}  // namespace harness
