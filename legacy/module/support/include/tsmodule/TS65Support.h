#pragma once

#include "tsmodule/ColumnPositionLists.h"
#include "tsmodule/FontNameMap.h"
#include "tsmodule/InstalledFontStyles.h"
#include "tsmodule/MapKeys.h"
#include "tsmodule/ModuleMemory.h"
#include "tsmodule/RecordMap.h"
#include "tsmodule/SupportMaps.h"
#include "tsmodule/TableObjectConverter.h"

#include <cstddef>
#include <cstdint>

class FSINTF;
class OpenedStorages;
class MVStream;
struct IStream;

// The module's process-wide support object: the opened document, a copy of its
// publication record and the maps that tie legacy records to the elements made
// from them. Counted by its users (AcquireTS65Support, ReleaseTS65Support).
class TS65Support : public tsmodule::ModuleAllocated {
public:
    static constexpr uint32_t kPublicationRecordSize = 2474;
    static constexpr uint32_t kNoIdentifier = 0xFFFFFFFF;
    static constexpr uint32_t kSpecialIdentifierCount = 4;
    // The special element identifiers, by what they name.
    enum SpecialIdentifier : uint32_t {
        kFirstColor = 0,
        kPaperColor = 1,
        kActiveLayer = 2,
        kTOCTitleStyle = 3
    };

    TS65Support();
    TS65Support(const TS65Support&) = delete;
    TS65Support& operator=(const TS65Support&) = delete;
    ~TS65Support();

    void Init();
    FSINTF* GetFSInterfaceToTS65File() { return fileInterface_; }
    void SetPublicationRecord(const void* record);
    const uint8_t* GetPublicationRecord() const { return publicationRecord_; }
    // The u16 of the publication record at a byte offset.
    uint16_t GetPublicationWord(uint32_t offset) const;
    // Ends the document: the reader, the publication record, every map and
    // everything a document set. The installed-font cache stays: it describes
    // the machine, not the document.
    void Close();
    // Empties the maps and frees what they own.
    void Reset();

    uint32_t* ArmFirstValue();
    uint16_t* TakeFirstValue(uint32_t value);

    uint16_t GetJapaneseFlag() const { return japanese_; }
    void SetJapaneseFlag(uint16_t flag) { japanese_ = flag; }
    uint16_t IsInitialized() const { return initialized_; }

    uint32_t GetDocumentWordA() const { return documentWordA_; }
    void SetDocumentWordA(uint32_t word) { documentWordA_ = word; }
    uint32_t GetDocumentWordB() const { return documentWordB_; }
    void SetDocumentWordB(uint32_t word) { documentWordB_ = word; }
    uint32_t GetTOCStyleIdentifier() const { return tocStyleIdentifier_; }
    void SetTOCStyleIdentifier(uint32_t identifier) { tocStyleIdentifier_ = identifier; }
    uint32_t GetSpecialIdentifier(uint32_t which) const;
    void SetSpecialIdentifier(uint32_t which, uint32_t identifier);

    IStream* GetObjectListStream() const { return objectListStream_; }
    void SetObjectListStream(IStream* stream) { objectListStream_ = stream; }
    MVStream* GetInputStream() const { return inputStream_; }
    void SetInputStream(MVStream* stream) { inputStream_ = stream; }
    uint16_t* GetSizePreferenceFlag() const { return sizePreference_; }
    // A block of the module's memory, owned from then on; freed by Reset.
    void SetSizePreferenceFlag(uint16_t* flag);

    // The converter of the table object being read, owned; a new one deletes
    // the previous one, and so does Reset.
    TableObjectConverter* GetTableObjectConverter() const { return tableObjectConverter_; }
    void SetTableObjectConverter(TableObjectConverter* converter);

    // The storages opened for the object list, owned; a new list deletes the
    // previous one. Close and destruction give back what is still held.
    OpenedStorages* GetOpenedStorages() const { return openedStorages_; }
    void SetOpenedStorages(OpenedStorages* storages);

    // Streams of embedded objects whose entries the document's compound file
    // holds damaged: never opened, as if the objects lacked them. Reset
    // forgets them; a name too long for a compound file is not kept.
    void LeaveOutObjectStream(const wchar_t* object, const wchar_t* stream);
    bool IsObjectStreamLeftOut(const wchar_t* object, const wchar_t* stream) const;

    // The document's hyper-content entries, in object-list order.
    void AddHyperContentEntry(const tsmodule::HyperContentEntry& entry) {
        hyperContentEntries_.push_back(entry);
    }
    const tsmodule::ModuleVector<tsmodule::HyperContentEntry>& GetHyperContentEntries() const {
        return hyperContentEntries_;
    }

    // The index cross-references read so far; replaced whole, or not at all
    // when the copy fails.
    const tsmodule::ModuleVector<tsmodule::IndexMarkerEntry>& GetIndexMarkerEntries() const {
        return indexMarkerEntries_;
    }
    void SetIndexMarkerEntries(const tsmodule::ModuleVector<tsmodule::IndexMarkerEntry>& entries);

    // Record map.
    uint16_t AddRecordMapping(const TID_RIX& key, const MVID_MVType& identifier);
    uint16_t FindMappingByRIX(const TID_RIX& key, MVID_MVType& identifier);
    // Leaves the caller's key holding the record's RIX.
    uint16_t FindMappingByRID(TID_RID& key, MVID_MVType& identifier);
    uint16_t FindKeyByIdentifier(const MVID_MVType& identifier, TID_RIX& key);

    // Layers, master spreads, master pages and regular pages.
    uint16_t AddLayerMapping(uint32_t rid, uint32_t rix, uint32_t master, uint32_t regular);
    uint16_t FindLayerMapping(uint32_t rid, uint32_t& master, uint32_t& regular);
    // Mappings are only appended, so a count taken before a batch of them
    // lets the batch be taken back whole.
    size_t GetLayerMappingCount() const { return layers_.size(); }
    void DropLayerMappingsFrom(size_t count);
    uint16_t AddMasterSpreadMapping(uint32_t spread, uint32_t first, uint32_t second);
    uint16_t AddMasterPageMapping(uint32_t first, uint32_t second);
    uint16_t FindMasterPageMapping(uint32_t second, uint32_t& first);
    uint16_t AddPage(uint32_t page);
    uint16_t FindPageByNumber(uint32_t pageNumber, uint32_t& page);

    // Stories.
    uint16_t AddStoryMapping(const tsmodule::StoryMapping& mapping);
    // 0 for an index outside the table, which stays as it was.
    uint16_t SetStoryMapping(const tsmodule::StoryMapping& mapping, uint32_t index);
    uint16_t FindStoryMapping(uint32_t story, uint32_t textBlock, uint32_t& parentStory, uint16_t& tid,
                              uint32_t& rid, uint32_t& index);
    uint16_t GetStoryMapping(uint32_t index, tsmodule::StoryMapping& mapping);

    // Hyper-content objects and index topics.
    uint16_t AddHcmObjectMapping(uint32_t object, uint32_t element, uint32_t entry);
    uint16_t FindHcmObjectMapping(uint32_t object, uint32_t entry, uint32_t& element);
    uint16_t AddIndexTopicMapping(uint32_t element, uint32_t topic);
    uint16_t FindIndexTopic(uint32_t topic, uint32_t& element);

    // Column position lists, owned from the call on: a list refused because
    // Init has not run is deleted. The earlier list keeps a key entered twice.
    uint16_t AddColumnPositionList(MVGColumnPositionList* list, uint32_t key);
    uint16_t AddColumnPositionList(MVGColumnPositionList* list, uint32_t firstKey, uint32_t secondKey);
    MVGColumnPositionList* FindColumnPositionList(uint32_t key) const { return columnLists_.Find(key); }

    // Object links and the drawing-object pairs.
    uint16_t AddObjectLink(uint32_t key, uint32_t value);
    uint16_t FindObjectLink(uint32_t key, uint32_t& value);
    uint16_t AddDrawingObjectPair(uint32_t first, uint32_t second);
    uint32_t LookupDrawingObjectPair(uint32_t second);
    uint16_t AddDOSourcePair(uint32_t first, uint32_t second);
    uint32_t LookupDOSourcePair(uint32_t second);

    // Paragraph styles; the name is refused when longer than 255 characters.
    uint16_t AddParaStyleName(const char* name, uint32_t element);
    // The framework string is consumed: deleted whether or not it was taken.
    uint16_t AddParaStyleName(IMVString* name, uint32_t element);
    uint16_t FindTOCStyle(uint32_t styleIdentifier, uint32_t& tocStyle);
    // The styles that go into the table of contents, in style-table order.
    void AddTOCStyle(uint32_t styleIdentifier) { tocStyles_.push_back(styleIdentifier); }
    const tsmodule::ModuleVector<uint32_t>& GetTOCStyles() const { return tocStyles_; }

    // Fonts. The installed-font cache outlives Reset and Close.
    uint16_t AddFontName(const IMVString* name, const MVID_MVType& identifier, const TID_RIX& key);
    uint16_t FindFontName(const IMVString* name, MVID_MVType& identifier, TID_RIX& key);
    uint16_t UpdateFontName(const IMVString* name, const MVID_MVType& identifier, const TID_RIX& key);
    uint16_t FindFontStyles(const char* fontName, uint32_t& styles);

    // Inline graphics of the stories.
    uint16_t AddInlineGraphic(uint16_t key, uint32_t value,
                              const tsmodule::ModuleVector<uint32_t>& positions);
    uint32_t GetInlineGraphicCount() const { return static_cast<uint32_t>(inlineGraphics_.size()); }
    uint16_t GetInlineGraphicKey(uint32_t index, uint16_t& key) const;
    uint16_t FindInlineGraphic(uint16_t key, uint32_t& value,
                               tsmodule::ModuleVector<uint32_t>& positions) const;

    // Colours by name, model and components.
    uint16_t AddAttributeSet(const tsmodule::ColourEntry& entry);
    uint16_t FindAttributeSet(const tsmodule::ColourEntry& entry, uint32_t& element) const;
    uint32_t GetAttributeSetCount() const { return static_cast<uint32_t>(colourEntries_.size()); }
    // Drops the entries added since there were `count`; frees nothing.
    void ForgetAttributeSetsFrom(uint32_t count);

    // Colour keys; the 257th is refused.
    uint16_t AddColorKey(uint32_t identifier);
    uint16_t HasColorKey(uint32_t identifier) const;

private:
    void resetDocumentIdentifiers();
    void clearMaps();
    // What Reset frees; destruction frees it too, whether or not Init ran.
    void freeOwned();

    TableObjectConverter* tableObjectConverter_ = nullptr;
    uint32_t documentWordA_ = 0;
    uint32_t documentWordB_ = 2;
    FSINTF* fileInterface_ = nullptr;
    uint32_t tocStyleIdentifier_ = kNoIdentifier;
    uint8_t publicationRecord_[kPublicationRecordSize] = {};
    uint16_t japanese_ = 0;
    uint16_t initialized_ = 0;
    uint16_t firstValueLatch_ = 1;
    uint32_t firstValue_ = kNoIdentifier;
    IStream* objectListStream_ = nullptr;
    OpenedStorages* openedStorages_ = nullptr;
    tsmodule::ModuleVector<tsmodule::HyperContentEntry> hyperContentEntries_;
    tsmodule::ModuleVector<tsmodule::IndexMarkerEntry> indexMarkerEntries_;
    tsmodule::ModuleVector<tsmodule::ObjectStreamName> leftOutStreams_;
    MVStream* inputStream_ = nullptr;
    uint16_t* sizePreference_ = nullptr;
    uint32_t specialIdentifiers_[kSpecialIdentifierCount] = {kNoIdentifier, kNoIdentifier, kNoIdentifier,
                                                             kNoIdentifier};
    uint16_t oleInitializations_ = 0;

    RecordMap recordMap_;
    FontNameMap fontNames_{50};
    InstalledFontStyles installedFonts_;
    tsmodule::ModuleVector<tsmodule::LayerMapping> layers_;
    tsmodule::ModuleVector<tsmodule::MasterSpreadMapping> masterSpreads_;
    tsmodule::ModuleVector<tsmodule::ValuePair> masterPages_;
    tsmodule::ModuleVector<uint32_t> pages_;
    tsmodule::ModuleVector<tsmodule::StoryMapping> stories_;
    tsmodule::ModuleVector<tsmodule::HcmObjectMapping> hcmObjects_;
    ColumnPositionLists columnLists_;
    tsmodule::ModuleVector<tsmodule::ValuePair> indexTopics_;
    tsmodule::ModuleVector<tsmodule::ValuePair> objectLinks_;
    tsmodule::ModuleVector<tsmodule::ValuePair> drawingObjectPairs_;
    tsmodule::ModuleVector<tsmodule::ValuePair> sourcePairs_;
    tsmodule::ModuleVector<tsmodule::ParagraphStyleName> paragraphStyles_;
    tsmodule::ModuleVector<uint32_t> tocStyles_;
    tsmodule::ModuleVector<tsmodule::InlineGraphic> inlineGraphics_;
    tsmodule::ModuleVector<tsmodule::ColourEntry> colourEntries_;
    uint32_t colorKeys_[tsmodule::kColorKeyCapacity] = {};
    uint32_t colorKeyCount_ = 0;
};

// Colours entered while the scope lives leave the entries again unless kept:
// an element that fails to be made must not be found afterwards by a colour
// it brought.
class ColourEntriesScope {
public:
    explicit ColourEntriesScope(TS65Support& support)
        : support_(support), count_(support.GetAttributeSetCount()) {}
    ~ColourEntriesScope() {
        if (!kept_) support_.ForgetAttributeSetsFrom(count_);
    }
    ColourEntriesScope(const ColourEntriesScope&) = delete;
    ColourEntriesScope& operator=(const ColourEntriesScope&) = delete;

    void Keep() { kept_ = true; }

private:
    TS65Support& support_;
    uint32_t count_;
    bool kept_ = false;
};

// Creates the support object when there is none and counts one more user.
TS65Support* AcquireTS65Support();
// Counts one user less; the last one destroys the object.
void ReleaseTS65Support();
// Destroys the object whatever the count, which stays as it was.
void DestroyTS65Support();
