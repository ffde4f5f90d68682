#pragma once

#include "canvas_sheet/SheetT.h"
#include "canvas_vm/VirtualMachine.h"

#include <istream>
#include <memory>
#include <string>

namespace zeladameve {

// Adam text into a new sheet; a parse error keeps the cells read before it.
std::unique_ptr<tolvo::sheet_t> parse_adam_sheet_quietly(std::istream& in);

// The machine the presets evaluate with, made on first use.
tolvo::virtual_machine_t& shared_virtual_machine();

// Replaces the text by the installed localizer's answer when it gives one.
bool localize_text_in_place(std::wstring& text);
// A copy of the text as the localizer gives it, in the toolkit's text type.
std::u16string localized_text(std::wstring text);
// The same for a narrow UTF-8 text.
std::u16string localized_text(const std::string& text);

}  // namespace zeladameve
