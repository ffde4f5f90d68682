// The document's own interfaces: its name, preferences, page list and links.
#include "ModelIDs.h"
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "TextConversion.h"
#include "WorkflowModel.h"
#include "hostdoc/PageRange.h"
#include "lintel/IDocument.h"
#include "lintel/ILinks.h"
#include "lintel/inspect/WorkflowRecords.h"

namespace model {

namespace {

inline constexpr ImplementationID kDrawingSettingsImpl{0xFF03B7};

// Reads the content afresh at each call, so answers follow undo and redo. Without content it gives
// empty texts, counts of zero and kInvalidUID.
class Document final : public ModelPart<IDocument> {
public:
    using ModelPart::ModelPart;
    TSString GetName() const override { return content() ? hostText(content()->name) : TSString(); }
    TSString GetFile() const override { return content() ? hostText(content()->file) : TSString(); }
    std::int32_t GetSpreadCount() const override {
        return content() ? static_cast<std::int32_t>(content()->spreadOrder.size()) : 0;
    }
    // Spreads follow spreadOrder, the document's own order, whereas stories and hyperlinks are
    // numbered by UID.
    UID GetNthSpreadUID(std::int32_t index) const override {
        if (!content() || index < 0 || static_cast<std::size_t>(index) >= content()->spreadOrder.size())
            return kInvalidUID;
        return content()->spreadOrder[static_cast<std::size_t>(index)];
    }
    std::int32_t GetStoryCount() const override {
        return content() ? static_cast<std::int32_t>(content()->stories.size()) : 0;
    }
    UID GetNthStoryUID(std::int32_t index) const override {
        return content() ? nthKey(content()->stories, index) : kInvalidUID;
    }
    std::int32_t GetHyperlinkCount() const override {
        return content() ? static_cast<std::int32_t>(content()->hyperlinks.size()) : 0;
    }
    UID GetNthHyperlinkUID(std::int32_t index) const override {
        return content() ? nthKey(content()->hyperlinks, index) : kInvalidUID;
    }
    // The settings sit on the root itself, where registerDocumentParts attaches them, so there is
    // no separate object to look up.
    UID GetDrawingSettingsUID() const override { return content() ? kRootUID : kInvalidUID; }

private:
    // UIDs grow as objects are made, so UID order is the order they were made in.
    template <class Map>
    static UID nthKey(const Map& map, std::int32_t index) {
        // The bound must be checked first, since std::next past the end is undefined. With keys
        // 300 and 301, index 1 gives 301 and index 2 gives kInvalidUID.
        if (index < 0 || static_cast<std::size_t>(index) >= map.size()) return kInvalidUID;
        return std::next(map.begin(), index)->first;
    }
};

// Adds nothing to its base; it exists so that the root answers for the drawing settings interface.
class DrawingSettings final : public ModelPart<IDrawingSettings> {
public:
    using ModelPart::ModelPart;
};

class TransparencyPreferences final : public ModelPart<ITransparencyPreferences> {
public:
    using ModelPart::ModelPart;
    std::int32_t GetBlendSpace() const override {
        // The enumerator's number goes straight to callers, so reordering hostdoc::BlendSpace
        // would change what they receive. Without content the answer is DocumentRGB.
        return static_cast<std::int32_t>(content() ? content()->blendSpace
                                                   : hostdoc::BlendSpace::DocumentRGB);
    }
};

// Page indices are zero-based positions in pageOrder(), fetched anew at each call. An index kept
// by a caller can therefore mean another page once the order has changed.
class PageList final : public ModelPart<IPageList> {
public:
    using ModelPart::ModelPart;

    std::int32_t GetPageCount() const override { return static_cast<std::int32_t>(pages().size()); }
    UID GetNthPageUID(std::int32_t index) const override {
        // One copy serves both the bounds check and the lookup.
        const auto order = pages();
        return index >= 0 && static_cast<std::size_t>(index) < order.size()
                   ? order[static_cast<std::size_t>(index)]
                   : kInvalidUID;
    }
    // Gives -1 for a UID that is not in the page order; GetPageRangeText relies on that to drop
    // such pages.
    std::int32_t GetPageIndex(UID page) const override {
        const auto order = pages();
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (order[i] == page) return static_cast<std::int32_t>(i);
        }
        return -1;
    }
    TSString GetPageName(UID page, std::int32_t, std::int32_t, std::int32_t, std::int32_t) const override {
        const PageRecord* record = content() ? content()->page(page) : nullptr;
        return record ? hostText(record->name) : TSString();
    }
    TSString GetPageRangeText(const UID* pages, std::int32_t count, std::int32_t, std::int32_t, std::int32_t,
                              std::int32_t, std::int32_t) const override {
        std::vector<std::int32_t> indices;
        // A null array counts as no pages, and UIDs that are not pages are skipped without an
        // error.
        for (std::int32_t i = 0; pages && i < count; ++i) {
            if (const std::int32_t index = GetPageIndex(pages[i]); index >= 0) indices.push_back(index);
        }
        return hostText(hostdoc::pageRangeText(indices, names()));
    }
    // Reports the full number of pages even when the array is too small. If the text resolves to 5
    // pages and capacity is 3, three UIDs are written and count is 5. A caller can pass null pages
    // first to learn the size needed.
    ErrorCode ResolvePageRange(const TSString& text, UID* pages, std::int32_t capacity,
                               std::int32_t* count) const override {
        // Cleared before parsing, so a refused range leaves a count of zero and the caller's array
        // untouched.
        if (count) *count = 0;
        std::vector<std::int32_t> indices;
        if (!hostdoc::resolvePageRange(utf16Of(text), names(), indices)) return kInvalidPageRangeError;
        // Needs this->, because the parameter pages hides the method. The indices refer to
        // names(), which follows the same order, so they fit this vector.
        const auto order = this->pages();
        for (std::size_t i = 0; i < indices.size(); ++i) {
            if (pages && static_cast<std::int32_t>(i) < capacity)
                pages[i] = order[static_cast<std::size_t>(indices[i])];
        }
        if (count) *count = static_cast<std::int32_t>(indices.size());
        return kSuccess;
    }

private:
    std::vector<UID> pages() const { return content() ? content()->pageOrder() : std::vector<UID>{}; }
    std::vector<std::u16string> names() const {
        std::vector<std::u16string> list;
        // Entry i must be the name of pages()[i], since page range indices are used on both. The
        // unchecked content() holds because pages() is empty without content, and each UID in the
        // page order must have a page record.
        for (const UID page : pages()) list.push_back(utf16FromUTF8(content()->page(page)->name));
        return list;
    }
};

class LinkManager final : public ModelPart<ILinkManager> {
public:
    using ModelPart::ModelPart;
    // Returns the number of matching links, which may exceed capacity; links receives just the
    // first ones that fit. Passing null links asks for the count alone.
    std::int32_t QueryLinksByObject(UID item, UID* links, std::int32_t capacity) const override {
        std::int32_t count = 0;
        if (!content()) return 0;
        for (const auto& [uid, link] : content()->links) {
            // A story link refers to its story and to itself, the resource of its file.
            const bool refers = link.story ? storyLinkRecord(*content(), uid) && (link.item == item || uid == item)
                                           : link.item == item && content()->item(item);
            // An ordinary link counts only while its item still exists, and a story link only
            // while storyLinkRecord finds its record.
            if (!refers) continue;
            if (links && count < capacity) links[count] = uid;
            ++count;
        }
        return count;
    }
    // Succeeds for story links alone. No file is looked at here: the check is noted in the store,
    // and LinkCheckRecord reports the running count from there.
    bool16 CheckResource(UID resource) override {
        if (!content() || !storyLinkRecord(*content(), resource)) return false;
        store()->noteResourceCheck();
        return true;
    }
};

class LinkCheckRecord final : public ModelPart<ILinkCheckRecord> {
public:
    using ModelPart::ModelPart;
    std::int32_t GetCheckCount() const override { return store() ? store()->resourceChecks() : 0; }
};

constexpr ImplementationID kLinkCheckRecordImpl{0xFF0390};

}  // namespace

// Registers the implementations, then attaches two of them, the drawing settings and the link
// check record, to the document class. The first failure ends the chain with false.
bool registerDocumentParts() {
    return registerPart<DocumentStore>(kDocumentStoreImpl) && registerPart<Document>(kDocumentImpl) &&
           registerPart<TransparencyPreferences>(kTransparencyPreferencesImpl) &&
           registerPart<PageList>(kPageListImpl) && registerPart<LinkManager>(kLinkManagerImpl) &&
           registerPart<LinkCheckRecord>(kLinkCheckRecordImpl) &&
           registerPart<DrawingSettings>(kDrawingSettingsImpl) &&
           defineClass(kDocumentBoss, {{kDrawingSettingsIID, kDrawingSettingsImpl},
                                       {ILinkCheckRecord::kDefaultIID, kLinkCheckRecordImpl}});
}

}  // namespace model
