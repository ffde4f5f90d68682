/*
 * Answers the framework's questions about one composite font from a definition held by value. The
 * constructor fills that definition once and no setter changes it, so the getters can be called in
 * whatever order the framework likes.
 */
#pragma once

#include "marvosa/MVG.h"
#include "tsmodule/CompositeFontDefinition.h"

#include <windows.h>

// One composite font of the definition files beside the document.
class TS65CompositeFont : public MVGCompositeFont, public Element {
public:
    // The definition is copied into the element, so changes the caller makes to its own object
    // afterwards do not show in the getters.
    explicit TS65CompositeFont(const tsmodule::CompositeFontDefinition& definition)
        : Element(kElementType), fDefinition(definition) {}

    Value* GetName() override;
    Value* GetCompositeFontValue2() override;
    Value* GetCompositeFontValue3() override;
    Value* GetCompositeFontValue4() override;
    Value* GetCompositeFontValue5() override;
    Value* GetCompositeFontValue6() override;
    Value* GetKanaFont() override;
    Value* GetKanaFontPercent1() override;
    Value* GetCompositeFontValue9() override;
    Value* GetCompositeFontValue10() override;
    Value* GetKanaFontPercent2() override;
    Value* GetCompositeFontValue12() override;
    Value* GetCompositeFontValue13() override;
    Value* GetCompositeFontValue14() override;
    Value* GetCompositeFontValue15() override;
    Value* GetCompositeFontValue16() override;
    Value* GetCompositeFontValue17() override;
    Value* GetCompositeFontValue18() override;
    Value* GetCompositeFontValue19() override;
    Value* GetCompositeFontValue20() override;
    Value* GetCompositeFontValue21() override;
    Value* GetCompositeFontValue22() override;
    Value* GetCompositeFontValue23() override;
    Value* GetCompositeFontValue24() override;
    Value* GetCompositeFontValue25() override;
    Value* GetCompositeFontValue26() override;
    Value* GetRangeFonts() override;
    Value* GetRanges() override;

private:
    Value* text(const tsmodule::ModuleString& value) const;
    Value* firstPercent() const;
    Value* secondPercent() const;
    // An empty kana font name is the only mark of a font without kana; there is no separate flag
    // to keep in step with it.
    bool hasKana() const { return !fDefinition.kanaFont.empty(); }

    // Held as an object, not a reference, so it lives exactly as long as the element.
    tsmodule::CompositeFontDefinition fDefinition;
};
