/*
 * Runs the canvas library inside a host session, giving it translations, named resources and an
 * action log through C-style callbacks. The constructor starts OLE and GDI+, Session() creates the
 * canvas session on first use, and OpenCanvas places a canvas in a panel. End() drops the session,
 * either from the host's stop callback or from the destructor. The callbacks get their state
 * through a data pointer or through liveHost.
 */
#include "harness/CanvasHost.h"

#include "canvas_binding_native/EveCanvas.h"
#include "harness/HostSession.h"
#include "lintel/ITSStream.h"
#include "lintel/InterfacePtr.h"
#include "lintel/StreamUtil.h"
#include "lintel/TSString.h"
#include "lintel/inspect/HostControl.h"
#include "mortar/Mortar.h"

// gdiplus.h needs the Windows types before it, objidl.h's among them.
// clang-format off
#include <windows.h>
#include <ole2.h>
#include <gdiplus.h>
// clang-format on

#include <stdexcept>
#include <vector>

namespace harness {
namespace {

using tolvo::tamsel_canvas::localized_text_t;
using tolvo::tamsel_canvas::resource_bytes_t;

// The stop callback takes no argument, so it finds its host here; the constructor refuses a second
// one.
CanvasHost* liveHost = nullptr;

// MortarAlloc takes a 32-bit size. Without the check a request for 0x100000010 bytes would be cut
// to 0x10 and yield a block far too small.
void* mortarAllocate(std::size_t bytes) {
    return bytes > 0xFFFFFFFFu ? nullptr : MortarAlloc(static_cast<std::uint32_t>(bytes));
}

// Blocks the host hands the canvas come from Mortar and go back there, whichever
// module lets go of them.
const tolvo::allocator_routines_t kMortarRoutines = {mortarAllocate, MortarFree};

template <typename T>
tolvo::vector<T> inMortar(const T* first, const T* last) {
    return tolvo::vector<T>(first, last, tolvo::capture_allocator<T>(&kMortarRoutines));
}

localized_text_t localizeForCanvas(const char* key, unsigned long length, void*) {
    const std::string text = CanvasHost::Translate(std::string(key, length));
    return inMortar(text.data(), text.data() + text.size());
}

// Here data points to a plug-in ID. A name with no stream gives an empty vector, the same as an
// empty resource.
resource_bytes_t provideResource(tolvo::name_t name, void* data) {
    const std::uint32_t plugin = *static_cast<const std::uint32_t*>(data);
    InterfacePtr<ITSStream> stream(
        StreamUtil::CreateNamedResourceStreamRead(PluginID(plugin), 596, name.c_str()));
    std::vector<unsigned char> bytes;
    if (stream) {
        unsigned char buffer[4096];
        // Read answers 0 at the end. With full reads, 10000 bytes arrive as 4096, 4096 and 1808.
        while (const std::uint32_t read = stream->Read(buffer, sizeof buffer))
            bytes.insert(bytes.end(), buffer, buffer + read);
    }
    return inMortar(bytes.data(), bytes.data() + bytes.size());
}

// A number is tried before text, and std::to_string writes six decimals: action "ok" with value 1
// is logged as "ok 1.000000". Other types show as "?".
void recordAction(tolvo::name_t action, const tolvo::any_regular_t& value, void* data) {
    double number = 0;
    std::string text;
    std::string shown = "?";
    if (value.cast(number))
        shown = std::to_string(number);
    else if (value.cast(text))
        shown = text;
    static_cast<std::vector<std::string>*>(data)->push_back(std::string(action.c_str()) + " " + shown);
}

}  // namespace

CanvasHost::CanvasHost(HostSession& host) {
    // Both checks come before anything is started, because a constructor that throws never gets
    // its destructor run.
    if (!host.running()) throw std::logic_error("the canvas needs a running host");
    if (liveHost) throw std::logic_error("a host session has one canvas host");
    oleStarted_ = SUCCEEDED(OleInitialize(nullptr));
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok) gdiplusToken_ = token;
    liveHost = this;
}

// The session ends first, while OLE and GDI+ are still up; each of these is shut down only if its
// start succeeded.
CanvasHost::~CanvasHost() {
    End();
    liveHost = nullptr;
    if (gdiplusToken_) Gdiplus::GdiplusShutdown(gdiplusToken_);
    if (oleStarted_) OleUninitialize();
}

// After End() the next call makes a new session and registers both callbacks again.
tolvo::tamsel_canvas::session_t& CanvasHost::Session() {
    if (!session_) {
        session_ = std::make_unique<tolvo::tamsel_canvas::session_t>(tolvo::dictionary_t());
        tolvo::tamsel_canvas::localization_change_callback(localizeForCanvas, nullptr);
        LintelCallBeforeStop(endAtStop);
    }
    return *session_;
}

HWND CanvasHost::OpenCanvas(HWND panel, const std::string& layout, tolvo::tamsel_canvas::data_model_t& model,
                            const tolvo::dictionary_t& options) {
    // The session must exist before the layout is read, since creating it also installs the
    // translation callback.
    Session();
    HWND canvas = nullptr;
    tolvo::tamsel_canvas::eve_canvas_create(panel, layout.data(), static_cast<unsigned long>(layout.size()),
                                            model, options, recordAction, &actions_, canvas, nullptr,
                                            nullptr);
    RECT client{};
    if (canvas && GetClientRect(panel, &client))
        SetWindowPos(canvas, nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
    return canvas;
}

// Harmless when repeated: the stop callback and the destructor may both get here.
void CanvasHost::End() { session_.reset(); }

void CanvasHost::endAtStop() {
    if (liveHost) liveHost->End();
}

// The returned data pointer refers into providerPlugins_, so a provider must not be used after
// this CanvasHost is gone.
CanvasHost::Provider CanvasHost::ResourceProvider(std::uint32_t pluginID) {
    providerPlugins_.push_back(pluginID);
    return {provideResource, &providerPlugins_.back()};
}

std::string CanvasHost::Translate(const std::string& key) {
    if (key.rfind("$$$/", 0) != 0) return {};
    // A key with a default ("=Enabled") reads as its default where no table has it.
    const std::string translated = ToUTF8(Translated(key.c_str()));
    // A key that comes back unchanged was not found: "$$$/SampleShell/Nothing" gives an empty
    // string.
    return translated == key ? std::string() : translated;
}

}  // namespace harness
