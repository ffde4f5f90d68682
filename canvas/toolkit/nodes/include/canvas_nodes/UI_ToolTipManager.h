#pragma once

#include "canvas_core/RefCountedObject.h"
#include "canvas_nodes/CountedRef.h"
#include "canvas_nodes/Timestamp.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zelui::ui {

class UI_Node;

// The node-timer argument kept for the tool tip.
constexpr std::intptr_t kToolTipTimer = -1;

// A tip on show for a node; the window kind puts up a platform tip window when made
// and takes it down when the last reference goes.
class UI_ToolTip : public zelcore::utility::RefCountedObject {
public:
    UI_ToolTip(std::u16string text, UI_Node* node) : text_(std::move(text)), node_(node) {}

    const std::u16string& GetText() const { return text_; }
    UI_Node* GetNode() const { return node_; }

private:
    std::u16string text_;
    UI_Node* node_;
};

// Which tip shows for the hovered node, when, and for how long.
class UI_ToolTipManager {
public:
    // Makes the tip for a text and node, with a count of 0; the windows layer installs
    // the one that puts up a platform tip.
    using MakeToolTip = std::function<UI_ToolTip*(const std::u16string& text, UI_Node* node)>;

    static constexpr double kShowDelaySeconds = 0.75;
    static constexpr double kQuickSuccessionSeconds = 0.375;
    static constexpr float kDisplaySeconds = 5.0f;

    UI_ToolTipManager();
    UI_ToolTipManager(const UI_ToolTipManager&) = delete;
    UI_ToolTipManager& operator=(const UI_ToolTipManager&) = delete;

    void SetMakeToolTip(MakeToolTip make) { makeToolTip_ = std::move(make); }

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool TipsAllowed() const { return enabled_ && suspensionCount_ == 0; }
    int SuspensionCount() const { return suspensionCount_; }

    // The hovered node's own tip, else that of the nearest ancestor that provides its
    // tip for it; none while an input capture is active.
    UI_Node* NodeWhoseTipApplies(UI_Node* hovered) const;
    // After a hover change.
    void UpdateToolTip();
    // Shows the tip now or after the delay, and answers whether a tip applies.
    bool UpdateForNode(UI_Node* node, bool force);
    // The tool-tip timer of `node` fired.
    void OnTimer(UI_Node* node);
    // At once when a tip came or went a moment ago, so the next tip follows without the wait.
    double GetShowDelay() const { return GetShowDelay(CaptureTimestamp()); }
    double GetShowDelay(const Timestamp& now) const;
    void Show(const std::u16string& text, UI_Node* node);
    void Hide();
    bool IsShowingFor(const UI_Node* node) const { return tip_ && tip_->GetNode() == node; }
    CountedRef<UI_ToolTip> CurrentTip() const { return tip_; }
    const std::optional<Timestamp>& LastChangeTime() const { return lastChangeTime_; }

private:
    friend class UI_SuspendToolTips;

    bool enabled_ = true;
    int suspensionCount_ = 0;
    CountedRef<UI_ToolTip> tip_;
    std::optional<Timestamp> lastChangeTime_;
    MakeToolTip makeToolTip_;
};

// Keeps tips off for its life, hiding the one on show.
class UI_SuspendToolTips {
public:
    UI_SuspendToolTips();
    ~UI_SuspendToolTips();
    UI_SuspendToolTips(const UI_SuspendToolTips&) = delete;
    UI_SuspendToolTips& operator=(const UI_SuspendToolTips&) = delete;

private:
    UI_ToolTipManager* tips_ = nullptr;
};

}  // namespace zelui::ui
