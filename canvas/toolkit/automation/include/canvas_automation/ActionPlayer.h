#pragma once

#include "canvas_automation/Action.h"
#include "canvas_nodes/Timestamp.h"
#include "canvas_windows/OS_Window.h"

#include <cstdint>

namespace zelui::automateui {

// Replays queued actions at their time offsets on a node timer of a hidden window,
// so that playback interleaves with the processing of the input it sends.
class ActionPlayer : public zelui::ui::OS_Window {
public:
    ActionPlayer();
    ~ActionPlayer() override;

    // The global player; made when absent and `create` is set.
    static ActionPlayer* GetGlobal(bool create);
    static bool IsPlaying();
    // Stops and deletes the global player, as the end of the canvas session does.
    static void DeleteGlobal();

    // Puts the actions before the queued ones, which wait for the new ones to end.
    void Load(const ActionList& actions);
    void Start();
    void Stop();

    bool OnTimer(std::intptr_t argument) override;

    std::size_t QueuedCount() const { return queue_.size(); }
    const ActionList& Queue() const { return queue_; }
    std::intptr_t TimerArgument() const { return timerArgument_; }

private:
    double secondsSinceStart() const;
    void scheduleNext();
    void playNext();
    void stopTimer();
    void finish();

    zelui::ui::Timestamp start_;
    std::intptr_t timerArgument_;
    ActionList queue_;
    bool timerRunning_ = false;
};

enum KeyScriptCommand : int {
    kKeyScriptSystemMenu = 0,
    kKeyScriptRight = 1,
    kKeyScriptDown = 2,
    kKeyScriptEnter = 3,
};

using KeyScript = std::deque<int>;

// Queues the commands as key presses for the focus node and starts the global
// player; false when a command is unknown (the list ends there).
bool PlayKeyScript(const KeyScript& commands);

// Adds the keys that reach the item of the path in the menu, from the menu's first
// item: Right moves along a bar (top-level mode), Down along a drop-down menu.
bool WalkMenu(HMENU menu, const std::deque<std::u16string>& itemPath, KeyScript& script, bool topLevel);

}  // namespace zelui::automateui
