/*
 * Writes a button's behaviours as action elements. Write walks the events of kEvents and each
 * event's actions, and hands every enabled action to writeAction, which picks the element by the
 * action's kind. Page targets pass through the PageFrameMap, so a jump is written only when its
 * page has a frame. An action that cannot be expressed is left out without affecting the others.
 */
#include "ActionElements.h"

#include "lintel/IButtons.h"
#include "lintel/IDocument.h"
#include "lintel/InterfacePtr.h"
#include "vividoc_interactivity/InstanceName.h"

#include <array>
#include <optional>
#include <string>

namespace vividoc {

namespace {

struct EventLetter {
    ClassID event;
    const wchar_t* letter;
};

// The runtime's events, in the order the document lists them.
constexpr std::array<EventLetter, 6> kEvents{{{kMouseUpEvent, L"u"},
                                              {kMouseDownEvent, L"d"},
                                              {kMouseEnterEvent, L"o"},
                                              {kMouseExitEvent, L"x"},
                                              {kOnBlurEvent, L"b"},
                                              {kOnFocusEvent, L"f"}}};

// Compared with the raw number of the host's action kind, so the values have to match the host's
// and cannot be renumbered.
enum ActionKind : std::uint32_t {
    kFirstPage = 87553,
    kLastPage = 87554,
    kNextPage = 87555,
    kPreviousPage = 87556,
    kGoToURL = 87557,
    kShowHide = 87559,
    kGoToDestination = 87575,
    kGoToPage = 87580,
};

constexpr std::int32_t kFieldHidden = 0;
constexpr std::int32_t kFieldShown = 1;

// Gives an empty pointer for a null database or an invalid UID, so callers need only test the
// result.
template <class I>
InterfacePtr<I> at(IDataBase* database, UID uid) {
    if (!database || uid == kInvalidUID) return InterfacePtr<I>();
    return InterfacePtr<I>(static_cast<I*>(database->Instantiate(uid, I::kDefaultIID)));
}

TSString documentFile(IDataBase* database) {
    // The document is the database's root object; without a database the invalid UID makes the
    // lookup come back empty.
    const auto document = at<IDocument>(database, database ? database->GetRootUID() : kInvalidUID);
    return document ? document->GetFile() : TSString();
}

// A go-to-destination action leads into the movie only when its document is
// the exported one (no path, or the exported document's file) and its
// destination is a page that became a frame.
std::optional<std::uint32_t> destinationFrame(const IBehaviorData& data, IDataBase* database,
                                              const PageFrameMap& frames) {
    const TSString path = data.GetDocumentPath();
    // An empty path means the same document and goes straight on to the page; any other path has
    // to equal the exported document's file.
    if (!path.IsEmpty() && path.Compare(documentFile(database), kFalse) != 0) return std::nullopt;
    const UID page = data.GetPageUID();
    return page == kInvalidUID ? std::nullopt : frames.FrameOfPage(page.Get());
}

void writeGoTo(IXMLOutStream* stream, XMLAttributeList attributes, std::optional<std::uint32_t> frame) {
    // No frame means the target lies outside the movie, so the whole element is dropped instead of
    // being written without its number.
    if (!frame) return;
    AddNumber(attributes, L"i", static_cast<std::int32_t>(*frame));
    WriteEmptyElement(stream, L"GoTo", attributes);
}

void writeShowHide(IXMLOutStream* stream, const XMLAttributeList& attributes, const IBehaviorData& data) {
    const std::int32_t count = data.GetFieldCount();
    // Leaves before the scopes below open, so an action without fields writes no Show element.
    if (count <= 0) return;
    const EnclosingElement show(stream, L"Show", attributes);
    // Declared after the outer scope and therefore destroyed first, which closes Fields before
    // Show. Swapping the two would break the nesting.
    const EnclosingElement fields(stream, L"Fields");
    for (std::int32_t i = 0; i < count; ++i) {
        TSString name;
        // Starts as neither shown nor hidden, so a state that GetField leaves unset is rejected by
        // the check below.
        std::int32_t state = -1;
        if (!data.GetField(i, &name, &state) || name.IsEmpty()) continue;
        if (state != kFieldShown && state != kFieldHidden) continue;
        // Points into name, which has to stay alive and unchanged until the UTF-16 copy below is
        // made.
        const wchar_t* text = name.GrabTString();
        XMLAttributeList field;
        AddAttribute(field, L"v", TSString(state == kFieldShown ? L"s" : L"h"));
        // The field's name goes through AsciiInstanceName, so it is written in converted form and
        // not as the behaviour data spells it.
        AddAttribute(field, L"n", TSString::FromUTF8(AsciiInstanceName(std::u16string(text, text + name.UnitLength())).c_str()));
        WriteEmptyElement(stream, L"Field", field);
    }
}

void writeAction(IXMLOutStream* stream, const XMLAttributeList& attributes, const IBehaviorData& data,
                 IDataBase* database, const PageFrameMap& frames) {
    switch (data.GetKind().Get()) {
        case kFirstPage: WriteEmptyElement(stream, L"First", attributes); break;
        case kLastPage: WriteEmptyElement(stream, L"Last", attributes); break;
        case kNextPage: WriteEmptyElement(stream, L"Next", attributes); break;
        case kPreviousPage: WriteEmptyElement(stream, L"Previous", attributes); break;
        case kGoToURL: {
            const TSString url = data.GetURL();
            if (url.IsEmpty()) break;
            // A copy, because the shared attributes are constant and only this element carries the
            // address.
            XMLAttributeList withURL = attributes;
            AddAttribute(withURL, L"u", url);
            WriteEmptyElement(stream, L"URL", withURL);
            break;
        }
        case kShowHide: writeShowHide(stream, attributes, data); break;
        case kGoToDestination: writeGoTo(stream, attributes, destinationFrame(data, database, frames)); break;
        case kGoToPage: {
            const UID page = data.GetPageUID();
            // Unlike a destination, this kind has no document path to compare; the page alone
            // decides.
            writeGoTo(stream, attributes, page == kInvalidUID ? std::nullopt : frames.FrameOfPage(page.Get()));
            break;
        }
        // Kinds not listed write nothing.
        default: break;
    }
}

}  // namespace

void ButtonActiveItem::Write(IXMLOutStream* stream, const PageFrameMap& frames) const {
    const auto model = at<IBehaviorModel>(button_.database, button_.uid);
    if (!model) return;
    // The outer loop fixes the output order: all mouse-up actions come first, then mouse-down, and
    // within an event the model's own order holds.
    for (const auto& event : kEvents) {
        const std::int32_t count = model->GetActionCount(event.event);
        for (std::int32_t i = 0; i < count; ++i) {
            const auto data = at<IBehaviorData>(button_.database, model->GetNthAction(event.event, i));
            // A missing or disabled action is passed over, and the following ones are still
            // written.
            if (!data || !data->IsEnabled()) continue;
            writeAction(stream, ActionAttributes(*this, event.letter), *data.get(), button_.database, frames);
        }
    }
}

}  // namespace vividoc
