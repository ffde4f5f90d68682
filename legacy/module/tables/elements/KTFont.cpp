/*
 * Answers a font's name, read within its fixed-size field, and its script code translated to the
 * writing-script enumeration.
 */
#include "kttables/KTFont.h"

#include "kttables/KTEnumerations.h"
#include "marvosa/ValueUtil.h"
#include "tsmodule/RecordText.h"

Value* KTFont::GetName() {
    return ValueUtil::CreateValueString(
        tsmodule::RecordText(reinterpret_cast<const uint8_t*>(fFont.name), kttables::kFontNameSize));
}

Value* KTFont::GetWritingScript() {
    return ValueUtil::CreateValueWritingScriptEnum(kttables::writingScript(fFont.script));
}
