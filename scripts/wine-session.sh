# Keeps one wineserver alive for the caller's lifetime: starting a Wine process
# against a running server costs a fraction of starting a server each time.
# Sourced; stops the server when the sourcing script exits.
start_wine_session() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -p
  trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
  # The first Wine process starts the prefix's background services, which
  # inherit its standard streams and live as long as the server. Starting them
  # here, detached from any pipe, keeps a test runner from waiting on them.
  wine cmd.exe /c exit </dev/null >/dev/null 2>&1
}
