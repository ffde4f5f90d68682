/*
 * Runs the host's export check command over the pages and decides whether the export may go on.
 * runExportChecks takes the format from the preferences the command carries, fills the check's
 * data, processes it and then asks whether to stop. For SWF, and for YRF with flattening set to 1,
 * acceptBlendSpace then has the last say, using the marked count in the result holder. A uiFlags
 * of 0 keeps its warning from showing.
 */
#include "ExportChecks.h"

#include "lintel/CAlert.h"
#include "lintel/CmdUtils.h"
#include "lintel/CreateObject.h"
#include "lintel/IDocument.h"
#include "lintel/IExportChecks.h"
#include "lintel/InterfacePtr.h"
#include "vividoc_exporter/ExportHelperScope.h"
#include "vividoc_settings/ISWFExportPreferences.h"
#include "vividoc_settings/IYRFExportPreferences.h"

namespace vividoc {
namespace {

constexpr std::int32_t kSWFCheckKind = 7;
constexpr std::int32_t kYRFCheckKind = 8;
constexpr std::int32_t kDCSMessageNumber = 4;
constexpr std::uint32_t kCheckOptions = 0x340007;
constexpr std::uint32_t kCheckSet = 0x714;
// The plain set plus one bit: 0x714 | 0x80 = 0x794.
constexpr std::uint32_t kCheckSetWithButtons = 0x794;
constexpr std::int32_t kAskAnything = -1;
constexpr std::int32_t kAnyQuestion = -1;
constexpr std::uint32_t kBlendSpaceAlertID = 0x20C2E;
constexpr std::int16_t kCancelAnswer = 3;

// Whether the export goes on after the warning that SWF and YRF are RGB.
bool acceptBlendSpace(const IExportCheckResult* result, IDataBase* document, std::int32_t uiFlags) {
    if (!result || !document || result->GetMarkedCount() <= 0) return true;
    const InterfacePtr<ITransparencyPreferences> preferences(static_cast<ITransparencyPreferences*>(
        document->Instantiate(document->GetRootUID(), kTransparencyPreferencesIID)));
    // Without preferences, with an RGB blend space or with uiFlags 0 the export goes on unasked.
    if (!preferences || preferences->GetBlendSpace() == kBlendSpaceDocumentRGB || uiFlags == 0) return true;
    const std::int16_t answer = CAlert::WarningAlertWithDontShowAgain(
        kBlendSpaceAlertID, Translated("kVividoc_BlendSpaceMismatchWarning"), 1, 2, TSString(), TSString(),
        TSString(), 1);
    // Only answer 3 stops the export; all others let it go on.
    return answer != kCancelAnswer;
}

}  // namespace

bool runExportChecks(ICommand* command, const UIDList& pages, IDataBase* document, std::int32_t uiFlags) {
    const InterfacePtr<ISWFExportPreferences> swf(command, UseDefaultIID());
    const InterfacePtr<IYRFExportPreferences> yrf(command, UseDefaultIID());
    if (!swf && !yrf) return false;
    // At least one of the two is set from here on, so yrf may be used wherever swf is null. If
    // both are set, SWF wins.
    const bool16 spreads = swf ? swf->GetReaderSpreads() : yrf->GetReaderSpreads();

    const InterfacePtr<IExportItemCollector> collector(
        CreateObject<IExportItemCollector>(kExportItemCollectorBoss));
    if (!collector) return false;
    collector->SetPages(pages, spreads);

    const InterfacePtr<ICommand> check(CmdUtils::CreateCommand(kExportCheckCmdBoss));
    // The host knows an export is under way while the checks run.
    const ExportHelperScope helper;
    const InterfacePtr<IExportCheckData> data(check.get(), UseDefaultIID());
    const InterfacePtr<IExportCheckResult> result(CreateObject<IExportCheckResult>(kExportCheckResultBoss));
    if (!check || !data) return false;
    TSString dcsKey(L"kVividoc_DCSFoundError");
    dcsKey.SetTranslatable(kFalse);
    data->SetCheckKind(swf ? kSWFCheckKind : kYRFCheckKind);
    data->SetExportPreferences(swf ? static_cast<ITSUnknown*>(swf.get()) : yrf.get());
    data->SetMessage(kDCSMessageNumber, dcsKey);
    data->SetOptions(kCheckOptions);
    data->SetUISetting(uiFlags == 0 ? 0 : kAskAnything);
    data->SetWholeSpreads(spreads);
    data->SetItemCollector(collector.get());
    data->SetCheckSet(swf && swf->GetIncludeButtons() ? kCheckSetWithButtons : kCheckSet);
    // acceptBlendSpace reads this same holder after the command has run, so it must be attached
    // before ProcessCommand.
    data->SetResultHolder(result.get());
    CmdUtils::ProcessCommand(check.get());
    if (data->ShouldStop(kAnyQuestion)) return false;

    // helper is still alive here, so the blend space warning also runs inside its scope. YRF with
    // any other flattening value skips the warning.
    if (swf || yrf->GetFlattenTransparency() == 1) return acceptBlendSpace(result.get(), document, uiFlags);
    return true;
}

}  // namespace vividoc
