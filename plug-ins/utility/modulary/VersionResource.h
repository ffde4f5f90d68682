#pragma once

// Texts of a file's Windows version resource, from its first language and code page.
#include <string>

namespace modulary {

bool ProductVersionOf(const std::wstring& path, std::wstring* text);
bool CopyrightOf(const std::wstring& path, std::wstring* text);

}  // namespace modulary
