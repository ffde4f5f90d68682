#pragma once

#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_binding/eve/FactoryToken.h"
#include "testing/WindowTesting.h"

#include <memory>

namespace eve_testing {

// A layout holder whose parent node is a real window drawn with GDI+; adapters
// made here hang their controls into that window.
class AdapterWindowTest : public windows_testing::ToolkitTest {
public:
    AdapterWindowTest() {
        window->addRef();
        holder = std::make_unique<zeladameve::UI_EveViewHolder>(nullptr, L"", L"holder", supplier.Get(), window.get());
        token.view_holder = holder.get();
    }

    template <typename Adapter>
    Adapter* make(const tolvo::dictionary_t& parameters = {}) {
        auto* adapter = new Adapter(token, parameters, zeladameve::WidgetNode{{}, holder->name});
        holder->add_adapter(adapter);
        return adapter;
    }

    zelui::ui::CountedRef<windows_testing::TestWindow> window{
        new windows_testing::TestWindow({100, 100, 400, 300}, supplier.Get())};
    std::unique_ptr<zeladameve::UI_EveViewHolder> holder;
    zeladameve::FactoryToken token;
};

}  // namespace eve_testing
