#pragma once

#include "LayerOrder.h"
#include "LayerRecords.h"
#include "PersistentMap.h"
#include "hostdoc/Document.h"
#include "lintel/ids.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace model {

// What a document holds, by the live UIDs of its objects. One state is one
// version of the document: commands make a new one, undo goes back to an older.
// Its maps are shared with the version it was copied from until changed, so a
// command costs what it changes, not what the document holds.

struct SpreadRecord {
    std::vector<UID> pages;
};

// A spread's two parts of one layer.
struct LayerParts {
    UID items, guides;
};

struct SpreadLayerRecord {
    UID spread, layer;
    bool guides = false;
};

// Every spread's parts of every layer. Shared by the versions of a document
// until a spread or a layer comes or goes: a version is copied for each
// command, and this grows with spreads times layers.
struct SpreadLayerTable {
    std::map<UID, SpreadLayerRecord> records;
    std::map<std::pair<UID, UID>, LayerParts> parts;  // by (spread, document layer)
};

struct PageRecord {
    UID spread;
    std::string name;
    hostdoc::Rect bounds;
    std::vector<UID> items;
};

struct ItemRecord {
    UID parent;          // a page or an item
    hostdoc::Item item;  // its description, children left out
    std::vector<UID> children;
    UID story;                                          // text frames and inlines
    UID link;                                           // graphic frames linked to a file
    UID hyperlinkSource;                                // when it is one
    std::map<std::uint32_t, std::vector<UID>> actions;  // buttons: by event class
    // Buttons: form-field attributes besides the name, by attribute ID.
    std::map<std::int32_t, std::string> fieldTexts;
    std::map<std::int32_t, bool> fieldFlags;
    UID layer;  // page items: the layer they lie on; children: none
};

struct StoryRecord {
    std::u16string text;
    std::vector<std::int32_t> paragraphStarts;
    std::vector<hostdoc::TextRun> runs;
    std::vector<UID> frames;  // in thread order
    bool vertical = false;    // lines run top to bottom
    bool readOnly = false;    // closed to editing in the layout (the workflow's lock)
};

// An assignment: stories of the document handed out for editing elsewhere.
struct AssignmentRecord {
    std::u16string name;
    std::vector<UID> stories;  // its members, in the order they joined
    std::int32_t updates = 0;  // how often its file was rewritten
};

struct HyperlinkRecord {
    UID source, destination, color;
    bool visible = false;
    std::int32_t borderWidth = 1;
    hostdoc::Highlight highlight = hostdoc::Highlight::None;
};

struct SourceRecord {
    UID hyperlink, item, story;
    std::int32_t start = 0, end = 0;
};

struct DestinationRecord {
    std::string url;
    UID page, story;
    std::int32_t index = 0;
    std::string name;           // empty for none
    bool bookmarkOnly = false;  // lists show it only through a bookmark
};

struct BookmarkRecord {
    std::string name;
    UID destination;
};

struct ActionRecord {
    hostdoc::ButtonAction action;
    UID page;
    UID sound;  // a sound action's sound, when the document holds it
    UID movie;  // a movie action's movie, when the document holds it
};

struct LinkRecord {
    UID item;          // for a story link: the story
    std::string file;  // for a story link: the story file's full path
    bool story = false;
};

// A managed story: its link (which is also its file's resource) and what the
// workflow recorded of it.
struct WorkflowRecord {
    UID link;
    std::uint64_t fileTime = 0;      // of the story file when the story was last updated from it
    std::int32_t recordedState = 0;  // the lock state last recorded
    bool marked = false;             // seen out of date by the bridge
    bool refreshedMissing = false;   // links refreshed for the missing file
    std::int32_t ownerNotices = 0;
    std::int32_t bridgeNotices = 0;  // the bridge told the story changed
};

// One adornment of a page item: its class and draw order.
struct AdornmentEntry {
    ClassID adornment;
    std::uint32_t drawOrder = 0;
    bool operator==(const AdornmentEntry&) const = default;
};

struct ModelState {
    std::string name, file;
    hostdoc::BlendSpace blendSpace = hostdoc::BlendSpace::DocumentRGB;
    std::vector<UID> spreadOrder;
    PersistentMap<UID, SpreadRecord> spreads;
    PersistentMap<UID, PageRecord> pages;
    PersistentMap<UID, ItemRecord> items;
    PersistentMap<UID, StoryRecord> stories;
    PersistentMap<UID, HyperlinkRecord> hyperlinks;
    PersistentMap<UID, SourceRecord> sources;
    PersistentMap<UID, DestinationRecord> destinations;
    PersistentMap<UID, ActionRecord> actions;
    std::vector<UID> soundOrder;          // as the document lists them
    PersistentMap<UID, std::string> sounds;    // their names
    std::vector<UID> movieOrder;  // as the document lists them
    decltype(sounds) movies;      // their names
    PersistentMap<UID, std::uint32_t> colors;  // 0xRRGGBB
    PersistentMap<UID, LinkRecord> links;
    // Pages whose tab order was set: their fields in that order.
    PersistentMap<UID, std::vector<UID>> tabOrders;
    // Assignments in the order they were made; the three status texts shown with the document.
    std::vector<UID> assignmentOrder;
    PersistentMap<UID, AssignmentRecord> assignments;
    std::u16string statusTexts[3];
    LayerOrder layerOrder;  // bottom first
    LayerRecords layers;
    std::shared_ptr<const SpreadLayerTable> spreadLayers = std::make_shared<const SpreadLayerTable>();
    UID activeLayer;
    UID lastNewLayer;  // what the commands of a new-layer sequence that name no layer mean
    std::vector<UID> lastCopies;  // what a move to a layer that names no items moves
    // Bookmarks, each naming a destination of the document.
    std::map<UID, BookmarkRecord> bookmarks;
    // Page items' adornments by draw order, lowest first; items without any have no entry.
    PersistentMap<UID, std::vector<AdornmentEntry>> adornments;
    // Managed stories by story UID, and in the order they became managed.
    PersistentMap<UID, WorkflowRecord> workflow;
    std::vector<UID> managedOrder;
    bool workflowBusy = false;

    // Pages in document order (spread by spread).
    std::vector<UID> pageOrder() const;
    const ItemRecord* item(UID uid) const;
    const PageRecord* page(UID uid) const;
    const StoryRecord* story(UID uid) const;
    const LayerRecord* layer(UID uid) const;
    // The layer of a page item, or of the page item a child belongs to.
    UID layerOf(UID item) const;
};

// Lookup in a record map; null when absent.
template <class Map>
const typename Map::mapped_type* findRecord(const Map& map, UID uid) {
    const auto found = map.find(uid);
    return found == map.end() ? nullptr : &found->second;
}
template <class V>
const V* findRecord(const PersistentMap<UID, V>& map, UID uid) {
    return map.lookup(uid);
}

}  // namespace model
