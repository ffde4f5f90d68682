/*
 * Writes nested XML through the host's XML output interface. Each pushed element is a scope object
 * on a stack, and dropping that object ends the element, so elements close innermost first. When
 * the output lacks the interface, pushes and writes do nothing.
 */
#include "vividoc_yrf/XMLContext.h"

namespace vividoc {

XMLContext::XMLContext(ITSUnknown* output) : xml_(output, kXMLOutStreamIID) {
    const InterfacePtr<IXMLUnderlyingStream> under(xml_.get(), kXMLUnderlyingStreamIID);
    if (under) stream_.reset(under->GetStream());
}

// Elements still open are ended first, because their scopes write through xml_; only then is it
// closed, and the stream beneath it last.
XMLContext::~XMLContext() {
    while (!stack_.empty()) PopElement();
    if (xml_) xml_->Close();
    if (stream_) stream_->Close();
}

void XMLContext::PushElement(const TSString& name, const XMLAttributeList& attributes, bool lineBreak,
                             bool formatting, std::int16_t pushFlag) {
    if (!xml_) return;
    stack_.push_back(attributes.empty()
                         ? std::make_shared<NamedXMLElementScope>(xml_.get(), name, lineBreak, pushFlag, formatting)
                         : std::make_shared<NamedXMLElementScope>(xml_.get(), name, attributes, lineBreak,
                                                                  pushFlag, formatting));
}

void XMLContext::PopElement() {
    // A surplus pop is ignored, as happens after a push that found no XML stream.
    if (!stack_.empty()) stack_.pop_back();
}

void XMLContext::WriteEmptyElement(const TSString& name, const XMLAttributeList& attributes) {
    if (!xml_) return;
    xml_->WriteEmptyElement(name, attributes.empty() ? nullptr : attributes.data(),
                            static_cast<std::int32_t>(attributes.size()));
}

void XMLContext::WriteCharacters(const TSString& text, bool firstOption, bool secondOption, bool formatting) {
    if (!xml_) return;
    const bool16 remembered = xml_->GetMode();
    xml_->SetMode(formatting ? kTrue : kFalse);
    xml_->WriteCharacterData(text, firstOption ? kTrue : kFalse, secondOption ? kTrue : kFalse);
    // Without firstOption the mode set above stays in force after the call.
    if (firstOption) xml_->SetMode(remembered);
}

}  // namespace vividoc
