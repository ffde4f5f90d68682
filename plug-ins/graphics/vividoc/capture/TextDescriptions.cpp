/*
 * Fills plain records about a line or a run of text, so that callers need not walk the text model
 * themselves. Each function reads entry 0 of the list it is given, takes the text model from that
 * list and asks the model for paragraphs and attribute runs. A false answer comes before the first
 * write to the record, which then keeps what it held.
 */
#include "vividoc_capture/TextDescriptions.h"

#include "lintel/CreateObject.h"
#include "lintel/ITextModel.h"
#include "lintel/InterfacePtr.h"

namespace vividoc {
namespace {

constexpr wchar_t kSeparator = 0x16;

UIDRef refOf(ITSUnknown* object) {
    IDataBase* database = GetDataBase(object);
    return {database, database ? database->GetUID(object) : kInvalidUID};
}

// What the attribute runs of the kind give for the position, 0 when nothing.
KIVInt32 runValue(ITextModel* model, TSIID kind, std::int32_t index) {
    const InterfacePtr<ITextRuns> runs(model, kind);
    std::int32_t value = 0;
    if (!runs || !runs->GetValueAt(index, kRunStyleSelector, &value, nullptr)) return 0;
    return value;
}

// The paragraph holding the position: its start and length; -1 when none.
std::int32_t paragraphOf(ITextModel* model, std::int32_t index, std::int32_t* length) {
    const InterfacePtr<IParagraphs> paragraphs(model, UseDefaultIID());
    *length = 0;
    // The length is zeroed before the call, so it is defined even when the model has no paragraphs
    // interface.
    return paragraphs ? paragraphs->GetParagraphStart(index, length) : -1;
}

}  // namespace

bool DescribeTextLine(ITSUnknown* line, TextLineDescription& description) {
    // A plain cast, not an interface query: the caller has to pass an object that really is an
    // IFrameLines.
    auto* lines = static_cast<IFrameLines*>(line);
    std::int32_t first = 0;
    if (!lines || !lines->GetLine(0, &first, nullptr)) return false;
    const InterfacePtr<ITextModel> model(lines->QueryTextModel());
    if (!model) return false;
    std::int32_t length = 0;
    const std::int32_t paragraph = paragraphOf(model.get(), first, &length);
    description.model = refOf(model.get());
    description.startsParagraph = paragraph == first;
    description.startsWithSeparator = *TextIterator(model.get(), first) == kSeparator;
    description.paragraphStart = paragraph;
    description.lineValue = lines->GetLineNumber();
    description.paragraphAttribute = 0;
    description.modelValue = runValue(model.get(), kParagraphRunsIID, first);
    return true;
}

bool DescribeTextRun(ITSUnknown* run, TextRunDescription& description) {
    auto* runs = static_cast<IFrameRuns*>(run);
    // The start is preset to -1 because the answer of GetRun is not looked at: a start still at -1
    // afterwards is what tells that there is no run.
    std::int32_t start = -1, length = 0;
    if (!runs) return false;
    runs->GetRun(0, &start, &length);
    if (start == -1) return false;
    const InterfacePtr<ITextModel> model(runs->QueryTextModel());
    if (!model) return false;
    const std::int32_t end = start + length;
    std::int32_t paragraphLength = 0;
    const std::int32_t paragraph = paragraphOf(model.get(), start, &paragraphLength);
    // The stand-in host's stories hold no entries (footnote or cell text) of their own.
    const bool endsEntry = false;
    // The end is one past the last character. A paragraph at 10 with length 20 ends at 30, so a
    // run at 25 with length 5 closes it and one with length 4 does not.
    const bool endsParagraph = paragraph != -1 && paragraph + paragraphLength == end;
    const bool endsStory = end == model->GetLength();

    description.model = refOf(model.get());
    const InterfacePtr<ITextObjectUtils> objects(
        static_cast<ITextObjectUtils*>(UtilsBoss::QueryUtils(kTextObjectUtilsIID)));
    description.objectAtStart = objects && objects->GetObjectAt(description.model, start) != kInvalidUID;
    // An anchored item takes up its one character; other runs end where
    // the character attributes change.
    const InterfacePtr<IAttributeCompare> compare(model.get(), UseDefaultIID());
    // For an object at the start, only a run of length 1 counts as a change: start 12 gives end
    // 13. For other text the attributes at the start are compared with those at the end, the first
    // position after the run; without the compare interface a change is assumed.
    const bool attributesChange =
        description.objectAtStart ? start + 1 == end : !compare || !compare->SameAttributes(start, end);
    description.endsParagraphOrEntry = endsParagraph || endsEntry;
    description.endsStory = endsStory;
    description.start = start;
    description.length = length;
    description.endsAttributeRun = endsStory || endsParagraph || endsEntry || attributesChange;
    description.modelValue = runValue(model.get(), kCharacterRunsIID, start);
    return true;
}

}  // namespace vividoc
