#pragma once

#include "lintel/inspect/ServicesControl.h"

#include <array>
#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <vector>

namespace lintel {

// The host's alerts, headless: each is recorded and answered from the queue a
// test filled; with the queue empty it takes its default, recorded as unanswered.
class Alerts {
public:
    struct Shown {
        LintelAlertKind kind;
        std::string message;
        std::array<std::string, 3> buttons;
        std::int16_t defaultButton;
        std::uint32_t alertID;
        std::int16_t answer = 0;
        bool answered = false;
    };

    // Shows an alert and answers the chosen button, kept within the buttons it has.
    std::int16_t show(Shown alert);
    // A warning the user may silence: nothing shown once silenced.
    std::int16_t showUnlessSilenced(Shown alert);

    void queueAnswer(std::int16_t button, bool dontShowAgain) { answers_.push_back({button, dontShowAgain}); }
    std::size_t queued() const { return answers_.size(); }
    const std::vector<Shown>& shown() const { return shown_; }
    const std::set<std::uint32_t>& silenced() const { return silenced_; }
    void silence(std::uint32_t alertID) { silenced_.insert(alertID); }
    void clear();

private:
    struct Answer {
        std::int16_t button;
        bool dontShowAgain;
    };
    bool takeAnswer(Shown& alert, bool& dontShowAgain);

    std::deque<Answer> answers_;
    std::vector<Shown> shown_;
    std::set<std::uint32_t> silenced_;
};

}  // namespace lintel
