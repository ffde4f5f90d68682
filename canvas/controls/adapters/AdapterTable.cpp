#include "canvas_adapters/BaseAdapters.h"
#include "canvas_adapters/PlainAdapters.h"
#include "canvas_adapters/TextEditAdapters.h"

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
    UI_TextEditAdapter textEdit{&interactiveControlView};
    UI_TextEditSingleAdapter textEditSingle{&textEdit};
    UI_TextEditMultiAdapter textEditMulti{&textEdit};
    UI_TextEditMultiWithScrollAdapter textEditMultiWithScroll{&textEdit};
    UI_ClearButtonTextEditAdapter clearButtonTextEdit{&textEdit};
    UI_DividerAdapter divider{&controlView};
    UI_ScrollViewAdapter scrollView{&subView};
    UI_TabStopAdapter tabStop{&controlView};
    UI_ListBoxAdapter listBox{&subView};
    UI_TabContainerAdapter tabContainer{&subView};
};

AdapterTable adapterTable;

}  // namespace

}  // namespace zelui::ui
