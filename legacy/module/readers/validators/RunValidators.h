#pragma once

#include "TSRunValidator.h"

// Character runs (class 28): the character-format block, then the run length.
class TSCFMTValidator final : public TSRunValidator {
public:
    int ValidateRecord(TID tid, RIX rix, uint8_t* record, bool& changed) override;
    TID RunTableOf(const uint8_t* storyRecord) override;
};

// Paragraph runs (class 11): the paragraph-format block, then the run length.
class TSPFMTValidator final : public TSRunValidator {
public:
    int ValidateRecord(TID tid, RIX rix, uint8_t* record, bool& changed) override;
    TID RunTableOf(const uint8_t* storyRecord) override;
};

// Tab runs (class 12): the tab count and the leader of each tab, then the run length.
class TSTFMTValidator final : public TSRunValidator {
public:
    int ValidateRecord(TID tid, RIX rix, uint8_t* record, bool& changed) override;
    TID RunTableOf(const uint8_t* storyRecord) override;
};
