// How a movie's name is written into its HTML page: as element text or an
// attribute value, and inside a single-quoted script string.
#pragma once

#include <string>

namespace vividoc {

// & < > " as entities; an apostrophe stays, the page quoting its attributes
// with double quotes.
std::string HtmlEscaped(const std::string& utf8);

// Safe inside '...' of a script block: \ ' " by a backslash, < > & as \x..
// (so no "</script>" or entity can end the block), controls and the two
// script line ends as \u.... Other characters stay as they are.
std::string ScriptStringEscaped(const std::string& utf8);

// Safe inside an HTML comment on a line of its own: a hyphen after a hyphen
// or at the end, < > and line ends percent-encoded, which names the same
// address, so no "--" or "-->" can end or break the comment.
std::string CommentSafeURL(const std::string& utf8);

}  // namespace vividoc
