/*
 * Ties an inline object to a text position and a parent story, all three fixed at construction.
 */
#pragma once

#include "marvosa/MVG.h"
#include "tsmodule/MapKeys.h"

#include <windows.h>

#include <cstdint>

#pragma push_macro("GetObject")
#undef GetObject

// Where in its story's text an inline object stands.
class TS565InlineDrawingObject : public MVGInlineDrawingObject, public Element {
public:
    TS565InlineDrawingObject(uint32_t textPosition, const MVID_MVType& object, uint32_t parentStory)
        : Element(kElementType), fTextPosition(textPosition), fObject(object), fParentStory(parentStory) {}

    Value* GetTextPosition() override;
    // windows.h defines GetObject as a macro, so it is lifted around this class; otherwise the
    // override would be declared under the macro's replacement name.
    Value* GetObject() override;
    Value* GetStory() override;

private:
    uint32_t fTextPosition;
    MVID_MVType fObject;
    uint32_t fParentStory;
};

#pragma pop_macro("GetObject")
