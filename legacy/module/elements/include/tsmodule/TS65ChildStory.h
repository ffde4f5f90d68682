#pragma once

// clang-format off
#include <windows.h>

#include "marvosa/MVG.h"
// clang-format on

class MVMemXferBytes;
class MVMemStreamRead;

// The text of one story, handed to the framework as a byte stream; the
// story's run lists hang below it.
class TS65ChildStory : public MVGChildStory, public Element {
public:
    // Takes the text, or null for a story without text.
    explicit TS65ChildStory(MVMemXferBytes* text);
    ~TS65ChildStory() override;

    Value* GetTextStream() override;

private:
    MVMemXferBytes* fText;
    MVMemStreamRead* fStream = nullptr;
};
