/*
 * Tells the framework about a block's text from three values fixed at construction. The story is
 * held as a number, not as a pointer, so this element neither owns it nor keeps it alive. The
 * numbered getters have nothing to give and return null.
 */
#pragma once

#include "marvosa/MVG.h"

#include <windows.h>

#include <cstdint>

// The text a text block shows: which story, in which direction, and whether
// the story runs on through other blocks.
class TS65Text : public MVGText, public Element {
public:
    // The two flags stand side by side and are both bool, so swapping them still compiles: (7,
    // true, false) is story 7, threaded and not vertical, while (7, false, true) is vertical and
    // not threaded.
    TS65Text(uint32_t parentStory, bool threaded, bool vertical)
        : Element(kElementType), fParentStory(parentStory), fThreaded(threaded), fVertical(vertical) {}

    Value* GetTextValue1() override { return nullptr; }
    Value* GetTextValue2() override { return nullptr; }
    Value* GetTextValue3() override { return nullptr; }
    Value* GetTextValue4() override { return nullptr; }
    Value* GetTextValue5() override { return nullptr; }
    Value* GetTextValue6() override { return nullptr; }
    Value* GetTextValue7() override { return nullptr; }
    Value* GetTextValue10() override { return nullptr; }
    Value* GetTextValue11() override { return nullptr; }
    Value* GetTextValue13() override { return nullptr; }
    Value* GetTextValue14() override { return nullptr; }
    Value* GetTextValue15() override { return nullptr; }
    Value* GetTextValue16() override { return nullptr; }
    Value* GetTextValue17() override { return nullptr; }
    Value* GetStory() override;
    Value* GetTextDirection() override;
    Value* GetTextValue20() override { return nullptr; }
    Value* GetTextValue21() override { return nullptr; }
    Value* GetTextValue28() override { return nullptr; }
    Value* GetTextValue35() override { return nullptr; }
    Value* GetTextValue36() override { return nullptr; }
    Value* GetThreaded() override;

private:
    uint32_t fParentStory;
    bool fThreaded;
    bool fVertical;
};
