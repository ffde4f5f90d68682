#pragma once

#include "qrb/AFile.h"

namespace tolvo::qrb {

enum class ShellLinkResult : int { Resolved = 0, ServiceFailed = 1, Unresolvable = 2 };

// Follows a shell link (.lnk) to its target. A source that is no shell link
// resolves to itself. COM must be initialised on the calling thread.
ShellLinkResult ResolveShellLink(const AFile& source, AFile& target, bool& isFolder, bool& wasLink,
                                 bool resolve);

}  // namespace tolvo::qrb
