#pragma once

#include "tsmodule/ModuleContainers.h"
#include "tsmodule/TS65TableListState.h"

#include <cstdint>

class MVMemXferBytes;

// One story: its text as the child story's stream, the lengths of its runs cut
// to that text, and the entries that tie its text blocks to it.
class TS65StoryState : public TS65TableListState {
public:
    static constexpr uint32_t kRecordSize = 40;
    // The longest range of characters read at once.
    static constexpr uint32_t kTextChunk = 20480;

    void Init(uint16_t tid, uint32_t rix, uint32_t parent);
    Element* CreateElement() override;
    // The story's run lists, each over the lengths of the final text.
    TS65State* NextChildState() override;

    // The run lengths the run lists will walk, as Init cut them.
    const tsmodule::ModuleVector<uint32_t>& CharacterRunLengths() const { return fCharacterRuns; }
    const tsmodule::ModuleVector<uint32_t>& ParagraphRunLengths() const { return fParagraphRuns; }
    const tsmodule::ModuleVector<uint32_t>& TabRunLengths() const { return fTabRuns; }
    const tsmodule::ModuleVector<uint32_t>& SubTextRunLengths() const { return fSubTextRuns; }
    const tsmodule::ModuleVector<uint16_t>& SubTextRunKinds() const { return fSubTextKinds; }

private:
    uint16_t TableOf(uint32_t offset) const;
    uint32_t CountOf(uint16_t tid, const char* failure);
    // A record of one of the story's tables; a missing one is a failed read.
    const uint8_t* RecordOf(uint16_t tid, uint32_t rix, const char* failure);
    void ReadCharacterRuns(uint32_t characters);
    void ReadParagraphRuns();
    void ReadTabRuns(uint32_t characters);
    void ReadSubTextRuns();
    // The text, converted, or null for a story without characters.
    MVMemXferBytes* ReadText();
    // The story's final text from the converted bytes; grows the run lengths
    // by what each replacement adds.
    tsmodule::ModuleVector<uint8_t> ProcessStoryText(const uint8_t* converted, uint32_t count);
    void AddStoryToMappingTable();
    void AddStoryChildren(Element& story);
    void AddInlineGraphic();

    uint8_t fRecord[kRecordSize] = {};
    uint32_t fRIX = 0;
    uint32_t fParent = 0xFFFFFFFF;
    tsmodule::ModuleVector<uint32_t> fCharacterRuns;
    tsmodule::ModuleVector<uint32_t> fParagraphRuns;
    tsmodule::ModuleVector<uint32_t> fTabRuns;
    tsmodule::ModuleVector<uint32_t> fSubTextRuns;
    tsmodule::ModuleVector<uint16_t> fSubTextKinds;
    tsmodule::ModuleVector<uint32_t> fInlinePositions;
    tsmodule::ModuleVector<uint32_t> fDropCapStarts;
    uint32_t fNextChild = 0;
};
