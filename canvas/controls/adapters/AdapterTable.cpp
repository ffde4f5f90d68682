/*
 * Builds one static object whose members are the module's widget adapters, so that loading the
 * module fills the adapter registry as a side effect of construction. Each member receives the
 * address of the member that adapts its base class, and those pointers form the chains that
 * callers walk from a widget's own adapter up to UI_Node. Members are constructed in declaration
 * order, so a row has to stand below the row it points to. Other code reaches the adapters by name
 * through the registry.
 */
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

// A row of the table: the adapter with the row's first flag stored beside it.
template <typename Adapter>
struct Row : Adapter {
    // Takes no pointer for the root row and one for the others; the pack hands either form on to
    // the adapter's own constructor.
    template <typename... BaseAdapter>
    explicit Row(bool firstFlag, BaseAdapter*... baseAdapter) : Adapter(baseAdapter...) {
        // Runs after the adapter is fully constructed, so the adapter's constructor cannot rely on
        // this flag. It is separate from the answer about taking children: UI_Divider has true
        // here and takes none, while UI_GridView has false and takes them.
        this->SetRegistrationFlag(firstFlag);
    }
};

// One adapter per widget class, made when the module loads, each after the
// adapter of its base class and in the order the registry is filled; members go
// in the reverse order when the module unloads.
struct AdapterTable {
    // Root of all the chains, and so the only row without a base pointer.
    Row<UI_NodeAdapter> node{false};
    Row<UI_SubViewAdapter> subView{true, &node};
    Row<UI_ControlViewAdapter> controlView{true, &subView};
    Row<UI_InteractiveControlViewAdapter> interactiveControlView{true, &controlView};
    Row<UI_TransformSubViewAdapter> transformSubView{false, &subView};
    // Shared base of the text edit rows below and of numberEdit, so it must stay above them.
    Row<UI_TextEditAdapter> textEdit{false, &interactiveControlView};
    Row<UI_TextEditSingleAdapter> textEditSingle{true, &textEdit};
    Row<UI_TextEditMultiAdapter> textEditMulti{true, &textEdit};
    Row<UI_TextEditMultiWithScrollAdapter> textEditMultiWithScroll{true, &textEdit};
    Row<UI_ClearButtonTextEditAdapter> clearButtonTextEdit{true, &textEdit};
    Row<UI_GridViewAdapter> gridView{false, &subView};
    Row<UI_LayoutViewAdapter> layoutView{true, &subView};
    Row<UI_PathBarAdapter> pathBar{true, &subView};
    Row<UI_NumberEditAdapter> numberEdit{true, &textEdit};
    Row<UI_StaticTextAdapter> staticText{true, &controlView};
    Row<UI_TextCrawlAdapter> textCrawl{true, &controlView};
    Row<UI_RadioGroupAdapter> radioGroup{true, &controlView};
    Row<UI_ButtonAdapter> button{false, &interactiveControlView};
    Row<UI_RadioButtonAdapter> radioButton{true, &button};
    Row<UI_TextButtonAdapter> textButton{true, &button};
    Row<UI_PopupAdapter> popup{true, &button};
    // Hangs directly from button, as popupCombo does; neither goes through popup, so keys handled
    // only by the popup adapter do not reach them through the chain.
    Row<UI_PicturePopupAdapter> picturePopup{true, &button};
    Row<UI_PopupEditAdapter> popupCombo{true, &button};
    Row<UI_CheckboxAdapter> checkbox{true, &button};
    Row<UI_PictureButtonAdapter> pictureButton{true, &button};
    Row<UI_OwnerDrawButtonAdapter> ownerDrawButton{true, &button};
    Row<UI_HotTextAdapter> hotText{true, &interactiveControlView};
    Row<UI_HotTextNumberAdapter> hotTextNumber{true, &hotText};
    Row<UI_DividerAdapter> divider{true, &controlView};
    // Common base of the scroll bars and the slider. From scrollBarVertical the chain runs
    // scrollBar, sliderT, interactiveControlView, controlView, subView, node.
    Row<UI_SliderTAdapter> sliderT{false, &interactiveControlView};
    Row<UI_ScrollBarAdapter> scrollBar{false, &sliderT};
    Row<UI_ScrollBarVerticalAdapter> scrollBarVertical{true, &scrollBar};
    Row<UI_ScrollBarHorizontalAdapter> scrollBarHorizontal{true, &scrollBar};
    Row<UI_SliderAdapter> slider{true, &sliderT};
    Row<UI_ScrollViewAdapter> scrollView{true, &subView};
    Row<UI_StaticImageAdapter> staticImage{true, &controlView};
    Row<UI_ProgressBarAdapter> progressBar{true, &controlView};
    Row<UI_ArrangementViewAdapter> arrangementView{true, &subView};
    Row<UI_TabStopAdapter> tabStop{true, &controlView};
    Row<UI_DisclosureTriangleButtonAdapter> disclosureTriangleButton{true, &pictureButton};
    Row<UI_TabWellAdapter> tabWell{true, &subView};
    Row<UI_SplitterViewAdapter> splitterView{true, &subView};
    Row<UI_OutlineBoxAdapter> outlineBox{true, &controlView};
    Row<UI_LockButtonAdapter> lockButton{true, &pictureButton};
    Row<UI_LinkButtonAdapter> linkButton{true, &pictureButton};
    Row<UI_ListBoxAdapter> listBox{true, &subView};
    Row<UI_TabContainerAdapter> tabContainer{true, &subView};
    Row<UI_TabViewAdapter> tabView{true, &subView};
    Row<UI_LevelMeterAdapter> levelMeter{true, &controlView};
    Row<UI_MultiColumnTreeAdapter> multiColumnTree{true, &subView};
    // A new row may go anywhere below its base, but AdapterTableTest lists the same rows and
    // compares their order by address, so it needs a matching entry at the same place.
    Row<UI_PickWhipButtonAdapter> pickWhipButton{true, &pictureButton};
};

// Nothing refers to this object by name; its constructor does the work. The order of dynamic
// initialization between source files is not fixed by the language, so static initializers
// elsewhere must not count on finding the adapters.
AdapterTable adapterTable;

}  // namespace

}  // namespace zelui::ui
