/*
 * Message texts the XML lexer throws when a processing instruction, comment or attribute value
 * does not end as it must.
 */
#pragma once

namespace tolvo::error_text {

inline constexpr char unterminated_processing_instruction[] = "Unterminated processing instruction";
inline constexpr char illegal_comment_sequence[] = "Illegal character sequence in comment";
inline constexpr char unterminated_comment[] = "Unterminated comment";
inline constexpr char unterminated_attribute_value[] = "Unterminated Attribute Value";

}  // namespace tolvo::error_text
