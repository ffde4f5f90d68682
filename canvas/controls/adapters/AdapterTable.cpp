#include "canvas_adapters/BaseAdapters.h"

namespace zelui::ui {

namespace {

// One adapter per widget class, made when the module loads, each after the
// adapter of its base class and in the order the registry is filled; members go
// in the reverse order when the module unloads.
struct AdapterTable {
    UI_NodeAdapter node;
    UI_SubViewAdapter subView{&node};
    UI_ControlViewAdapter controlView{&subView};
    UI_InteractiveControlViewAdapter interactiveControlView{&controlView};
    UI_TransformSubViewAdapter transformSubView{&subView};
};

AdapterTable adapterTable;

}  // namespace

}  // namespace zelui::ui
