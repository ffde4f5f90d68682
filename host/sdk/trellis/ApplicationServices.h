#pragma once

// The session's services as the application's: its subject, which broadcasts
// the application's events, the web-link service, the theme and the
// interface-colour state, the drag-and-drop manager's busy state; and the
// utilities' start-up checks.
namespace trellis {

// Registers the services and adds them to the session; false when the host
// refused either.
bool registerApplicationServices();

}  // namespace trellis
