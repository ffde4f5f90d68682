/*
 * Creates the two kinds of root view, a modal dialog and an embedded subview, and fits them to the
 * layout's result. Each constructor leaves its root in holder.root and registers the view under
 * the adapter's identifier. measure() gives a fixed size, and place() later sets the real bounds.
 * A dialog root blocks in run() until the dialog closes.
 */
#include "canvas_binding/eve/EveRootAdapters.h"

#include "canvas_binding/eve/EveTextSupport.h"
#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_binding/eve/ViewParameters.h"
#include "canvas_core/TextConversion.h"
#include "canvas_nodes/RectT.h"

#include <windows.h>

#include <algorithm>

namespace zeladameve {

namespace {

constexpr long kLeastDialogWidth = 100;
constexpr long kLeastDialogHeight = 50;

}  // namespace

void DialogZELEveRoot::run() {
    // A node that is not a UI_EveDialog makes this a no-op.
    if (auto* dialog = dynamic_cast<UI_EveDialog*>(node.get())) dialog->RunModal();
}

UI_EveDialogAdapter::UI_EveDialogAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters)
    : UI_EveNodeAdapterBase(token, parameters) {
    UI_EveViewHolder& holder = *token.view_holder;
    // Must come first: the window title and the node name are both taken from the localized text.
    localize_text_in_place(name);
    bool grows = false;
    get_bool_parameter(parameters, tolvo::name_t("grow"), grows);
    dialog = zelui::ui::CountedRef<UI_EveDialog>(
        new UI_EveDialog(holder.supplier, std::u16string(name.begin(), name.end()), {100, 100}, grows));
    // A provisional minimum; place() replaces it with the outer size of the finished layout.
    dialog->SetMinimumTrackingSize(kLeastDialogWidth, kLeastDialogHeight);
    dialog->SetName(zelcore::utf16_to_utf8(name));
    dialog->grow = grows;
    // The root is a bare pointer here, so whoever takes it from holder.root has to delete it.
    holder.root = new DialogZELEveRoot("dialog", &holder, dialog.get());
    holder.register_node(identifier, dialog.get());
    // The content view gets a name of its own: "dlg" also registers "dlg_content".
    content_name = identifier + L"_content";
    holder.register_node(content_name, dialog->GetContent());
}

void UI_EveDialogAdapter::measure(tolvo::extents_t& extents) {
    extents.horizontal().length = kLeastDialogWidth;
    extents.vertical().length = kLeastDialogHeight;
}

void UI_EveDialogAdapter::place(const tolvo::place_data_t& place) {
    // A layout of 60 by 30 is raised to 100 by 50.
    const long width = std::max(place.horizontal().length, kLeastDialogWidth);
    const long height = std::max(place.vertical().length, kLeastDialogHeight);
    HWND window = dialog->GetWindowHandle();
    if (!window) return;
    // The frame is what Windows draws for the window's own styles, so the
    // client area comes out exactly as large as the layout.
    RECT frame{0, 0, width, height};
    // The rectangle grows outwards, so left and top may turn negative and the size is right minus
    // left. With borders of 8 and a top of 31, a client area of 240 by 130 needs a window of 256
    // by 169.
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)));
    RECT current{};
    GetWindowRect(window, &current);
    // The window keeps its present top left corner.
    dialog->SetIntBounds({current.left, current.top, frame.right - frame.left, frame.bottom - frame.top});
    if (zelui::ui::UI_Node* content = dialog->GetContent())
        content->SetBounds({0, 0, static_cast<float>(width), static_cast<float>(height)});
    RECT outer{}, client{};
    // Read after the resize, so the difference is the frame the window really has. The user then
    // cannot shrink the dialog below its layout.
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    const long extraWidth = (outer.right - outer.left) - (client.right - client.left);
    const long extraHeight = (outer.bottom - outer.top) - (client.bottom - client.top);
    dialog->SetMinimumTrackingSize(width + extraWidth, height + extraHeight);
}

UI_EveSubViewAdapter::UI_EveSubViewAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                                           const WidgetNode& parent)
    : UI_EveNodeAdapterBase(token, parameters) {
    UI_EveViewHolder& holder = *token.view_holder;
    subview = zelui::ui::CountedRef<UI_EveSubView>(new UI_EveSubView(holder.supplier));
    // Default bounds that hold until place() runs.
    subview->SetBounds({0, 0, static_cast<float>(default_width), static_cast<float>(default_height)});
    subview->SetName(zelcore::utf16_to_utf8(identifier));
    subview->accepts_focus = wants_focus;
    subview->SetVisible(true);
    if (!label_text.empty()) {
        // Localized in a copy, so label_text keeps its original wording.
        std::wstring label = label_text;
        localize_text_in_place(label);
        make_label(*this, holder, parent, label);
    }
    holder.root = new SubViewZELEveRoot("subview", &holder, subview.get());
    holder.register_node(identifier, subview.get());
}

void UI_EveSubViewAdapter::measure(tolvo::extents_t& extents) {
    extents.horizontal().length = 0;
    extents.vertical().length = 0;
}

void UI_EveSubViewAdapter::place(const tolvo::place_data_t& place) {
    // Positions pass through unclamped, negative ones included.
    subview->SetBounds(zelcore::geom::ToFloatRect(
        {place.horizontal().position, place.vertical().position, place.horizontal().length, place.vertical().length}));
}

}  // namespace zeladameve
