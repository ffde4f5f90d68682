/*
 * Gives node tests a tree that needs no platform window. The root owns a real timer manager whose
 * factory makes records tied to the root's own counter, so starting a timer raises the count and
 * dropping its last reference lowers it. Views made by the helper are hung under the root, whose
 * plain logs and counters the test then reads. The root must outlive the records, since each
 * writes to its counter when destroyed.
 */
#pragma once

#include "canvas_nodes/UI_NodeTimerManager.h"
#include "canvas_nodes/UI_SubView.h"

#include <memory>
#include <vector>

namespace nodes_testing {

using namespace zelui::ui;

// Timer records that count themselves, so a test sees which timers still run.
class RecordingTimerFactory : public UI_NodeTimerFactory {
public:
    class Record : public UI_NodeTimerData {
    public:
        Record(UI_Node* node, std::intptr_t argument, float seconds, UI_Node* window, int& running)
            : UI_NodeTimerData(node, argument, seconds, window), running_(running) {
            ++running_;
        }
        ~Record() override { --running_; }

    private:
        // Refers to the root's counter, so the count follows the record's life and not the
        // manager's map: a record dropped from the map but still referenced elsewhere counts as
        // running.
        int& running_;
    };

    explicit RecordingTimerFactory(int& running) : running_(running) {}
    UI_NodeTimerData* MakeTimer(UI_Node* node, std::intptr_t argument, float seconds,
                                UI_Node* window) override {
        return new Record(node, argument, seconds, window, running_);
    }

private:
    int& running_;
};

// Stands where a window node would: the top of a tree, shown, recording every
// invalidation that climbs up to it.
class RecordingRootNode : public UI_Node {
public:
    explicit RecordingRootNode(RectF bounds = {0, 0, 100, 100}) : bounds_(bounds) {
        SetName("RecordingRootNode");
    }

    ScaleOffsetMatrix GetTransformToParent() override { return {bounds_.x, bounds_.y, 1, 1}; }
    RectL GetIntBounds(bool inParent) override {
        return zelcore::geom::ToLongRect(GetBounds(inParent), zelcore::geom::RectRounding::Nearest);
    }
    RectF GetBounds(bool inParent) override {
        // Without the parent the origin falls away: bounds of 10, 20, 30, 40 give 0, 0, 30, 40.
        return inParent ? bounds_ : RectF{0, 0, bounds_.width, bounds_.height};
    }
    void SetIntBounds(const RectL& bounds) override { bounds_ = zelcore::geom::ToFloatRect(bounds); }
    void SetBounds(const RectF& bounds) override { bounds_ = bounds; }
    void SetVisible(bool) override {}
    bool IsVisible() override { return true; }
    bool IsShown() override { return true; }
    void Invalidate(const RectL* local) override {
        // A null rectangle means the whole node and is logged as its full size, so a test compares
        // one kind of entry; the default root logs 0, 0, 100, 100.
        invalidated.push_back(local ? *local : GetIntBounds(false));
    }
    void Update(bool) override { ++updates; }
    void SetOpacity(float) override {}
    bool IsOSWindow() override { return false; }
    void CaptureMouse() override { ++mouseCaptures; }
    void ReleaseMouse() override { ++mouseReleases; }
    void OnFocusIn() override { ++focusIns; }
    void HandleOSEvent(OS_Event&) override {}
    bool ProcessOSEvent(OS_Event&) override { return true; }
    UI_NodeTimerManager* GetTimerManager(bool) override { return &timers; }

    // Stays declared before the manager: members are destroyed in reverse order, so the counter is
    // still there when the manager drops its last records.
    int runningTimers = 0;
    UI_NodeTimerManager timers{this, std::make_unique<RecordingTimerFactory>(runningTimers)};
    std::vector<RectL> invalidated;
    int updates = 0;
    int mouseCaptures = 0;
    int mouseReleases = 0;
    int focusIns = 0;

private:
    RectF bounds_;
};

// A view that remembers what it was told.
class RecordingView : public UI_SubView {
public:
    void OnNodeNotification(int kind) override { notifications.push_back(kind); }
    void OnResized(const RectF&) override { ++resized; }
    void OnEnabledChanged() override {
        ++enabledChanges;
        // The base handler runs too, so this view still reacts as a plain one; the other overrides
        // here only record and leave the base handler out.
        UI_SubView::OnEnabledChanged();
    }
    void OnChildAdded(UI_Node* node) override { added.push_back(node); }
    void OnChildRemoved(UI_Node* node) override { removed.push_back(node); }

    std::vector<int> notifications;
    // Plain pointers that keep no node alive: compare them, but don't follow one after its node
    // may have gone.
    std::vector<UI_Node*> added;
    std::vector<UI_Node*> removed;
    int resized = 0;
    int enabledChanges = 0;
};

// Makes a counted view and shows it in the given bounds.
template <typename View = RecordingView>
CountedRef<View> makeView(RectF bounds, bool visible = true) {
    // A new view is hidden and empty, so it gets its bounds first and is already in place when
    // shown. It has no parent yet, so none of this reaches a root's log.
    CountedRef<View> view(new View);
    view->SetBounds(bounds);
    view->SetVisible(visible);
    return view;
}

}  // namespace nodes_testing
