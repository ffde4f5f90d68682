// `brivane canvas <sheet> <layout> [--png <file>]`: shows an eve layout bound to
// an adam sheet as a canvas in a host panel window, with the sample plug-in's
// raw data as its resources and the host's translations, and pictures the canvas
// as a PNG file. The demo shows the sample plug-in's own layout and sheet.
#include "CommandRegistry.h"
#include "harness/CanvasHost.h"
#include "harness/HostSession.h"
#include "trellis/inspect/PanelWindows.h"

#include <windows.h>

#include <fstream>
#include <ostream>
#include <sstream>

namespace brivane {
namespace {

constexpr std::uint32_t kSamplePlugin = 0xFE0001;
constexpr int kPanelWidth = 720;
constexpr int kPanelHeight = 120;

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + pathText(path));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string sampleText(const harness::CanvasHost::Provider& provider, const char* name) {
    const auto bytes = provider.routine(tolvo::name_t(name), provider.data);
    return std::string(bytes.begin(), bytes.end());
}

void pumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

struct CanvasRequest {
    std::filesystem::path sheet, layout, png;
};

// The arguments, or the sample's own files in the demo.
bool readRequest(CommandContext& context, CanvasRequest& request) {
    const auto& arguments = context.arguments;
    if (arguments.empty()) {
        request.png = context.outputFolder / "canvas.png";
        return true;
    }
    if (arguments.size() != 2 && !(arguments.size() == 4 && arguments[2] == "--png")) return false;
    request.sheet = pathArgument(arguments[0]);
    request.layout = pathArgument(arguments[1]);
    if (arguments.size() == 4) request.png = pathArgument(arguments[3]);
    return true;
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
    tolvo::dictionary_t options;
    options[tolvo::name_t("resource-provider-callback")] = tolvo::any_regular_t(provider.routine);
    options[tolvo::name_t("resource-provider-callback-data")] = tolvo::any_regular_t(provider.data);
    HWND panel = TrellisOpenPanelWindow(L"Canvas", kPanelWidth, kPanelHeight);
    HWND canvas = panel ? host.OpenCanvas(panel, layout, model, options) : nullptr;
    if (!canvas) {
        context.out << "the layout could not be shown\n";
        return 1;
    }
    pumpMessages();
    RECT client{};
    GetClientRect(canvas, &client);
    context.out << "canvas: " << client.right << " x " << client.bottom << " in a panel window\n";
    if (request.png.empty()) return 0;
    if (TrellisRenderWindowPNG(canvas, request.png.c_str()) != 1) {
        context.out << "the picture could not be written\n";
        return 1;
    }
    context.out << "picture: " << pathText(request.png) << "\n";
    return 0;
}

int showCanvas(CommandContext& context) {
    CanvasRequest request;
    if (!readRequest(context, request)) {
        context.out << "usage: brivane canvas [<sheet> <layout> [--png <file>]]\n";
        return 2;
    }
    harness::HostSession session({harness::HostSession::plugin(L"SampleShell.dll")});
    int status = 1;
    {
        harness::CanvasHost host(session);
        try {
            status = showInPanel(context, host, request);
        } catch (const std::exception& error) {
            context.out << "canvas: " << error.what() << "\n";
        }
        host.End();
    }
    const std::string problems = session.Stop();
    if (!problems.empty()) {
        context.out << "shut-down: " << problems << "\n";
        return 1;
    }
    return status;
}

const RegisterCommand
    registration({"canvas",
                  "[<sheet> <layout> [--png <file>]]  show an eve layout bound to a sheet (none: "
                  "the sample plug-in's, pictured as canvas.png)",
                  true, showCanvas});

}  // namespace
}  // namespace brivane
