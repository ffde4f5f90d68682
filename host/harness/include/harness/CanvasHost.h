#pragma once

#include "canvas_binding/CanvasEntry.h"
#include "canvas_binding/DataModelT.h"
#include "canvas_binding/SessionT.h"

#include <windows.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace harness {

class HostSession;

// The host of the canvas library, one per HostSession: COM, OLE and GDI+ for the
// canvas, the canvas session made on first use with a localization routine that
// answers "$$$/..." keys with the session's translations, and resource providers
// over the plug-ins' raw data. The canvas session ends when the host stops,
// before the host looks for what was left behind, or when this object goes.
class CanvasHost {
public:
    // The host session must be running.
    explicit CanvasHost(HostSession& host);
    ~CanvasHost();
    CanvasHost(const CanvasHost&) = delete;
    CanvasHost& operator=(const CanvasHost&) = delete;

    tolvo::tamsel_canvas::session_t& Session();
    bool HasSession() const { return session_ != nullptr; }
    void End();

    // The routine and data a canvas takes as its "resource-provider-callback"
    // and "-data": a name answers the bytes of that plug-in's raw-data resource
    // (type 596) of the same name, an unknown name nothing. Valid while this
    // object lives.
    struct Provider {
        tolvo::tamsel_canvas::resource_provider_t routine = nullptr;
        void* data = nullptr;
    };
    Provider ResourceProvider(std::uint32_t pluginID);

    // Shows the eve layout, bound to the model, as a canvas filling the panel
    // window's client area; the options go to the canvas as they are. Null when
    // the layout could not be built. The canvas goes with the panel, or when the
    // session ends.
    HWND OpenCanvas(HWND panel, const std::string& layout, tolvo::tamsel_canvas::data_model_t& model,
                    const tolvo::dictionary_t& options);
    // The actions the canvases' views ran, "<action> <value>" each, in order.
    const std::vector<std::string>& CanvasActions() const { return actions_; }

    // What the host's localization routine answers for a key: the translation,
    // else the default after the key's "=", or empty text when it has neither.
    // The canvas gets the same.
    static std::string Translate(const std::string& key);

private:
    static void endAtStop();

    std::unique_ptr<tolvo::tamsel_canvas::session_t> session_;
    std::deque<std::uint32_t> providerPlugins_;
    std::vector<std::string> actions_;
    std::uintptr_t gdiplusToken_ = 0;
    bool oleStarted_ = false;
};

}  // namespace harness
