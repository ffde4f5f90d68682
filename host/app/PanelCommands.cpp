#include "PanelCommands.h"

#include "CommandLine.h"
#include "CommandRegistry.h"
#include "StagedOutput.h"
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "harness/Ui.h"

#include <windows.h>

#include <fstream>
#include <ostream>
#include <sstream>

namespace brivane {

std::optional<std::string> readDescription(const CommandContext& context, const std::string& argument) {
    const std::filesystem::path path = pathArgument(argument);
    std::ifstream file(path, std::ios::binary);
    if (!file || std::filesystem::is_directory(path)) {
        failure(context, cannotRead(path, std::filesystem::is_directory(path) ? "it is a folder"
                                                                             : systemReason(GetLastError())));
        return std::nullopt;
    }
    std::ostringstream description;
    description << file.rdbuf();
    return description.str();
}

bool renderPanel(const harness::Ui& ui, std::uint32_t panel, const std::filesystem::path& png, std::ostream& err) {
    StagedOutput picture(png);
    std::string error;
    if (ui.Render(panel, picture.temporary()) && picture.commit(error)) return true;
    err << (error.empty() ? cannotWrite(png, "the panel could not be pictured") : error) << "\n";
    return false;
}

bool closeAndStop(harness::BuiltDocument& built, harness::HostSession& session, std::ostream& out) {
    if (built.database) harness::DocumentBuilder::Close(built);
    const std::string problems = session.Stop();
    if (!problems.empty()) out << "shut-down: " << problems << "\n";
    return problems.empty();
}

}  // namespace brivane
