#include "canvas_adapters/BaseAdapters.h"
#include "canvas_adapters/ButtonAdapters.h"
#include "canvas_adapters/ContainerViewAdapters.h"
#include "canvas_adapters/DisplayControlAdapters.h"
#include "canvas_adapters/LayoutViewAdapters.h"
#include "canvas_adapters/PictureButtonKindAdapters.h"
#include "canvas_adapters/PlainAdapters.h"
#include "canvas_adapters/PopupAdapters.h"
#include "canvas_adapters/SliderAdapters.h"
#include "canvas_adapters/TextControlAdapters.h"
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
    UI_GridViewAdapter gridView{&subView};
    UI_LayoutViewAdapter layoutView{&subView};
    UI_PathBarAdapter pathBar{&subView};
    UI_NumberEditAdapter numberEdit{&textEdit};
    UI_StaticTextAdapter staticText{&controlView};
    UI_TextCrawlAdapter textCrawl{&controlView};
    UI_RadioGroupAdapter radioGroup{&controlView};
    UI_ButtonAdapter button{&interactiveControlView};
    UI_RadioButtonAdapter radioButton{&button};
    UI_TextButtonAdapter textButton{&button};
    UI_PopupAdapter popup{&button};
    UI_PicturePopupAdapter picturePopup{&button};
    UI_PopupEditAdapter popupCombo{&button};
    UI_CheckboxAdapter checkbox{&button};
    UI_PictureButtonAdapter pictureButton{&button};
    UI_OwnerDrawButtonAdapter ownerDrawButton{&button};
    UI_HotTextAdapter hotText{&interactiveControlView};
    UI_HotTextNumberAdapter hotTextNumber{&hotText};
    UI_DividerAdapter divider{&controlView};
    UI_SliderTAdapter sliderT{&interactiveControlView};
    UI_ScrollBarAdapter scrollBar{&sliderT};
    UI_ScrollBarVerticalAdapter scrollBarVertical{&scrollBar};
    UI_ScrollBarHorizontalAdapter scrollBarHorizontal{&scrollBar};
    UI_SliderAdapter slider{&sliderT};
    UI_ScrollViewAdapter scrollView{&subView};
    UI_StaticImageAdapter staticImage{&controlView};
    UI_ProgressBarAdapter progressBar{&controlView};
    UI_ArrangementViewAdapter arrangementView{&subView};
    UI_TabStopAdapter tabStop{&controlView};
    UI_DisclosureTriangleButtonAdapter disclosureTriangleButton{&pictureButton};
    UI_TabWellAdapter tabWell{&subView};
    UI_SplitterViewAdapter splitterView{&subView};
    UI_OutlineBoxAdapter outlineBox{&controlView};
    UI_LockButtonAdapter lockButton{&pictureButton};
    UI_LinkButtonAdapter linkButton{&pictureButton};
    UI_ListBoxAdapter listBox{&subView};
    UI_TabContainerAdapter tabContainer{&subView};
    UI_TabViewAdapter tabView{&subView};
    UI_LevelMeterAdapter levelMeter{&controlView};
    UI_MultiColumnTreeAdapter multiColumnTree{&subView};
    UI_PickWhipButtonAdapter pickWhipButton{&pictureButton};
};

AdapterTable adapterTable;

}  // namespace

}  // namespace zelui::ui
