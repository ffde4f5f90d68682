// The export-options dialogs' controller: the dialog's page range shown as
// text (empty for all pages) and written back when the user confirms.
#include "exportui/ExportOptionsIDs.h"
#include "lintel/IExportPageRange.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CDialogController.h"

namespace {

using namespace exportui;

// The page ranges of the SWF and the YRF options; a dialog has one of them.
constexpr TSIID kRangeIIDs[] = {TSIID{0x2050E}, TSIID{0x2050F}};
constexpr std::int32_t kAllPages = 0;
constexpr std::int32_t kRangeText = 1;

class ExportOptionsController final : public CDialogController {
public:
    using CDialogController::CDialogController;

    void InitializeDialogFields(ITSUnknown*) override {
        const InterfacePtr<IExportPageRange> range = pageRange();
        SetTextControlData(kPageRangeWidget,
                           range && range->GetRangeKind() == kRangeText ? range->GetRangeText() : TSString());
    }

    void ApplyDialogFields(ITSUnknown*, WidgetID) override {
        const InterfacePtr<IExportPageRange> range = pageRange();
        if (!range) return;
        const TSString text = GetTextControlData(kPageRangeWidget);
        range->SetRangeKind(text.IsEmpty() ? kAllPages : kRangeText);
        range->SetRangeText(text);
    }

private:
    InterfacePtr<IExportPageRange> pageRange() const {
        for (const TSIID iid : kRangeIIDs)
            if (InterfacePtr<IExportPageRange> range(Boss(), iid); range) return range;
        return {};
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(ExportOptionsController, 0x20C02, false);
