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

// The name of a sound or a movie of a document; empty for an object without
// names.
inline TSString MediaName(const UIDRef& media) {
    if (!media.database || media.uid == kInvalidUID) return TSString();
    const InterfacePtr<IStringAttributes> attributes(
        static_cast<IStringAttributes*>(media.database->Instantiate(media.uid, kStringAttributesIID)));
    return attributes ? attributes->GetStringAttribute(kNameAttribute) : TSString();
}

inline TSString ListRowText(const SoundListElement& element) { return MediaName(element.sound); }

}  // namespace knobwell
