#pragma once

// The host's progress bars as long work shows them: a bar over a range of
// steps whose user may cancel, and a fold-up bar for a step's own sub-task.
// Headless, nothing is drawn: every bar records what it was told, and whether
// the user cancelled comes from the harness's cancel-at-step queue.
#include "lintel/LintelAPI.h"
#include "lintel/TSString.h"

#include <cstdint>

class LINTEL_API RangeProgressBar {
public:
    RangeProgressBar(const TSString& title, std::int32_t first, std::int32_t last, bool16 showBar = kTrue,
                     bool16 cancelable = kTrue, void* controlData = nullptr, bool16 delayed = kTrue);
    ~RangeProgressBar();
    RangeProgressBar(const RangeProgressBar&) = delete;
    RangeProgressBar& operator=(const RangeProgressBar&) = delete;

    void SetPosition(std::int32_t position);
    void SetTaskText(const TSString& text);
    // Asked once a step: true from the step the harness queued a cancel for on.
    bool16 WasCancelled();

private:
    std::int32_t id_;
    std::int32_t asked_ = 0;
    bool16 cancelled_ = kFalse;
};

class LINTEL_API SubTaskFoldupProgressBar {
public:
    SubTaskFoldupProgressBar(const TSString& title, std::int32_t first, std::int32_t last);
    ~SubTaskFoldupProgressBar();
    SubTaskFoldupProgressBar(const SubTaskFoldupProgressBar&) = delete;
    SubTaskFoldupProgressBar& operator=(const SubTaskFoldupProgressBar&) = delete;

    void SetPosition(std::int32_t position);

private:
    std::int32_t id_;
};
