/*
 * Holds a counted reference to each timer record, keyed by the record's own address, while the
 * record points back through manager_. Forget and the destructor cut that back pointer.
 */
#include "canvas_nodes/UI_NodeTimerManager.h"

namespace zelui::ui {

UI_NodeTimerManager::~UI_NodeTimerManager() {
    // Other holders' references can keep a record alive past this point, so its back pointer must
    // not outlast the manager.
    for (auto& [key, record] : timers_) record->manager_ = nullptr;
}

CountedRef<UI_NodeTimerData> UI_NodeTimerManager::MakeTimer(UI_Node* node, std::intptr_t argument,
                                                            float seconds) {
    CountedRef<UI_NodeTimerData> record(factory_->MakeTimer(node, argument, seconds, window_));
    record->manager_ = this;
    timers_.emplace(record.get(), record);
    return record;
}

bool UI_NodeTimerManager::Knows(const UI_NodeTimerData* record) const { return timers_.count(record) != 0; }

void UI_NodeTimerManager::Forget(UI_NodeTimerData* record) {
    const auto found = timers_.find(record);
    if (found == timers_.end()) return;
    // Out of the map before the reference goes: the record's end may call back here.
    CountedRef<UI_NodeTimerData> held = std::move(found->second);
    timers_.erase(found);
    held->manager_ = nullptr;
}

}  // namespace zelui::ui
