// The document context of the capture view: every begin opens a named group on
// the view's graphics port with the item's record under "Info", every end
// closes the group of that name, so the structure travels down the graphics
// manager beside the drawing and reaches the capture port in order.
//
// Nothing raised here may unwind into the host's drawing, which called us: a
// failed dictionary or group call ends the operation with kFailure and leaves
// the group unopened. The port has then stored the error itself, so the page
// stops on it.
#include "lintel/CTSUnknown.h"
#include "lintel/CreateObject.h"
#include "lintel/IFormFieldLabels.h"
#include "lintel/ITextModel.h"
#include "lintel/IViewGraphicsPort.h"
#include "lintel/IVividocContext.h"
#include "lintel/InterfacePtr.h"
#include "lintel/VividocGroupNames.h"
#include "shell/RegisterImplementation.h"
#include "vividoc/InfoDictionary.h"
#include "vividoc/PortErrors.h"
#include "vividoc_capture/HyperlinkMarking.h"
#include "vividoc_capture/IVividocPublicUtils.h"
#include "vividoc_capture/IVividocStoryList.h"
#include "vividoc_capture/ItemInfo.h"
#include "vividoc_capture/TextSpanFlags.h"

#include <new>

namespace {

using namespace vividoc;

constexpr std::int32_t kDone = 0;
constexpr std::int32_t kFailed = 1;

// The object's interface as a counted reference of the record's, null when absent.
ITSUnknown* interfaceOf(ITSUnknown* object, TSIID iid) {
    return object ? object->QueryInterface(iid) : nullptr;
}

}  // namespace

class VividocContext final : public CTSUnknown<IVividocContext> {
public:
    using CTSUnknown::CTSUnknown;

    std::int32_t BeginTextFrame(ITSUnknown* frame, bool* opened) override {
        if (opened) *opened = false;
        IDataBase* database = frame ? GetDataBase(frame) : nullptr;
        if (database == nullptr) return kDone;
        const UID frameUID = database->GetUID(frame);
        InterfacePtr<ITextFrame> text(frame, UseDefaultIID());
        InterfacePtr<IVividocStoryList> stories(this, UseDefaultIID());
        if (!text || !stories) return kDone;
        const UID story = text->GetStoryUID();
        if (!stories->AddFrame(database, &story, &frameUID)) return kDone;
        if (opened) *opened = true;
        return open(kTextFrameGroup, [&] { return new TextFrameInfo(database, frameUID); });
    }
    std::int32_t EndTextFrame(ITSUnknown*, const bool* opened) override {
        return opened && *opened ? close(kTextFrameGroup) : kDone;
    }

    std::int32_t BeginTextLine(ITSUnknown* line, std::intptr_t value) override {
        return open(kTextLineGroup,
                    [&] { return new TextLineInfo(interfaceOf(line, kFrameLinesIID), value); });
    }
    std::int32_t EndTextLine() override { return close(kTextLineGroup); }
    std::int32_t BeginTextRun(ITSUnknown* run, std::intptr_t value) override {
        return open(kTextRunGroup, [&] { return new TextRunInfo(interfaceOf(run, kFrameRunsIID), value); });
    }
    std::int32_t EndTextRun() override { return close(kTextRunGroup); }

    std::int32_t Reserved9(void*, void*) override { return kDone; }
    std::int32_t Reserved10() override { return kDone; }
    std::int32_t Reserved11(void*, void*, void*) override { return kDone; }
    std::int32_t Reserved12(void*, void*, void*) override { return kDone; }
    std::int32_t Reserved13() override { return kDone; }

    std::int32_t BeginInline(const UIDRef* item) override {
        return open(kInlineGroup, [&] { return new InlineInfo(item ? *item : UIDRef()); });
    }
    std::int32_t EndInline() override { return close(kInlineGroup); }
    std::int32_t BeginTableFrame(const UIDRef* table, void*, const TSRect* bounds, const bool* first,
                                 const bool* second) override {
        return open(kTableFrameGroup, [&] {
            return new TableFrameInfo(table ? *table : UIDRef(), bounds ? *bounds : TSRect(), first && *first,
                                      second && *second);
        });
    }
    std::int32_t EndTableFrame(void*, void*, void*) override { return close(kTableFrameGroup); }
    std::int32_t BeginTableRow(std::intptr_t value) override {
        return open(kTableRowGroup, [&] { return new TableRowInfo(value); });
    }
    std::int32_t EndTableRow() override { return close(kTableRowGroup); }
    std::int32_t BeginTableCell(void*, const TSRect* bounds) override {
        return open(kTableCellGroup, [&] { return new TableCellInfo(bounds ? *bounds : TSRect()); });
    }
    std::int32_t EndTableCell() override { return close(kTableCellGroup); }
    std::int32_t BeginTableStrokesAndFill() override { return open(kTableStrokesAndFillGroup, noRecord); }
    std::int32_t EndTableStrokesAndFill() override { return close(kTableStrokesAndFillGroup); }
    std::int32_t BeginFootnote() override { return open(kFootnoteGroup, noRecord); }
    std::int32_t EndFootnote() override { return close(kFootnoteGroup); }

    std::int32_t BeginTextSpan(VividocTextSpan span) override {
        // The record's copy of the handle is ours to give back.
        const KIVContainerRef handle = KIVContainerRef::adopt(span.handle);
        InterfacePtr<ITextModel> model(span.textModel, UseDefaultIID());
        IDataBase* database = model ? GetDataBase(model.get()) : nullptr;
        const UIDRef modelRef{database, database ? database->GetUID(model.get()) : kInvalidUID};
        const TextSpanFlags flags = ComputeTextSpanFlags(span, model.get());
        return open(kTextSpanGroup, [&] { return new TextSpanInfo(modelRef, flags.first, flags.second); });
    }
    std::int32_t EndTextSpan() override { return close(kTextSpanGroup); }

    // A source of a link drawn into the export port marks its area with an
    // empty hyperlink group.
    std::int32_t ProcessHyperlink(IGraphicsData* data, std::int32_t value, const UIDRef& item,
                                  const TSRect& bounds, const TSMatrix& matrix) override {
        MarkHyperlink(data, value, item, bounds, matrix);
        return kDone;
    }

private:
    static GraphicsRefCountedObject* noRecord() { return nullptr; }

    // makeRecord answers a record with one reference, which the dictionary takes over.
    template <class MakeRecord>
    std::int32_t open(const char* group, MakeRecord makeRecord) {
        try {
            InterfacePtr<IViewGraphicsPort> port(this, UseDefaultIID());
            if (!port) return kDone;
            const InfoDictionary dictionary = NewInfoDictionary();
            if (dictionary.empty()) return kFailed;
            if (GraphicsRefCountedObject* record = makeRecord())
                SetInfoEntryTaken(dictionary, kInfoEntryName, record);
            return answered(port->BeginGroup(TSString::FromUTF8(group), dictionary.get()));
        } catch (...) {
            return kFailed;
        }
    }

    std::int32_t close(const char* group) {
        InterfacePtr<IViewGraphicsPort> port(this, UseDefaultIID());
        return port ? answered(port->EndGroup(TSString::FromUTF8(group))) : kDone;
    }

    static std::int32_t answered(KIVErr error) {
        const CKIVError given(error);
        return error ? kFailed : kDone;
    }
};

REGISTER_IMPLEMENTATION(VividocContext, 0x20504, false);
