#pragma once

#include "canvas_core/RefCountedObject.h"
#include "canvas_nodes/CountedRef.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace zelui::ui {

class UI_Node;
class UI_NodeTimerManager;

// One running node timer. The window's own kind sets a platform timer when made and
// kills it when the last reference goes.
class UI_NodeTimerData : public zelcore::utility::RefCountedObject {
public:
    UI_NodeTimerData(UI_Node* node, std::intptr_t argument, float seconds, UI_Node* window)
        : node_(node), argument_(argument), seconds_(seconds), window_(window) {}

    UI_Node* GetNode() const { return node_; }
    std::intptr_t GetArgument() const { return argument_; }
    float GetSeconds() const { return seconds_; }
    UI_Node* GetWindow() const { return window_; }
    UI_NodeTimerManager* GetManager() const { return manager_; }

private:
    friend class UI_NodeTimerManager;

    UI_Node* node_;
    std::intptr_t argument_;
    float seconds_;
    UI_Node* window_;
    UI_NodeTimerManager* manager_ = nullptr;
};

// Makes the records of one window's timers; the window kind sets the platform timer.
class UI_NodeTimerFactory {
public:
    virtual ~UI_NodeTimerFactory() = default;
    // A new record with a count of 0.
    virtual UI_NodeTimerData* MakeTimer(UI_Node* node, std::intptr_t argument, float seconds,
                                        UI_Node* window) = 0;
};

// A window node's timers, keyed by record.
class UI_NodeTimerManager {
public:
    UI_NodeTimerManager(UI_Node* window, std::unique_ptr<UI_NodeTimerFactory> factory)
        : window_(window), factory_(std::move(factory)) {}
    UI_NodeTimerManager(const UI_NodeTimerManager&) = delete;
    UI_NodeTimerManager& operator=(const UI_NodeTimerManager&) = delete;
    // Records that nodes still list forget this manager.
    ~UI_NodeTimerManager();

    CountedRef<UI_NodeTimerData> MakeTimer(UI_Node* node, std::intptr_t argument, float seconds);
    bool Knows(const UI_NodeTimerData* record) const;
    void Forget(UI_NodeTimerData* record);
    std::size_t size() const { return timers_.size(); }
    std::vector<UI_NodeTimerData*> Records() const {
        std::vector<UI_NodeTimerData*> records;
        for (const auto& entry : timers_) records.push_back(entry.second.get());
        return records;
    }

private:
    UI_Node* window_;
    std::unique_ptr<UI_NodeTimerFactory> factory_;
    std::map<const UI_NodeTimerData*, CountedRef<UI_NodeTimerData>> timers_;
};

}  // namespace zelui::ui
