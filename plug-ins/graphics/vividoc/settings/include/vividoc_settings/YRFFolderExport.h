// The YRF document with its assets in a folder beside it, a form no export
// format offers: the YRF export command processed with packaged off over
// every page of the document, for the host's own callers.
#pragma once

#include "lintel/CmdUtils.h"
#include "lintel/ErrorUtils.h"
#include "lintel/IDocument.h"
#include "lintel/InterfacePtr.h"
#include "lintel/StreamUtil.h"
#include "vividoc_settings/IVividocExportCommandData.h"
#include "vividoc_settings/IYRFExportCommandData.h"
#include "vividoc_settings/IYRFExportPreferences.h"
#include "vividoc_settings/VividocIDs.h"

#include <cstdint>
#include <vector>

namespace vividoc {

// The document goes to `file`; `settings` (none: the command's defaults) are
// copied into the command. The command reports its own failures and answers
// with them; a file that cannot be made gives the open-file error, kept as the
// global error code as the command keeps its own.
inline ErrorCode ExportYRFFolder(IDataBase* document, const BVFile& file, IYRFExportPreferences* settings,
                                 std::int32_t uiFlags) {
    const InterfacePtr<ITSStream> stream(StreamUtil::CreateFileStreamWrite(file));
    if (!stream) {
        constexpr ErrorCode kOpenFileError{0x20503};
        TSSetGlobalErrorCode(kOpenFileError);
        return kOpenFileError;
    }
    const InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kYRFExportCommandBoss));
    const InterfacePtr<IVividocExportCommandData> data(command.get(), UseDefaultIID());
    const InterfacePtr<IYRFExportCommandData> yrf(command.get(), UseDefaultIID());
    const InterfacePtr<IYRFExportPreferences> preferences(command.get(), UseDefaultIID());
    const InterfacePtr<IPageList> pages(
        document ? static_cast<IPageList*>(document->Instantiate(document->GetRootUID(), kPageListIID))
                 : nullptr);
    if (!data || !yrf || !preferences || !pages) return kFailure;
    data->SetOutputStream(stream.get());
    data->SetUIFlags(uiFlags);
    data->SetFormatName(TSString(L"YRF"));
    yrf->SetPackaged(kFalse);
    if (settings) preferences->CopyFrom(settings);
    std::vector<UID> items;
    for (std::int32_t i = 0; i < pages->GetPageCount(); ++i) items.push_back(pages->GetNthPageUID(i));
    command->SetTarget(document);
    command->SetItemList(items.data(), static_cast<std::int32_t>(items.size()));
    return CmdUtils::ProcessCommand(command.get());
}

}  // namespace vividoc
