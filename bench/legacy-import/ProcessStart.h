#pragma once

// Seconds to start the reader server with nothing to serve and see it end:
// the fixed cost every import's opening pays for its server under this
// platform, whatever the document. The least of a few starts, so that what it
// leaves of an import's time is never understated. Negative when the server
// cannot be started.
double emptyServerStart();
