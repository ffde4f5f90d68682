// The YRF document's export command. Its writer does not run through the
// exporter yet: it makes no factory, so an export fails cleanly with the
// plug-in's export failure.
#include "VividocExportCommand.h"
#include "shell/RegisterImplementation.h"

using namespace vividoc;

class YRFExportCommand final : public VividocExportCommand {
public:
    using VividocExportCommand::VividocExportCommand;

protected:
    void OnExportFailed() override {}
    IVividocExporter::ExportContextFactory* CreateContextFactory(const BVFile&) override { return nullptr; }
    std::int32_t OnExportSucceeded() override { return 0; }
};

REGISTER_IMPLEMENTATION(YRFExportCommand, 0x20513, false);
