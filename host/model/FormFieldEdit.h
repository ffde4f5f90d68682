#pragma once

// A change of form fields, run as one command of their document.
#include "lintel/IDataBase.h"
#include "lintel/TSString.h"

#include <cstdint>
#include <string>
#include <vector>

namespace model {

enum class FormFieldEditKind {
    SetText,          // the text attribute (the name, or another text) of the buttons
    SetFlag,          // a flag attribute of the buttons
    SetStateEnabled,  // the existing states from `state` to `last`
    AddState,
    DeleteState,
    DeleteStateContent,  // the appearance of `state`; the state stays
    SetActiveState,
    ConvertToButton,  // each plain item becomes the content of a new button
    ConvertToObject,  // each button gives way to its content
};

struct FormFieldEdit {
    FormFieldEditKind kind = FormFieldEditKind::SetText;
    std::int32_t attribute = 0;
    std::int32_t state = 0, last = 0;
    bool flag = false;
    std::string text;  // UTF-8
    TSString name;     // the command's name, a string key or a text
};

inline FormFieldEdit editOf(FormFieldEditKind kind) {
    FormFieldEdit edit;
    edit.kind = kind;
    return edit;
}

// Runs the edit on the items; answers the global error code it left. The items
// a conversion makes go to `made`.
ErrorCode runFormFieldEdit(IDataBase* database, const std::vector<UID>& items, const FormFieldEdit& edit,
                           std::vector<UID>* made = nullptr);

// The name a new button gets.
inline constexpr const char* kDefaultButtonName = "Button";
inline constexpr const char* kDefaultFieldName = "Field";

}  // namespace model
