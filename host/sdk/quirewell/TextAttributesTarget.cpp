/*
 * Lets a caller edit a boss's text attributes on a copy. The constructor reads the ids and values
 * into values_, SetValue notes edits in changed_ as well, and ApplyToTarget writes those edits to
 * the live attributes. The target holds a reference on the attributes until its own last Release
 * deletes it.
 */
#include "quirewell/TextAttributesTarget.h"

#include "lintel/InterfacePtr.h"
#include "mortar/Mortar.h"

#include <new>

BaseTextTarget::~BaseTextTarget() = default;

void* BaseTextTarget::operator new(std::size_t size) {
    if (void* block = MortarAlloc(static_cast<std::uint32_t>(size))) return block;
    throw std::bad_alloc();
}

void BaseTextTarget::operator delete(void* block) { MortarFree(block); }

TextAttributesTarget::TextAttributesTarget(ITextAttributes* attributes) : attributes_(attributes) {
    if (!attributes_) return;
    attributes_->AddRef();
    for (std::int32_t i = 0, count = attributes_->CountAttributes(); i < count; ++i) {
        const std::int32_t id = attributes_->GetAttributeID(i);
        values_[id] = attributes_->GetAttribute(id);
    }
}

TextAttributesTarget::~TextAttributesTarget() {
    if (attributes_) attributes_->Release();
}

void TextAttributesTarget::AddRef() { ++references_; }

void TextAttributesTarget::Release() {
    if (--references_ == 0) delete this;
}

std::int32_t TextAttributesTarget::CountValues() const { return static_cast<std::int32_t>(values_.size()); }

bool16 TextAttributesTarget::GetValue(std::int32_t id, std::int32_t& value) const {
    const auto found = values_.find(id);
    if (found == values_.end()) return kFalse;
    value = found->second;
    return kTrue;
}

void TextAttributesTarget::SetValue(std::int32_t id, std::int32_t value) {
    const auto found = values_.find(id);
    // Setting the held value again is no edit. Going from 20 to 21 and back to 20 before applying
    // still leaves the id in changed_, with 20.
    if (found != values_.end() && found->second == value && !changed_.contains(id)) return;
    values_[id] = value;
    changed_[id] = value;
}

ErrorCode TextAttributesTarget::ApplyToTarget() {
    if (!attributes_) return kFailure;
    for (const auto& [id, value] : changed_) {
        if (!accepting_ && !attributes_->HasAttribute(id)) continue;
        // An equal live value is not written, so applying raises no needless change on the boss.
        if (attributes_->HasAttribute(id) && attributes_->GetAttribute(id) == value) continue;
        attributes_->SetAttribute(id, value);
    }
    // Ids skipped above are dropped too, so a later call does not retry them.
    changed_.clear();
    return kSuccess;
}

ITextTargetAttributes* ITextTargetAttributes::CreateTargetAttributes(ITSUnknown* boss) {
    if (!boss) return nullptr;
    const InterfacePtr<ITextAttributes> attributes(boss, ITextAttributes::kDefaultIID);
    if (!attributes) return nullptr;
    // The target takes its own reference before the local pointer gives up the queried one.
    return new TextAttributesTarget(attributes.get());
}
