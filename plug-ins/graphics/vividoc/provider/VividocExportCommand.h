#pragma once

#include "lintel/BVFile.h"
#include "lintel/ICommand.h"
#include "lintel/ITSStream.h"
#include "vividoc_exporter/ExportContextFactory.h"

namespace vividoc {

// The export as a host command: it writes the pages of its item list (in the
// database of its target) to the file behind its output stream, and reports
// a failure in an alert and the global error code. Its format supplies the
// context factory and what follows a run.
class VividocExportCommand : public Command {
public:
    explicit VividocExportCommand(ITSUnknown* boss);

protected:
    void Do() override;

    virtual void OnExportFailed() = 0;
    // A counted factory, or null; drops the previous run's first.
    virtual IVividocExporter::ExportContextFactory* CreateContextFactory(const BVFile& outputFile) = 0;
    virtual std::int32_t OnExportSucceeded() = 0;

private:
    ErrorCode runExport(ITSStream* stream, const UIDList& items, std::int32_t uiFlags,
                        const TSString& formatName);
    ErrorCode runGuarded(ITSStream* stream, const UIDList& items, std::int32_t uiFlags,
                         const TSString& formatName);
    // The failure clean-up: the format's hook, then the partial file goes.
    void cleanUpFailure();

    BVFile outputFile_;
};

}  // namespace vividoc
