#pragma once

// The session's services as the application's: its subject, which broadcasts
// the application's events, and the web-link service.
namespace trellis {

// Registers the services and adds them to the session; false when the host
// refused either.
bool registerApplicationServices();

}  // namespace trellis
