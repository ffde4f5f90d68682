/*
 * Presents the document's general preferences to the framework as a view over a record it does not
 * own. The constructor keeps only the pointer, and no state is stored beside it. Creating the
 * element is therefore cheap, but the record has to stay in place for as long as a getter may be
 * called.
 */
#pragma once

#include "marvosa/MVG.h"

#include <windows.h>

#include <cstdint>

// The document's general preferences, read from the support's copy of the
// publication record, which outlives every element of the read.
class TS65GeneralPreferences : public MVGGeneralPreferences, public Element {
public:
    // Stores the pointer as it comes, without copying or checking what it points to.
    explicit TS65GeneralPreferences(const uint8_t* record) : Element(kElementType), fRecord(record) {}

    Value* GetPreference3() override;
    Value* GetPreference6() override;
    Value* GetBottomMargin() override;
    Value* GetPreference14() override;
    Value* GetPreference15() override;
    Value* GetPreference16() override;
    Value* GetPreference17() override;
    Value* GetPreference18() override;
    Value* GetGraphicsDisplayDefinition() override;
    Value* GetGraphicsDisplayOption() override;
    Value* GetPreference23() override;
    Value* GetPreference24() override;
    Value* GetPreference26() override;
    Value* GetHorizontalUnits() override;
    Value* GetPreference28() override;
    Value* GetPreference29() override;
    Value* GetLeftMargin() override;
    Value* GetPreference34() override;
    Value* GetPreference37() override;
    Value* GetRightMargin() override;
    Value* GetPreference42() override;
    Value* GetPreference43() override;
    Value* GetPreference44() override;
    Value* GetSmallCapsHorizontalScaling() override;
    Value* GetPreference47() override;
    Value* GetPreference48() override;
    Value* GetPreference49() override;
    Value* GetPreference51() override;
    Value* GetPreference52() override;
    Value* GetPreference53() override;
    Value* GetSubscriptHorizontalScaling() override;
    Value* GetSubscriptPosition() override;
    Value* GetSuperscriptHorizontalScaling() override;
    Value* GetSuperscriptPosition() override;
    Value* GetTextDirection() override;
    Value* GetPreference64() override;
    Value* GetTopMargin() override;
    Value* GetPreference66() override;
    Value* GetPreference67() override;
    Value* GetPreference68() override;
    Value* GetPreference69() override;
    Value* GetPreference70() override;
    Value* GetVerticalUnits() override;
    Value* GetPreference72() override;
    Value* GetPreference73() override;

private:
    // Takes the field's offset and the bit as arguments, so one helper can serve flags from
    // different places in the record.
    Value* flagOf(uint32_t offset, uint32_t bit) const;
    Value* textValue() const;

    // Borrowed: no destructor is declared here to free it, unlike TS65AdjustLayoutPreferences,
    // which takes over its bytes. Being const, it also keeps the getters from writing to the
    // shared record.
    const uint8_t* fRecord;
};
