#pragma once

// What the application's subject tells, by protocol: that a document opened,
// and, from the host's movie player, that a movie starts or ends in a window
// of the player's own (passing the player's movie session) and that the
// player's modal window closed (the starting change, passing nothing).
#include "lintel/ids.h"

inline constexpr TSIID kDocumentEventsProtocol{0x103};
inline constexpr MessageID kDocumentOpened{0x133};

inline constexpr TSIID kMoviePlayerProtocol{0x110};
inline constexpr MessageID kMovieEnded{0x1641F};
inline constexpr MessageID kMovieStarting{0x16420};
inline constexpr TSIID kMovieSessionIID{0x16435};
