/*
 * Ties one XML element to an object's lifetime: construction pushes it, destruction pops it. The
 * stream's earlier mode is kept meanwhile and put back at the end, so nested scopes must end in
 * reverse order. With a null stream the scope does nothing.
 */
#include "vividoc_yrf/XMLElementScope.h"

namespace vividoc {

XMLElementScope::XMLElementScope(IXMLOutStream* stream, const TSString& name, bool lineBreak,
                                 std::int16_t pushFlag, bool mode)
    : stream_(stream), lineBreak_(lineBreak) {
    open(name, nullptr, pushFlag, mode);
}

XMLElementScope::XMLElementScope(IXMLOutStream* stream, const TSString& name, const XMLAttributeList& attributes,
                                 bool lineBreak, std::int16_t pushFlag, bool mode)
    : stream_(stream), lineBreak_(lineBreak) {
    open(name, &attributes, pushFlag, mode);
}

void XMLElementScope::open(const TSString& name, const XMLAttributeList* attributes, std::int16_t pushFlag,
                           bool mode) {
    if (!stream_) return;
    savedMode_ = stream_->GetMode() != kFalse;
    stream_->SetMode(mode ? kTrue : kFalse);
    if (attributes)
        stream_->PushWithAttributes(name, attributes->data(), static_cast<std::int32_t>(attributes->size()),
                                    pushFlag);
    else
        stream_->Push(name, pushFlag);
    // Set only after the push, and cleared before the pop.
    if (lineBreak_) stream_->SetLineBreak(kTrue);
}

XMLElementScope::~XMLElementScope() {
    if (!stream_) return;
    if (lineBreak_) stream_->SetLineBreak(kFalse);
    stream_->Pop(kTrue);
    // Restored after the pop, so the element ends under its own mode.
    stream_->SetMode(savedMode_ ? kTrue : kFalse);
}

}  // namespace vividoc
