// The export provider: SWF movies and packaged YRF documents among the host's
// export formats. It gathers the settings and pages, runs the host's checks
// and hands the export to the format's command.
#include "ExportChecks.h"
#include "ExportFormats.h"
#include "ExportPages.h"
#include "ExportResult.h"
#include "lintel/CmdUtils.h"
#include "lintel/IExportProvider.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"
#include "vividoc_settings/IVividocExportCommandData.h"
#include "vividoc_settings/IYRFExportCommandData.h"

#include <vector>

using namespace vividoc;

// Keeps no state between calls: each question about a format is answered from the export format
// table, and each export gets a newly created command.
class VividocExportProvider final : public CExportProvider {
public:
    using CExportProvider::CExportProvider;

    void ExportToStream(ITSUnknown* stream, IDataBase* document, ITSUnknown*, const TSString& formatName,
                        std::int32_t uiFlags) override {
        const ExportFormat* format = findExportFormat(formatName);
        // An unknown name ends silently, with no alert and the global error code untouched.
        if (!format) return;
        const InterfacePtr<ICommand> command(CmdUtils::CreateCommand(format->commandClass));
        const InterfacePtr<IVividocExportCommandData> data(command.get(), UseDefaultIID());
        // Without a command the answer is kExportFailedError; a command lacking its data
        // interface, or a null document, gives kFailure.
        if (!command || !data || !document)
            return reportExportResult(command ? kFailure : kExportFailedError);
        // VividocExportCommand::Do reads these three back, so they must be set before the command
        // is processed.
        data->SetOutputStream(stream);
        data->SetUIFlags(uiFlags);
        data->SetFormatName(formatName);

        std::vector<UID> pages;
        // Only the full UI asks the user. If no dialog can be had, the answer is still 0 and the
        // export goes on with an empty page list.
        const ErrorCode collected = uiFlags == kExportFullUI
                                        ? collectFromDialog(command.get(), document, pages)
                                        : collectFromSession(command.get(), document, pages);
        // A cancelled dialog answers 2, which equals kExportCancelled: no alert appears, but the 2
        // stays in the global error code.
        if (collected != kSuccess) return reportExportResult(collected);
        const UIDList list{document, pages.data(), static_cast<std::int32_t>(pages.size())};
        // A stop the user chose is a cancel: nothing more is said.
        if (!runExportChecks(command.get(), list, document, uiFlags))
            return reportExportResult(kExportCancelled);

        // A command without this interface is left as it is. YRFExportCommand reads the flag when
        // it creates its factory, so it too must precede processing.
        if (const InterfacePtr<IYRFExportCommandData> yrf(command.get(), UseDefaultIID()); yrf)
            yrf->SetPackaged(format->packaged ? kTrue : kFalse);
        // The pages are UIDs of the document: the command's target names their database.
        command->SetTarget(document);
        command->SetItemList(pages.data(), static_cast<std::int32_t>(pages.size()));
        // The command reports its own failures.
        CmdUtils::ProcessCommand(command.get());
    }

    bool16 CanExportThisFormat(IDataBase*, ITSUnknown*, const TSString& formatName) const override {
        // The name alone decides; the document and the selection are not looked at.
        return findExportFormat(formatName) ? kTrue : kFalse;
    }
    std::int32_t CountFormats() const override { return static_cast<std::int32_t>(exportFormats().size()); }
    TSString GetNthFormatName(std::int32_t index) const override {
        TSString name;
        // With n formats, 0 to n-1 are valid; -1 or n gives an empty name. The sign is tested
        // before the cast, which would turn -1 into a huge index.
        if (index >= 0 && index < CountFormats())
            name.SetTString(exportFormats()[static_cast<std::size_t>(index)].name);
        name.SetTranslatable(kFalse);
        return name;
    }
    TSString GetExtension(const TSString& formatName) const override {
        const ExportFormat* format = findExportFormat(formatName);
        // An unknown format gives an empty extension, not an error.
        TSString extension(format ? format->extension : L"");
        extension.SetTranslatable(kFalse);
        return extension;
    }
    ScriptID GetFormatScriptID(const TSString& formatName) const override {
        const ExportFormat* format = findExportFormat(formatName);
        return format ? format->scriptID : kInvalidScriptID;
    }
};

REGISTER_IMPLEMENTATION(VividocExportProvider, 0x20501, false);
