#pragma once

#include "marvosa/MVG.h"

#include <windows.h>

#include <cstdint>

// A cell's story: the parent over the child that holds the text, and the
// runs over the text's bytes (both ends included).
class KTParentStory : public MVGParentStory, public Element {
public:
    KTParentStory() : Element(kElementType) {}
};

class KTParagraphRunList : public MVGParagraphRunList {};
class KTCharacterRunList : public MVGCharacterRunList {};

class KTParagraphRun : public MVGParagraphRun, public Element {
public:
    KTParagraphRun(uint32_t start, uint32_t end) : Element(kElementType), fStart(start), fEnd(end) {}

    Value* GetEndIndex() override;
    Value* GetStartIndex() override;

private:
    uint32_t fStart;
    uint32_t fEnd;
};

class KTCharacterRun : public MVGCharacterRun, public Element {
public:
    KTCharacterRun(uint32_t start, uint32_t end) : Element(kElementType), fStart(start), fEnd(end) {}

    Value* GetEndIndex() override;
    Value* GetStartIndex() override;

private:
    uint32_t fStart;
    uint32_t fEnd;
};
