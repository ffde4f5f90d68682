/*
 * Gives canvas tests a session, one data model and windows that are cleaned up with the test. The
 * constructor installs the widget factory before any layout is built; create then builds a canvas
 * on the model and records its window, and holderOf finds the layout behind that window.
 */
#pragma once

#include "NativeCanvasAdapter.h"
#include "SessionImplementation.h"
#include "canvas_binding/eve/EveManager.h"
#include "canvas_binding_factory/eve/EveWidgetFactory.h"
#include "canvas_binding_native/EveCanvas.h"
#include "testing/SessionTesting.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace canvas_testing {

inline std::vector<HWND> sessionWindows() {
    // Returns a copy, so a list taken before an action can be compared with one taken after it.
    return tolvo::tamsel_canvas::session_t::get_session()->implementation().windows;
}

// With a null block, HeapValidate checks the whole process heap.
inline bool heapIsSound() { return HeapValidate(GetProcessHeap(), 0, nullptr) != FALSE; }

// A live session with the standard views and one model on the sheet given;
// every canvas a test made goes with the test.
class CanvasFixture : public session_testing::SessionTest {
protected:
    explicit CanvasFixture(const std::string& sheet) {
        zeladameve::install_eve_widget_factory();
        model = std::make_unique<tolvo::tamsel_canvas::data_model_t>(
            sheet.data(), static_cast<unsigned long>(sheet.size()), tolvo::dictionary_t());
    }
    ~CanvasFixture() override {
        // A test may have destroyed a canvas itself, hence the IsWindow check. The model is a
        // member and outlives this body, so the canvases go while it still exists.
        for (HWND window : made)
            if (IsWindow(window)) DestroyWindow(window);
        if (parent) DestroyWindow(parent);
    }

    HWND create(const std::string& layout, const tolvo::dictionary_t& options = tolvo::dictionary_t(),
                HWND in = nullptr, tolvo::name_t* kind = nullptr, tolvo::dictionary_t* parameters = nullptr,
                tolvo::tamsel_canvas::canvas_action_proc_t action = nullptr, void* actionData = nullptr) {
        HWND window = nullptr;
        tolvo::tamsel_canvas::eve_canvas_create(in, layout.data(), static_cast<unsigned long>(layout.size()),
                                                *model, options, action, actionData, window, kind,
                                                parameters);
        // A layout that could not be built gives a null window, which is returned but not
        // recorded.
        if (window) made.push_back(window);
        return window;
    }

    HWND makeParent(const wchar_t* windowClass = L"STATIC") {
        parent = CreateWindowExW(0, windowClass, L"panel", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
        return parent;
    }

    // The layout shown in the canvas window.
    static zeladameve::UI_EveViewHolder* holderOf(HWND window) {
        for (const auto& holder : zeladameve::get_eve_manager()->view_holders) {
            // Holders with no root, or with a root of another type, give null here and are passed
            // over.
            auto* root = dynamic_cast<zeladameve::TamselZELEveRoot*>(holder->root);
            if (root && root->canvas->GetWindowHandle() == window) return holder.get();
        }
        return nullptr;
    }

    std::unique_ptr<tolvo::tamsel_canvas::data_model_t> model;
    std::vector<HWND> made;
    HWND parent = nullptr;
};

}  // namespace canvas_testing
