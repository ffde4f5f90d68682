#pragma once

// clang-format off
#include <windows.h>

#include "marvosa/MVG.h"
// clang-format on

#include <cstdint>

class MVMemXferBytes;
class MVMemStreamRead;

// A cell's text, UTF-16LE, handed to the framework as a byte stream.
class KTChildStory : public MVGChildStory, public Element {
public:
    KTChildStory(const uint8_t* text, uint32_t size);
    ~KTChildStory() override;

    Value* GetTextStream() override;

private:
    MVMemXferBytes* fText;
    MVMemStreamRead* fStream = nullptr;
};
