#pragma once

namespace marvosa {

// The framework-default mark: set by every getter the framework answers itself.
void markFrameworkDefault();

void resetChunkDepth();
void clearErrorLog();

}  // namespace marvosa
