#pragma once

#include "canvas_binding/eve/EveAdapterBase.h"
#include "canvas_binding/eve/EveDialog.h"
#include "canvas_binding/eve/EveRoots.h"
#include "canvas_eve/LayoutRecords.h"
#include "canvas_nodes/CountedRef.h"

namespace zeladameve {

// Shows a dialog layout modally when the build runs it.
class DialogZELEveRoot : public UI_ZELEveRoot {
public:
    using UI_ZELEveRoot::UI_ZELEveRoot;
    void run() override;
    zelui::ui::CountedRef<zelui::ui::UI_Node> root_node() override { return node; }
};

// The adapter of a "dialog" view: the layout's root window.
class UI_EveDialogAdapter : public UI_EveNodeAdapterBase {
public:
    UI_EveDialogAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters);

    // A dialog asks the layout for 100 by 50 whatever it holds; place grows it to its content.
    void measure(tolvo::extents_t& extents);
    // Sizes the window so that its client area holds the layout, at least 100 by 50.
    void place(const tolvo::place_data_t& place);

    zelui::ui::CountedRef<UI_EveDialog> dialog;
    // The name under which the dialog's content container is registered: the
    // views go there, where Tab finds them, not beside it on the window.
    std::wstring content_name;
    // Part of the dialog adapter's record, after the window, with the value 10.
    // Building, placing and running a dialog never read it, so it gives no margin
    // or spacing: those come from the layout's attributes. It is kept so the
    // record holds what the adapter is known to hold.
    int reserved_ten = 10;
};

// The adapter of a "subview" view: the root of a layout shown inside another window.
class UI_EveSubViewAdapter : public UI_EveNodeAdapterBase {
public:
    UI_EveSubViewAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                         const WidgetNode& parent);

    // A subview asks for nothing: the window it is shown in decides its size.
    void measure(tolvo::extents_t& extents);
    // The place rectangle as it stands, neither clamped nor narrowed by a label.
    void place(const tolvo::place_data_t& place);

    zelui::ui::CountedRef<UI_EveSubView> subview;
};

}  // namespace zeladameve
