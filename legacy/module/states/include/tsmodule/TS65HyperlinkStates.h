#pragma once

#include "tsmodule/ModuleContainers.h"
#include "tsmodule/SupportMaps.h"
#include "tsmodule/TS65State.h"

#include <cstdint>

class TS65Support;

// The states that turn the document's hyper-content entries into hyperlink
// elements. Each holds its own copy of the entries from Init on and builds its
// whole list in one CreateElement; none has children.
class TS65HyperContentState : public TS65State {
public:
    ~TS65HyperContentState() override;
    // Takes a use of the support and copies its entries.
    void Init() override;

protected:
    void RequireInit() const;

    TS65Support* fSupport = nullptr;
    tsmodule::ModuleVector<tsmodule::HyperContentEntry> fEntries;
    uint32_t fEntryCount = 0;
    uint32_t fCurrentEntry = 0;
};

// The destinations: the publication's URL and page anchors, and one story's
// text anchors; a document without entries has no anchor container at all.
class TS65HyperlinkAnchorListState : public TS65HyperContentState {
public:
    Element* CreateElement() override;
    // A text anchor for every destination marker of the story; a marker whose
    // place cannot be found lies at 0.
    Element* CreateTextAnchors(uint32_t storyRID, uint32_t storyElement);
};

// The text sources of one story.
class TS65HyperlinkSourceListState : public TS65HyperContentState {
public:
    TS65HyperlinkSourceListState(uint32_t storyRID, uint32_t storyElement)
        : fStoryRID(storyRID), fStoryElement(storyElement) {}
    Element* CreateElement() override;

private:
    uint32_t fStoryRID;
    uint32_t fStoryElement;
};

// The drawing objects that are link sources.
class TS65HyperlinkDOSourceListState : public TS65HyperContentState {
public:
    Element* CreateElement() override;

private:
    uint16_t fImage = 0;
};

// One link per source entry, to the last destination listed before it.
class TS65HyperLinkListState : public TS65HyperContentState {
public:
    Element* CreateElement() override;
};
