/*
 * Plays a queue of timed actions from a timer. Load fills the queue, Start takes the zero time and
 * sets the timer for the front action, and OnTimer hands over to playNext, which sets the next
 * timer and executes one action. When the queue runs dry, finish stops playback and gives up the
 * global reference, so the player may be gone once Start or OnTimer returns.
 */
#include "canvas_automation/ActionPlayer.h"

#include "canvas_automation/ActionRecorder.h"
#include "canvas_automation/AutomationOptions.h"
#include "canvas_nodes/UI_NodeManager.h"

#include <filesystem>

namespace zelui::automateui {

namespace {

zelui::ui::CountedRef<ActionPlayer>& globalPlayer() {
    static zelui::ui::CountedRef<ActionPlayer> player;
    return player;
}

// Kept outside the object, so IsPlaying answers even when no player exists.
bool gPlaying = false;

std::intptr_t takeTimerArgument() {
    auto* manager = zelui::ui::UI_NodeManager::Get();
    return manager ? manager->TakeTimerArgument() : -2;
}

std::u16string debugRecordingPath() {
    wchar_t module[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, module, MAX_PATH);
    const auto path = std::filesystem::path(module).parent_path() / L"ActionPlayerDebug.xml";
    const std::wstring text = path.wstring();
    return std::u16string(text.begin(), text.end());
}

}  // namespace

ActionPlayer::ActionPlayer() : timerArgument_(takeTimerArgument()) {
    SetName("ActionPlayer");
    CreateOSWindow(u"OS_ActionPlayerWindow", nullptr, {}, 0, WS_EX_NOACTIVATE | WS_EX_NOPARENTNOTIFY);
}

ActionPlayer::~ActionPlayer() { stopTimer(); }

ActionPlayer* ActionPlayer::GetGlobal(bool create) {
    if (!globalPlayer() && create) globalPlayer() = new ActionPlayer;
    return globalPlayer().get();
}

bool ActionPlayer::IsPlaying() { return gPlaying; }

void ActionPlayer::DeleteGlobal() {
    if (ActionPlayer* player = globalPlayer().get()) player->finish();
}

double ActionPlayer::secondsSinceStart() const {
    return static_cast<double>(zelui::ui::SecondsBetween(zelui::ui::CaptureTimestamp(), start_));
}

void ActionPlayer::stopTimer() {
    if (!timerRunning_) return;
    StopTimer(timerArgument_);
    timerRunning_ = false;
}

void ActionPlayer::Load(const ActionList& actions) {
    if (actions.empty()) return;
    const bool restart = timerRunning_;
    stopTimer();
    // New actions go in front of the queued ones. Five seconds in, a list timed 0.5 and 3.0
    // becomes 5.5 and 8.0, and a queued action at 6.0 moves to 9.0. The offset is read before that
    // shift, and the list is walked backwards because push_front reverses the order.
    const double lastOffset = actions.back()->timestamp;
    const double elapsed = gPlaying ? secondsSinceStart() : 0.0;
    if (lastOffset > 0)
        for (const ActionRef& queued : queue_) queued->timestamp += lastOffset;
    for (auto it = actions.rbegin(); it != actions.rend(); ++it) {
        (*it)->timestamp += elapsed;
        queue_.push_front(*it);
    }
    if (restart) scheduleNext();
}

void ActionPlayer::Start() {
    if (gPlaying) Stop();
    if (AutomationOptions::debugPlayback) ActionRecorder::GetInstance().StartRecording(debugRecordingPath());
    start_ = zelui::ui::CaptureTimestamp();
    gPlaying = true;
    if (!queue_.empty())
        scheduleNext();
    else
        finish();
}

void ActionPlayer::Stop() {
    stopTimer();
    gPlaying = false;
    if (AutomationOptions::debugPlayback) ActionRecorder::GetInstance().StopRecording(false);
}

void ActionPlayer::scheduleNext() {
    // An overdue action gets a delay of 0; the queue must not be empty here.
    const double delay = std::max(0.0, queue_.front()->timestamp - secondsSinceStart());
    StartTimer(static_cast<float>(delay), timerArgument_);
    timerRunning_ = true;
}

bool ActionPlayer::OnTimer(std::intptr_t argument) {
    if (!gPlaying || argument != timerArgument_) return false;
    stopTimer();
    playNext();
    return true;
}

void ActionPlayer::playNext() {
    // Held: the action may bring windows down, and this player with them.
    zelui::ui::CountedRef<ActionPlayer> self(this);
    ActionRef action = queue_.front();
    queue_.pop_front();
    bool scheduled = false;
    // The next timer starts before Execute, so the next action can fall due while this one is
    // still running.
    if (!queue_.empty()) {
        scheduleNext();
        scheduled = true;
    }
    action->Execute();
    // The action may have loaded more into an empty queue, which Load does not schedule when no
    // timer was running.
    if (!scheduled && !queue_.empty() && !timerRunning_) scheduleNext();
    if (queue_.empty() && !timerRunning_) finish();
}

void ActionPlayer::finish() {
    Stop();
    queue_.clear();
    // Comes last, because giving up the reference may destroy this object.
    if (globalPlayer().get() == this) globalPlayer().reset();
}

}  // namespace zelui::automateui
