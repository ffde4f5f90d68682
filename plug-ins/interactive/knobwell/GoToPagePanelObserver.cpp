// The Go To Page action's panel: the page as the reader counts it (the stored
// 0-based page plus 1, at most the document's page count, shown beside it)
// and the zoom to show it at. A number is written once committed, minus 1,
// and only when it differs, so confirming the shown number of a page past the
// end writes the last page but leaving it alone writes nothing.
#include "BehaviorsTreeViewAdapter.h"
#include "CBehaviorPanelObserver.h"
#include "FormFieldUIUtils.h"
#include "NumberedChoices.h"
#include "lintel/IDocument.h"
#include "lintel/ISelection.h"
#include "shell/RegisterImplementation.h"
#include "trellis/IListControllers.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <string>

namespace {

constexpr WidgetID kZoomList = 0x15923, kPageField = 0x159FE, kPageCount = 0x159FF;

// The page count of the active selection's document; 0 without one.
std::int32_t documentPageCount() {
    const auto target = knobwell::QueryActiveTarget();
    IDataBase* database = target ? target->GetDataBase() : nullptr;
    const InterfacePtr<IPageList> pages(
        database ? static_cast<IPageList*>(database->Instantiate(kRootUID, kPageListIID)) : nullptr);
    return pages ? pages->GetPageCount() : 0;
}

// The whole number a text starts with, saturated to 32 bits; false for a text
// that starts with none.
bool parsePageText(const TSString& text, std::int64_t& number) {
    const wchar_t* digits = text.GrabTString();
    wchar_t* end = nullptr;
    const long long parsed = std::wcstoll(digits, &end, 10);
    if (end == digits) return false;
    number = std::clamp<long long>(parsed, INT32_MIN, INT32_MAX);
    return true;
}

class GoToPagePanelObserver final : public CBehaviorKindPanelObserver {
public:
    using CBehaviorKindPanelObserver::CBehaviorKindPanelObserver;

protected:
    InputWidgets GetInputWidgets() const override {
        return {{kZoomList, kDropDownProtocol}, {kPageField, ITextControlData::kDefaultIID}};
    }
    bool WritesCommittedTextOnly() const override { return true; }
    void LoadFromBehavior(IBehaviorData* action) override;
    bool16 ApplyToBehavior(IBehaviorData* action) override;
};

void GoToPagePanelObserver::LoadFromBehavior(IBehaviorData* action) {
    if (!action) {
        const auto selected = knobwell::QueryActionData(knobwell::GetCurrentAction(Boss()));
        if (selected) LoadFromBehavior(selected.get());
        return;
    }
    knobwell::FillNumberedChoices(Boss(), kZoomList, knobwell::kZoomChoices);
    knobwell::SelectNumberedChoice(Boss(), kZoomList, action->GetZoom());
    const std::int32_t count = documentPageCount();
    TSString countText((L"/ " + std::to_wstring(count)).c_str());
    countText.SetTranslatable(kFalse);
    SetTextControlData(kPageCount, countText, nullptr, kTrue, kFalse);
    const std::int64_t shown = std::min<std::int64_t>(std::int64_t{action->GetPageNumber()} + 1, count);
    TSString pageText(std::to_wstring(shown).c_str());
    pageText.SetTranslatable(kFalse);
    SetTextControlData(kPageField, pageText, nullptr, kTrue, kFalse);
    if (const auto range = knobwell::QueryOwnOrRelatedWidget<IRangeData>(Boss(), kPageField))
        range->SetRange(range->GetLower(), count);
}

bool16 GoToPagePanelObserver::ApplyToBehavior(IBehaviorData* action) {
    if (!action) return kFalse;
    bool changed = false;
    std::int32_t zoom = 0;
    if (knobwell::SelectedNumberedChoice(Boss(), kZoomList, zoom) && zoom != action->GetZoom()) {
        action->SetZoom(zoom);
        changed = true;
    }
    std::int64_t typed = 0;
    if (parsePageText(GetTextControlData(kPageField), typed)) {
        const auto page = static_cast<std::int32_t>(std::max<std::int64_t>(typed - 1, INT32_MIN));
        if (page != action->GetPageNumber()) {
            action->SetPageNumber(page);
            changed = true;
        }
    }
    return changed ? kTrue : kFalse;
}

}  // namespace

REGISTER_IMPLEMENTATION(GoToPagePanelObserver, 0x159F3, false);
