#pragma once

#include "marvosa/MVG.h"

#include <windows.h>

#include <cstdint>

// A place in a story's text that the index lists under a topic.
class TS65IndexEntry : public MVGIndexEntry, public Element {
public:
    TS65IndexEntry(uint32_t topic, int32_t position)
        : Element(kElementType), fTopic(topic), fPosition(position) {}

    Value* GetIndexTopicID() override;
    Value* GetPosition() override;

private:
    uint32_t fTopic;
    int32_t fPosition;
};

// What an index entry refers to: another topic for a cross-reference, else a
// kind of page reference, a paragraph style or a count of paragraphs.
class TS65IndexReference : public MVGIndexReference, public Element {
public:
    // The type values of a reference; only these two carry a value of their own.
    static constexpr uint32_t kStyleRange = 3;
    static constexpr uint32_t kParagraphCount = 8;

    struct Fields {
        uint32_t type = 0;
        uint32_t value = 0xFFFFFFFF;
        uint16_t crossReference = 0;
        uint16_t options[3] = {};
        uint32_t styleRID = 0;
        uint32_t count = 0;
    };

    explicit TS65IndexReference(const Fields& fields) : Element(kElementType), f(fields) {}

    Value* GetOptionBit0() override;
    Value* GetOptionBit1() override;
    Value* GetOptionBit2() override;
    Value* GetReferenceType() override;
    Value* GetReferenceValue() override;
    Value* GetIsCrossReference() override;
    Value* GetIndexReferenceValue7() override { return nullptr; }
    Value* GetCount() override;

private:
    Value* styleValue() const;

    Fields f;
};
