#pragma once

namespace tolvo::qrb {

// How a path is written. Platform notation is Windows notation on this system.
enum class APathNotation : int {
    Platform = 1,
    Slash = 2,
    Windows = 3,
};

}  // namespace tolvo::qrb
