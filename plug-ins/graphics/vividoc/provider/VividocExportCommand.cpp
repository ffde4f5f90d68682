/*
 * Runs one export inside a host command and turns every outcome into a single error code. Do
 * gathers the stream and pages, runGuarded catches whatever is thrown, and runExport drives the
 * exporter with the format's factory and hooks. The member outputFile_ links them: runExport sets
 * it, and cleanUpFailure deletes that file on either failure path.
 */
#include "VividocExportCommand.h"

#include "ExportResult.h"
#include "lintel/FileUtils.h"
#include "lintel/InterfacePtr.h"
#include "swf/SwfException.h"
#include "vividoc/PortErrors.h"
#include "vividoc_exporter/VividocExporter.h"
#include "vividoc_settings/IVividocExportCommandData.h"

#include <new>
#include <vector>

namespace vividoc {

VividocExportCommand::VividocExportCommand(ITSUnknown* boss) : Command(boss) { SetUndoability(kNoUndo); }

void VividocExportCommand::Do() {
    const InterfacePtr<IVividocExportCommandData> data(Boss(), UseDefaultIID());
    ITSStream* stream = data ? data->GetOutputStream() : nullptr;
    std::vector<UID> pages;
    for (std::int32_t i = 0; i < GetItemCount(); ++i) pages.push_back(GetItem(i));
    const UIDList items{GetTarget(), pages.data(), static_cast<std::int32_t>(pages.size())};
    reportExportResult(
        runGuarded(stream, items, data ? data->GetUIFlags() : 0, data ? data->GetFormatName() : TSString()));
}

// Nothing the export raises reaches the host: each failure becomes the code
// the port would have answered for it, and the partial file goes.
ErrorCode VividocExportCommand::runGuarded(ITSStream* stream, const UIDList& items, std::int32_t uiFlags,
                                           const TSString& formatName) {
    // Stands for bad_alloc, SwfException and unknown exceptions, whose handlers are empty; only a
    // CKIVError brings a code of its own.
    ErrorCode result = kExportFailedError;
    try {
        return runExport(stream, items, uiFlags, formatName);
    } catch (const CKIVError& error) {
        result = ErrorCode(static_cast<std::uint32_t>(ErrorCodeOfKIVError(error)));
    } catch (const std::bad_alloc&) {
    } catch (const swf::SwfException&) {
    } catch (...) {}
    // The format's hook may throw too; a second exception is dropped here so that the first
    // failure's code survives.
    try {
        cleanUpFailure();
    } catch (...) {}
    // An error that maps to 0 would otherwise read as success after its file was deleted.
    return result == kSuccess ? kExportFailedError : result;
}

ErrorCode VividocExportCommand::runExport(ITSStream* stream, const UIDList& items, std::int32_t uiFlags,
                                          const TSString& formatName) {
    // Emptied before anything can throw, since clean-up deletes whatever path is held here and
    // must not reach an earlier run's file.
    outputFile_ = BVFile();
    const InterfacePtr<IFileStream> fileStream(stream, kFileStreamIID);
    if (!fileStream) return kOpenFileError;
    outputFile_ = fileStream->GetFile();

    ErrorCode result = kExportFailedError;
    const GraphicsSmartPtr<IVividocExporter> exporter(NewVividocExporter());
    if (exporter) {
        GraphicsSmartPtr<IVividocExporter::ExportContextFactory> factory(CreateContextFactory(outputFile_));
        if (factory)
            result = ErrorCode(
                static_cast<std::uint32_t>(exporter->RunExport(factory.get(), items, uiFlags, formatName)));
        // The streams under the factory close once its last holder lets go:
        // before a package is committed or a partial output is taken back.
        factory = {};
        // A nonzero answer turns a finished run into a failure, so the written file is deleted
        // below.
        if (result == kSuccess) result = ErrorCode(static_cast<std::uint32_t>(OnExportSucceeded()));
    }
    // A cancel (2) counts as well.
    if (result != kSuccess) cleanUpFailure();
    return result;
}

void VividocExportCommand::cleanUpFailure() {
    OnExportFailed();
    if (!outputFile_.IsEmpty() && WFileUtility::FileExists(outputFile_))
        WFileUtility::DeleteFileW(outputFile_);
}

}  // namespace vividoc
