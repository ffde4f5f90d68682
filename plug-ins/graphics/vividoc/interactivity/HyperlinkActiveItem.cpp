#include "ActionElements.h"

namespace vividoc {

// A hyperlink acts on click: it opens its URL or goes to its page's frame.
void HyperlinkActiveItem::Write(IXMLOutStream* stream, const PageFrameMap&) const {
    XMLAttributeList attributes = ActionAttributes(*this, L"u");
    if (kind_ == HyperlinkKind::URL) {
        AddAttribute(attributes, L"u", url_);
        WriteEmptyElement(stream, L"URL", attributes);
        return;
    }
    AddNumber(attributes, L"i", static_cast<std::int32_t>(targetFrame_));
    WriteEmptyElement(stream, L"GoTo", attributes);
}

}  // namespace vividoc
