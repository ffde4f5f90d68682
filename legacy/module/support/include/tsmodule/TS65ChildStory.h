#pragma once

#include "marvosa/MVG.h"

#include <windows.h>

#include <cstdint>

class MVMemXferBytes;
class MVMemStreamRead;

// The text of one story, handed to the framework as a byte stream; the
// story's run lists hang below it. The publication's stories and a table
// cell's text both take this form.
class TS65ChildStory : public MVGChildStory, public Element {
public:
    // Takes the text, or null for a story without text.
    explicit TS65ChildStory(MVMemXferBytes* text);
    ~TS65ChildStory() override;

    // A copy of the `size` bytes at `text`, ready to be read from its start.
    // A copy that cannot be made whole raises the module's failure with
    // `failure`: a story must never stand for less text than it has.
    static MVMemXferBytes* HoldText(const uint8_t* text, uint32_t size, const char* failure);

    Value* GetTextStream() override;

private:
    MVMemXferBytes* fText;
    MVMemStreamRead* fStream = nullptr;
};
