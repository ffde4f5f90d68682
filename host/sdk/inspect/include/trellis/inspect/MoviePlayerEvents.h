#pragma once

// Host-only: what the host's movie player tells the application's subject on
// the protocol 0x110 around a movie it plays in a window of its own, for
// tests, since the stand-in has no such player. As the movie starts, 0x16420
// passing the player's movie session (interface 0x16435); as it ends, 0x1641F
// passing it; and 0x16420 passing nothing once the player's modal window has
// closed and the host's own modal windows may run again.
#include "trellis/TrellisAPI.h"

extern "C" {
TRELLIS_API void TrellisTellMovieStarting();
TRELLIS_API void TrellisTellMovieEnded();
TRELLIS_API void TrellisTellMovieWindowClosed();
}
