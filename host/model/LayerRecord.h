#pragma once

#include "lintel/ids.h"

#include <memory>
#include <string>
#include <utility>

namespace model {

// A layer's name, shared by the versions of its record: a change of a switch
// copies every record on the way to it in the records' tree, and names need
// not be copied with them (in a document of thousands of layers that was
// most of what an eye click allocated).
class LayerName {
public:
    LayerName() = default;
    // Implicit: a name is written as its text.
    LayerName(std::u16string text) : text_(std::make_shared<const std::u16string>(std::move(text))) {}
    operator const std::u16string&() const { return text_ ? *text_ : empty(); }
    friend bool operator==(const LayerName& name, const std::u16string& text) {
        return static_cast<const std::u16string&>(name) == text;
    }

private:
    static const std::u16string& empty() {
        static const std::u16string kEmpty;
        return kEmpty;
    }
    std::shared_ptr<const std::u16string> text_;
};

struct LayerRecord {
    LayerName name;
    bool visible = true, locked = false, printable = true;
    bool guidesShown = true, guidesLocked = false;
    bool user = true;
    UID color;  // a colour of the document
    bool wrapSuppressedWhenHidden = false;
};

}  // namespace model
