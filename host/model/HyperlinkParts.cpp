// Hyperlinks, their sources, destinations and appearance, and the document's colours.
#include "ModelIDs.h"
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "TextConversion.h"
#include "lintel/IHyperlinks.h"

namespace model {
namespace {

// Base for parts that answer from one record kept under the object's UID. The base class depends
// on a template parameter, so its members have to be reached through this->; a bare content()
// would not be found.
template <class I, class Record>
class RecordPart : public ModelPart<I> {
public:
    using ModelPart<I>::ModelPart;

protected:
    // The member pointer picks which of the state's maps to search. The record is looked up anew
    // on each call and not kept, so a part whose record has been removed gets null instead of a
    // stale pointer.
    const Record* record(const PersistentMap<UID, Record> ModelState::*records) const {
        const ModelState* state = this->content();
        return state ? findRecord(state->*records, this->uid()) : nullptr;
    }
};

class Hyperlink final : public RecordPart<IHyperlink, HyperlinkRecord> {
public:
    using RecordPart::RecordPart;
    UID GetSourceUID() const override { return link() ? link()->source : kInvalidUID; }
    UID GetDestinationUID() const override { return link() ? link()->destination : kInvalidUID; }
    // The source is missing when its record is gone, or when what it stands on is. A source naming
    // an item is judged by that item alone; its story is looked at only if the item is
    // kInvalidUID.
    bool16 IsSourceMissing() const override {
        const SourceRecord* source = link() ? findRecord(content()->sources, link()->source) : nullptr;
        if (!source) return kTrue;
        const bool present = source->item != kInvalidUID ? content()->item(source->item) != nullptr
                                                         : content()->story(source->story) != nullptr;
        return present ? kFalse : kTrue;
    }
    // A page or story is checked only when the destination names one, so a destination with
    // neither, such as a plain address, is missing only if its record is. One that names a page no
    // longer in the document answers kTrue.
    bool16 IsDestinationMissing() const override {
        const DestinationRecord* destination =
            link() ? findRecord(content()->destinations, link()->destination) : nullptr;
        if (!destination) return kTrue;
        if (destination->page != kInvalidUID && !content()->page(destination->page)) return kTrue;
        if (destination->story != kInvalidUID && !content()->story(destination->story)) return kTrue;
        return kFalse;
    }

private:
    // A non-null result also proves that content() is there, which is why the methods above use
    // content() unchecked after testing the link or what was found through it.
    const HyperlinkRecord* link() const { return record(&ModelState::hyperlinks); }
};

// Reads the same record as Hyperlink, under the same UID. Without a record the link is invisible,
// its border has width 0 and its colour is kInvalidUID.
class HyperlinkAppearance final : public RecordPart<IHyperlinkAppearance, HyperlinkRecord> {
public:
    using RecordPart::RecordPart;
    bool16 IsVisible() const override { return link() && link()->visible ? kTrue : kFalse; }
    std::int32_t GetBorderWidth() const override { return link() ? link()->borderWidth : 0; }
    UID GetBorderColorUID() const override { return link() ? link()->color : kInvalidUID; }
    std::int32_t GetHighlight() const override {
        return link() ? static_cast<std::int32_t>(link()->highlight) : 0;
    }
    std::int32_t GetBorderStyle() const override { return 0; }

private:
    const HyperlinkRecord* link() const { return record(&ModelState::hyperlinks); }
};

// Passes on what the record says without checking that the item or story still exists;
// Hyperlink::IsSourceMissing does that check. With no record the text range is 0 to 0.
class HyperlinkSource final : public RecordPart<IHyperlinkSource, SourceRecord> {
public:
    using RecordPart::RecordPart;
    UID GetHyperlinkUID() const override { return source() ? source()->hyperlink : kInvalidUID; }
    UID GetItemUID() const override { return source() ? source()->item : kInvalidUID; }
    UID GetStoryUID() const override { return source() ? source()->story : kInvalidUID; }
    std::int32_t GetTextStart() const override { return source() ? source()->start : 0; }
    std::int32_t GetTextEnd() const override { return source() ? source()->end : 0; }

private:
    const SourceRecord* source() const { return record(&ModelState::sources); }
};

class HyperlinkDestination final : public RecordPart<IHyperlinkDestination, DestinationRecord> {
public:
    using RecordPart::RecordPart;
    // A missing record and an empty address both read as empty text, so this cannot be used to
    // tell whether the destination exists.
    TSString GetAddress() const override {
        const DestinationRecord* destination = record(&ModelState::destinations);
        return destination ? hostText(destination->url) : TSString();
    }
    TSString GetName() const override {
        const DestinationRecord* destination = record(&ModelState::destinations);
        return destination ? hostText(destination->name) : TSString();
    }
    // The wording follows the object's class, not its record. Any class other than the two tested
    // reads as URL, and so does an object whose class cannot be found.
    TSString GetTypeText() const override {
        const InterfacePtr<IBoss> boss(Boss(), kBossIID);
        const ClassID kind = boss ? boss->GetClass() : kInvalidClass;
        if (kind == kTextAnchorBoss) return TSString(L"Text anchor");
        if (kind == kPageDestinationBoss) return TSString(L"Page");
        return TSString(L"URL");
    }
    bool16 IsBookmarkOnly() const override {
        const DestinationRecord* destination = record(&ModelState::destinations);
        return destination && destination->bookmarkOnly ? kTrue : kFalse;
    }
};

class PageDestination final : public RecordPart<IPageDestination, DestinationRecord> {
public:
    using RecordPart::RecordPart;
    // The page is looked up before its UID is handed out, so a destination whose page has been
    // removed gives kInvalidUID and not a dangling UID.
    UID GetPageUID() const override {
        const DestinationRecord* destination = record(&ModelState::destinations);
        return destination && content()->page(destination->page) ? destination->page : kInvalidUID;
    }
};

class TextAnchor final : public RecordPart<ITextAnchor, DestinationRecord> {
public:
    using RecordPart::RecordPart;
    std::int32_t GetTextIndex() const override {
        const DestinationRecord* destination = record(&ModelState::destinations);
        return destination ? destination->index : 0;
    }
    // An anchor is lost when its record or story is gone, and also when the story remains but has
    // no frame left to show it.
    bool16 IsLost() const override {
        const DestinationRecord* destination = record(&ModelState::destinations);
        const StoryRecord* story = destination ? content()->story(destination->story) : nullptr;
        return story && !story->frames.empty() ? kFalse : kTrue;
    }
};

class AnchorStory final : public RecordPart<IAnchorStory, DestinationRecord> {
public:
    using RecordPart::RecordPart;
    // Checks only that the story exists. For a story without frames this still gives its UID,
    // while TextAnchor::IsLost answers kTrue.
    UID GetStoryUID() const override {
        const DestinationRecord* destination = record(&ModelState::destinations);
        return destination && content()->story(destination->story) ? destination->story : kInvalidUID;
    }
};

class ColorData final : public RecordPart<IColorData, std::uint32_t> {
public:
    using RecordPart::RecordPart;
    // Asks the store for the colour instead of using record(). An unknown colour gives 0, which a
    // caller cannot tell from a stored black.
    std::uint32_t GetRGB() const override {
        const DocumentStore* found = store();
        const std::uint32_t* rgb = found ? found->colorValue(uid()) : nullptr;
        return rgb ? *rgb : 0;
    }
};

}  // namespace

// Only makes the implementations known; the classes that carry them are not defined here.
bool registerHyperlinkParts() {
    return registerPart<Hyperlink>(kHyperlinkImpl) &&
           registerPart<HyperlinkAppearance>(kHyperlinkAppearanceImpl) &&
           registerPart<HyperlinkSource>(kHyperlinkSourceImpl) &&
           registerPart<HyperlinkDestination>(kHyperlinkDestinationImpl) &&
           registerPart<PageDestination>(kPageDestinationImpl) && registerPart<TextAnchor>(kTextAnchorImpl) &&
           registerPart<AnchorStory>(kAnchorStoryImpl) && registerPart<ColorData>(kColorDataImpl);
}

}  // namespace model
