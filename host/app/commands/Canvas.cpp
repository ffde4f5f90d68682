// `brivane canvas <sheet> <layout> [--png <file>]`: shows an eve layout bound to
// an adam sheet as a canvas in a host panel window, with the sample plug-in's
// raw data as its resources and the host's translations, and pictures the canvas
// as a PNG file, whole or not at all. The sample (the demo, --sample) shows the
// sample plug-in's own layout and sheet.
#include "CommandLine.h"
#include "CommandRegistry.h"
#include "StagedOutput.h"
#include "harness/CanvasHost.h"
#include "harness/HostSession.h"
#include "trellis/inspect/PanelWindows.h"

#include <windows.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <vector>

namespace brivane {
namespace {

// Turns two text files, or two resources of the sample plug-in, into one rendered canvas.
// Arguments are first reduced to a request of three paths. A host session is then started, and
// inside it the texts are read, the sheet becomes a data model, and the layout is opened against
// that model in a panel window. The canvas size is printed and, if asked for, a picture is staged
// and committed. The canvas host must end before the session stops, and a problem at shut-down
// fails the command.
constexpr std::uint32_t kSamplePlugin = 0xFE0001;
constexpr int kPanelWidth = 720;
constexpr int kPanelHeight = 120;

// Binary mode keeps line endings as they are in the file. A missing file or a folder throws, and
// showCanvas turns that into a failure message.
std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in || std::filesystem::is_directory(path))
        throw std::runtime_error(cannotRead(path, std::filesystem::is_directory(path) ? "it is a folder"
                                                                                     : "it cannot be opened"));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Calls the same routine and data that the layout later receives through its options, so both read
// from one source.
std::string sampleText(const harness::CanvasHost::Provider& provider, const char* name) {
    const auto bytes = provider.routine(tolvo::name_t(name), provider.data);
    return std::string(bytes.begin(), bytes.end());
}

void pumpMessages() {
    MSG message;
    // Returns as soon as the queue is empty, where GetMessage would wait for more.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// An empty path carries meaning: no sheet or layout selects the sample's own text, no png means no
// picture.
struct CanvasRequest {
    std::filesystem::path sheet, layout, png;
};

// The arguments, or the sample's own files; kDone or the usage error said.
int readRequest(CommandContext& context, CanvasRequest& request) {
    if (context.sample) {
        // Sheet and layout stay empty here, which showInPanel reads as the sample's resources.
        request.png = context.outputFolder / "canvas.png";
        return kDone;
    }
    std::vector<std::filesystem::path> files;
    int status = kDone;
    const auto& arguments = context.arguments;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--png") {
            const auto value = optionValue(context, i, status);
            if (!value) return status;
            request.png = pathArgument(*value);
        } else if (arguments[i].rfind("--", 0) == 0) {
            // Only a leading "--" marks an option, so a mistyped "--pgn" is refused here, while
            // "-x" counts as a file.
            return usageError(context, "unknown option " + arguments[i]);
        } else {
            files.push_back(pathArgument(arguments[i]));
        }
    }
    if (files.size() != 2) return usageError(context, "give a sheet and a layout");
    request.sheet = files[0];
    request.layout = files[1];
    // Checked before anything is opened, so the picture cannot replace the sheet or layout it is
    // made from.
    for (const auto& input : files)
        if (!request.png.empty() && sameFile(request.png, input))
            return usageError(context, "the picture " + pathText(request.png) + " is an input");
    return kDone;
}

// Shows the canvas and pictures it; answers the exit status.
int showInPanel(CommandContext& context, harness::CanvasHost& host, const CanvasRequest& request) {
    const harness::CanvasHost::Provider provider = host.ResourceProvider(kSamplePlugin);
    host.Session();
    const std::string sheet =
        request.sheet.empty() ? sampleText(provider, "SampleSheet") : readText(request.sheet);
    const std::string layout =
        request.layout.empty() ? sampleText(provider, "SampleLayout") : readText(request.layout);
    tolvo::tamsel_canvas::data_model_t model(sheet.data(), static_cast<unsigned long>(sheet.size()),
                                             tolvo::dictionary_t());
    // The callback and its data travel as two separate entries and must come from the same
    // provider.
    tolvo::dictionary_t options;
    options[tolvo::name_t("resource-provider-callback")] = tolvo::any_regular_t(provider.routine);
    options[tolvo::name_t("resource-provider-callback-data")] = tolvo::any_regular_t(provider.data);
    HWND panel = TrellisOpenPanelWindow(L"Canvas", kPanelWidth, kPanelHeight);
    // A panel that failed to open leaves the canvas null too, so one test covers both failures.
    HWND canvas = panel ? host.OpenCanvas(panel, layout, model, options) : nullptr;
    if (!canvas) return failure(context, "the layout could not be shown");
    // Messages already queued for the new windows are handled before the canvas is measured and
    // pictured.
    pumpMessages();
    RECT client{};
    GetClientRect(canvas, &client);
    // A client rectangle starts at 0, 0, so right and bottom are the width and height.
    context.out << "canvas: " << client.right << " x " << client.bottom << " in a panel window\n";
    if (request.png.empty()) return kDone;
    StagedOutput picture(request.png);
    std::string error;
    // The commit runs only after a successful rendering. An empty error therefore points to the
    // rendering, and a filled one is the commit's own message.
    if (TrellisRenderWindowPNG(canvas, picture.temporary().c_str()) != 1 || !picture.commit(error))
        return failure(context, error.empty() ? cannotWrite(request.png, "the canvas could not be pictured") : error);
    context.out << "picture: " << pathText(request.png) << "\n";
    return kDone;
}

int showCanvas(CommandContext& context) {
    CanvasRequest request;
    // Bad arguments end the command before a host session is started.
    if (const int status = readRequest(context, request); status != kDone) return status;
    harness::HostSession session({harness::HostSession::plugin(L"SampleShell.dll")});
    int status = 1;
    {
        harness::CanvasHost host(session);
        try {
            status = showInPanel(context, host, request);
        } catch (const std::exception& error) {
            status = failure(context, error.what());
        }
        // Placed after the catch so that it runs whether showInPanel returned or threw.
        host.End();
    }
    // The inner block has destroyed the canvas host by now. A problem reported here overrides even
    // a kDone status.
    const std::string problems = session.Stop();
    if (!problems.empty()) return failure(context, "shut-down: " + problems);
    return status;
}

const RegisterCommand registration(
    {.name = "canvas",
     .usage = "<sheet> <layout> [--png <file>]",
     .inDemo = true,
     .run = showCanvas,
     .summary = "show an eve layout bound to an adam sheet in a panel window",
     .details = "  <sheet>         the adam property sheet's text\n"
                "  <layout>        the eve layout's text\n"
                "  --png <file>    the canvas's picture, written whole or not at all\n"
                "The sample shows the sample plug-in's own layout and sheet, pictured as canvas.png."});

}  // namespace
}  // namespace brivane
