#pragma once

// An element of the Sound panel's sound list: one sound of the document,
// shown by its name.
#include "lintel/IBehaviorSuite.h"
#include "lintel/IDataBase.h"
#include "lintel/InterfacePtr.h"
#include "lintel/TSString.h"

namespace knobwell {

struct SoundListElement {
    UIDRef sound;
    bool operator==(const SoundListElement&) const = default;
};

// The sound's name; empty for an object without names.
inline TSString ListRowText(const SoundListElement& element) {
    if (!element.sound.database || element.sound.uid == kInvalidUID) return TSString();
    const InterfacePtr<IStringAttributes> attributes(static_cast<IStringAttributes*>(
        element.sound.database->Instantiate(element.sound.uid, kStringAttributesIID)));
    return attributes ? attributes->GetStringAttribute(kNameAttribute) : TSString();
}

}  // namespace knobwell
