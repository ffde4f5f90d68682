// Progress bars recorded rather than drawn, cancelled from the harness's queue.
#include "lintel/ProgressBars.h"

#include "lintel/inspect/ProgressControl.h"

#include <deque>
#include <string>

namespace {

struct ProgressRecord {
    std::string log;
    // The copy LintelProgressLog hands out; later notes and clears do not touch it, but the next
    // call there overwrites it.
    std::string answered;
    // Steps waiting for a bar: each new RangeProgressBar takes one from the front, while foldup
    // bars take none.
    std::deque<std::int32_t> cancelAt;
    // Shared by both kinds of bar and not reset when the log is cleared, so IDs go on rising.
    std::int32_t nextId = 1;
};

ProgressRecord& record() {
    static ProgressRecord progress;
    return progress;
}

void note(const std::string& line) { record().log += line + "\n"; }

std::string textOf(const TSString& text) { return ToUTF8(text); }

}  // namespace

RangeProgressBar::RangeProgressBar(const TSString& title, std::int32_t first, std::int32_t last, bool16,
                                   bool16, void*, bool16)
    : id_(record().nextId++) {
    note("range " + std::to_string(id_) + " " + textOf(title) + " " + std::to_string(first) + " " +
         std::to_string(last));
    if (!record().cancelAt.empty()) {
        asked_ = -record().cancelAt.front();
        record().cancelAt.pop_front();
    }
}

RangeProgressBar::~RangeProgressBar() { note("end " + std::to_string(id_)); }

void RangeProgressBar::SetPosition(std::int32_t position) {
    note("position " + std::to_string(id_) + " " + std::to_string(position));
}

void RangeProgressBar::SetTaskText(const TSString& text) {
    note("task " + std::to_string(id_) + " " + textOf(text));
}

// asked_ counts up from minus the queued step to 0, the step the user cancels at.
bool16 RangeProgressBar::WasCancelled() {
    // With 2 queued the constructor left asked_ at -2: the first call makes it -1, the second
    // reaches 0 and sets cancelled_, which nothing here resets. At 0 the count stops, so later
    // calls just repeat the answer.
    if (asked_ < 0 && ++asked_ == 0) cancelled_ = kTrue;
    note("asked " + std::to_string(id_) + " " + (cancelled_ ? "1" : "0"));
    return cancelled_;
}

SubTaskFoldupProgressBar::SubTaskFoldupProgressBar(const TSString& title, std::int32_t first,
                                                   std::int32_t last)
    : id_(record().nextId++) {
    note("foldup " + std::to_string(id_) + " " + textOf(title) + " " + std::to_string(first) + " " +
         std::to_string(last));
}

SubTaskFoldupProgressBar::~SubTaskFoldupProgressBar() { note("end " + std::to_string(id_)); }

void SubTaskFoldupProgressBar::SetPosition(std::int32_t position) {
    note("position " + std::to_string(id_) + " " + std::to_string(position));
}

void LintelQueueProgressCancelAt(std::int32_t step) {
    // Zero or less drops the steps still queued; bars already constructed keep the step they took.
    if (step <= 0)
        record().cancelAt.clear();
    else
        record().cancelAt.push_back(step);
}

const char* LintelProgressLog() {
    record().answered = record().log;
    return record().answered.c_str();
}

void LintelClearProgressLog() { record().log.clear(); }
