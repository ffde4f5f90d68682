/*
 * Writes each call on an animation widget into one ordered record shared by the widgets, and draws
 * the fallback picture. Widget and view meet on their boss: setting a picture invalidates the
 * view, and Draw queries the widget to find the picture.
 */
#include "AnimationWidget.h"

#include "RecordedTexts.h"

#include "lintel/InterfacePtr.h"
#include "trellis/PNGArt.h"
#include "trellis/inspect/AnimationRecords.h"

#include <string>
#include <vector>

namespace trellis {
namespace {

std::vector<std::wstring>& calls() {
    static std::vector<std::wstring> record;
    return record;
}

void redraw(ITSUnknown* boss) {
    if (const InterfacePtr<IControlView> view(boss, IControlView::kDefaultIID); view) view->Invalidate();
}

}  // namespace

void AnimationWidget::LoadMovie(const TSString& movie, bool16 play) {
    // Loading "intro" to play at once records "load intro 1"; without playing it ends in 0.
    calls().push_back(L"load " + std::wstring(movie.GrabTString()) + (play ? L" 1" : L" 0"));
}

void AnimationWidget::SetFallbackPicture(PluginID plugin, std::uint32_t resourceID) {
    calls().push_back(L"fallback " + std::to_wstring(plugin.Get()) + L" " + std::to_wstring(resourceID));
    // Stored before the redraw is asked for, so drawing finds the new picture.
    fallback_ = Picture{plugin, resourceID};
    redraw(Boss());
}

void AnimationWidget::Play(std::int32_t frame) { calls().push_back(L"play " + std::to_wstring(frame)); }

void AnimationWidget::Stop() { calls().push_back(L"stop"); }

void AnimationView::Draw(IGraphicsPort* port) {
    const InterfacePtr<IAnimationWidget> widget(Boss(), IAnimationWidget::kDefaultIID);
    // The picture is not part of the interface, so the concrete class is needed; another
    // implementation gives null and nothing is drawn.
    const auto* animation = dynamic_cast<const AnimationWidget*>(widget.get());
    if (!animation || !animation->fallback()) return;
    const PNGArt picture(animation->fallback()->plugin, animation->fallback()->resourceID, kFalse);
    picture.Draw(port, TSPoint{0, 0});
}

}  // namespace trellis

std::int32_t TrellisAnimationCallCount() { return static_cast<std::int32_t>(trellis::calls().size()); }

std::int32_t TrellisAnimationCallAt(std::int32_t index, wchar_t* buffer, std::int32_t capacity) {
    return trellis::copyRecorded(trellis::calls(), index, buffer, capacity);
}

void TrellisClearAnimationCalls() { trellis::calls().clear(); }
