#pragma once

#include "marvosa/MVG.h"
#include "marvosa/MVString.h"

#include <windows.h>

#include <cstdint>

// The hyperlink elements a document's hyper-content entries become: the
// destinations (URL, page and text anchors), the sources (text ranges and
// drawing objects) and the links joining one to the other.

// One link: the last destination listed before its source, and its name.
class TS65Hyperlink : public MVGHyperlink, public Element {
public:
    TS65Hyperlink(uint32_t destination, uint32_t source, const CMVString& name);
    Value* GetDestinationID() override;
    Value* GetHyperlinkValue2() override;
    Value* GetName() override;
    Value* GetSourceID() override;

private:
    uint32_t fDestination;
    uint32_t fSource;
    CMVString fName;
};

// Only the container of an anchor list.
class TS65HyperlinkAnchor : public MVGHyperlinkAnchor, public Element {
public:
    TS65HyperlinkAnchor() : Element(kElementType) {}
    Value* GetHyperlinkAnchorValue1() override { return nullptr; }
    Value* GetHyperlinkAnchorValue3() override { return nullptr; }
    Value* GetHyperlinkAnchorValue4() override { return nullptr; }
    Value* GetHyperlinkAnchorValue5() override { return nullptr; }
};

class TS65HyperLinkList : public MVGHyperlinkList {};
class TS65HyperlinkSourceList : public MVGHyperlinkSourceList {};

class TS65HyperLinkPageAnchor : public MVGHyperLinkPageAnchor, public Element {
public:
    explicit TS65HyperLinkPageAnchor(uint32_t page) : Element(kElementType), fPage(page) {}
    Value* GetPageID() override;

private:
    uint32_t fPage;
};

class TS65HyperLinkTextAnchor : public MVGHyperLinkTextAnchor, public Element {
public:
    TS65HyperLinkTextAnchor(int32_t position, uint32_t story)
        : Element(kElementType), fPosition(position), fStory(story) {}
    Value* GetPosition() override;
    Value* GetStoryID() override;

private:
    int32_t fPosition;
    uint32_t fStory;
};

// Holds the address already rewritten.
class TS65HyperLinkURLAnchor : public MVGHyperLinkURLAnchor, public Element {
public:
    explicit TS65HyperLinkURLAnchor(const CMVString& address) : Element(kElementType), fAddress(address) {}
    Value* GetAddress() override;

private:
    CMVString fAddress;
};

class TS65HyperLinkTextSource : public MVGHyperLinkTextSource, public Element {
public:
    TS65HyperLinkTextSource(uint32_t story, int32_t begin, int32_t end)
        : Element(kElementType), fStory(story), fBegin(begin), fEnd(end) {}
    Value* GetBeginPosition() override;
    Value* GetEndPosition() override;
    Value* GetStoryID() override;

private:
    uint32_t fStory;
    int32_t fBegin;
    int32_t fEnd;
};

class TS65HyperLinkDOSource : public MVGHyperLinkDOSource, public Element {
public:
    explicit TS65HyperLinkDOSource(uint32_t object) : Element(kElementType), fObject(object) {}
    Value* GetObjectID() override;

private:
    uint32_t fObject;
};
