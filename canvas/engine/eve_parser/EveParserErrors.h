/*
 * Message texts that the tests in EveParserTest.cpp expect, character for character, from the
 * parse errors they provoke.
 */
#pragma once

namespace tolvo::error_text {

inline constexpr char layout_specifier_required[] = "layout specifier required";
inline constexpr char view_definition_required[] = "view definition required";
inline constexpr char eve_initializer_required[] = "initializer required";
inline constexpr char views_nested_too_deeply[] = "View definitions nested too deeply.";

}  // namespace tolvo::error_text
