/*
 * Follows a hyperlink through the objects of a document database to what it points at and how it
 * looks. An id may name the link itself or a source that refers to it; FindHyperlink settles
 * which, and the lookups by source build on it. The destination's class then decides between an
 * address and a page, a text anchor counting as the page that shows its text. Where the chain
 * breaks, the answer is false or default values rather than a raised error.
 */
#include "vividoc_capture/HyperlinkInfo.h"

#include "lintel/CreateObject.h"
#include "lintel/ITextModel.h"
#include "vividoc_helpers/TextHelpers.h"

namespace vividoc {
namespace {

// A null database or an invalid id gives an empty pointer without calling Instantiate, so an id
// read from one object can be passed on untested and the result checked once.
template <class I>
InterfacePtr<I> Query(IDataBase* database, UID object, TSIID iid = I::kDefaultIID) {
    if (database == nullptr || object == kInvalidUID) return {};
    return InterfacePtr<I>(static_cast<I*>(database->Instantiate(object, iid)));
}

ClassID ClassOf(IDataBase* database, UID object) {
    const auto boss = Query<IBoss>(database, object, kBossIID);
    return boss ? boss->GetClass() : kInvalidClass;
}

// The page of the frame that holds the anchor's text; none while the text is
// in no frame.
bool AnchorTarget(IDataBase* database, UID anchor, UIDRef& target) {
    const auto at = Query<ITextAnchor>(database, anchor);
    const auto story = Query<IAnchorStory>(database, anchor);
    if (!at || !story) return false;
    const auto text = Query<ITextModel>(database, story->GetStoryUID(), kTextModelIID);
    if (!text) return false;
    // One story can run through several frames, so the anchor's text index decides which frame
    // counts.
    const UID frame = text->FindFrame(at->GetTextIndex());
    if (frame == kInvalidUID) return false;
    const InterfacePtr<IHyperlinkTargetUtils> utils(
        static_cast<IHyperlinkTargetUtils*>(UtilsBoss::QueryUtils(kHyperlinkTargetUtilsIID)));
    if (!utils) return false;
    // Written just before the true return, so a failed search leaves the caller's target as it
    // was.
    target = utils->GetTargetForFrame({database, frame});
    return true;
}

}  // namespace

// The object is tried as a link first. A source holds no more than the link's id, so it takes a
// second lookup, which comes back empty when that id is invalid.
InterfacePtr<IHyperlink> FindHyperlink(IDataBase* database, UID object) {
    if (auto link = Query<IHyperlink>(database, object)) return link;
    const auto source = Query<IHyperlinkSource>(database, object);
    return source ? Query<IHyperlink>(database, source->GetHyperlinkUID()) : InterfacePtr<IHyperlink>();
}

bool GetHyperlinkDestinationInfo(IDataBase* database, UID destination, HyperlinkDestinationInfo& out) {
    // Cleared first and filled once a kind is certain, so a false return leaves default values and
    // nothing from an earlier call.
    out = HyperlinkDestinationInfo();
    const auto found = Query<IHyperlinkDestination>(database, destination);
    if (!found) return false;
    const ClassID kind = ClassOf(database, destination);
    if (kind == kURLDestinationBoss) {
        out.kind = kHyperlinkToAddress;
        out.url = found->GetAddress();
        // The prefix goes on the copy in out; the address stored in the document stays as it is.
        PrefixHTTP(out.url);
        return true;
    }
    if (kind == kPageDestinationBoss) {
        const auto page = Query<IPageDestination>(database, destination);
        if (!page) return false;
        out.kind = kHyperlinkToPage;
        out.target = {database, page->GetPageUID()};
        return true;
    }
    if (kind == kTextAnchorBoss) {
        UIDRef target{nullptr, kInvalidUID};
        if (!AnchorTarget(database, destination, target)) return false;
        out.kind = kHyperlinkToPage;
        out.target = target;
        return true;
    }
    return false;
}

bool GetHyperlinkInfoForSource(IDataBase* database, UID source, HyperlinkDestinationInfo& out) {
    out = HyperlinkDestinationInfo();
    const auto link = FindHyperlink(database, source);
    // Both ends have to be present here, while GetHyperlinkAppearance asks for the source alone,
    // since it never looks at the destination.
    if (!link || link->IsSourceMissing() || link->IsDestinationMissing()) return false;
    return GetHyperlinkDestinationInfo(database, link->GetDestinationUID(), out);
}

HyperlinkAppearanceValues GetHyperlinkAppearance(IDataBase* database, UID source) {
    HyperlinkAppearanceValues values;
    const auto link = FindHyperlink(database, source);
    if (!link || link->IsSourceMissing()) return values;
    // The look is kept on the link object, so sources that name the same link get the same values.
    const InterfacePtr<IHyperlinkAppearance> appearance(link, kHyperlinkAppearanceIID);
    if (!appearance) return values;
    values.visible = appearance->IsVisible() != kFalse;
    values.borderWidth = appearance->GetBorderWidth();
    values.borderColor = appearance->GetBorderColorUID();
    values.highlight = appearance->GetHighlight();
    values.borderStyle = appearance->GetBorderStyle();
    return values;
}

}  // namespace vividoc
