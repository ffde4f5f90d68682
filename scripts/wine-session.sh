# Gives the caller a Wine prefix and a wineserver of its own for its lifetime:
# a copy of the prepared prefix (scripts/setup makes it once, in $WINEPREFIX),
# so that two runs on one machine, of one checkout or of two, never end each
# other's server and never see each other's registry (Wine writes each
# process's locale into the prefix's user settings when it starts, and
# RUN_SERIAL holds only among the programs of one server). One server kept
# alive for the run makes each Wine process start faster than a server of its
# own would. Sourced; the copy and its server go when the sourcing script exits.
wine_session_prepared=$WINEPREFIX
wine_session_runs=$(dirname "$wine_session_prepared")/wine-runs

# Ends the server of a prefix of ours and removes the prefix with it, and the
# server's folder, which Wine names by the prefix's device and inode.
wine_session_remove() {
  local prefix=$1 server folder
  server=$(printf 'server-%x-%x' "$(stat -c %d "$prefix")" "$(stat -c %i "$prefix")")
  WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true
  WINEPREFIX=$prefix wineserver -w >/dev/null 2>&1 || true
  rm -rf "$prefix"
  for folder in "${TMPDIR:-/tmp}"/wine-*/"$server" "/tmp/.wine-$(id -u)/$server"; do
    [ -d "$folder" ] || continue
    rm -rf "$folder"
    rmdir "$(dirname "$folder")" 2>/dev/null || true
  done
}

# Wine's own DLLs are 1.2 GB of the prefix's 1.3 and no program writes them:
# they are linked, and what lies around them (the registry, the fonts, the
# users' folders: some 60 files, 30 MB) is copied. The users' temporary
# folders start empty: what lies in the prepared prefix's belongs to whoever
# ran a program there by hand, which may remove it while it is being copied.
wine_session_copy_prefix() {
  local from=$1 to=$2
  local temporary=(-path './drive_c/users/*/Temp' -prune -o)
  (cd "$from" && find . "${temporary[@]}" -type d -print0) | (cd "$to" && xargs -0 -r mkdir -p)
  (cd "$from" && find . "${temporary[@]}" ! -type d -print0 | xargs -0 -r cp -al --parents -t "$to")
  (cd "$from" && find . \( -path ./drive_c/windows/system32 -o -path ./drive_c/windows/syswow64 \
      -o -path ./drive_c/windows/winsxs \) -prune -o "${temporary[@]}" -type f -print0 |
    xargs -0 -r cp -p --parents --remove-destination -t "$to")
  (cd "$from" && find . -path './drive_c/users/*/Temp' -type d -print0) | (cd "$to" && xargs -0 -r mkdir -p)
}

# A run that was killed leaves its copy behind, and maybe its server; the copy
# names the process that made it, and one whose process is gone is removed.
wine_session_remove_orphans() {
  local prefix owner
  for prefix in "$wine_session_runs"/prefix-*; do
    [ -d "$prefix" ] || continue
    # Under `set -e` a copy that names no process must not end the run that finds it.
    owner=$(cat "$prefix/.owner" 2>/dev/null || true)
    [ -n "$owner" ] && kill -0 "$owner" 2>/dev/null && continue
    # A copy just made may not name its process yet.
    [ -z "$owner" ] && [ -n "$(find "$prefix" -maxdepth 0 -mmin -10)" ] && continue
    wine_session_remove "$prefix"
  done
}

# Called again (after a benchmark stopped at its bound, say), it ends what the
# run started in its own prefix and starts a fresh server there.
start_wine_session() {
  if [ -z "${wine_session_prefix:-}" ]; then
    mkdir -p "$wine_session_runs"
    wine_session_remove_orphans
    wine_session_prefix=$(mktemp -d "$wine_session_runs/prefix-XXXXXX")
    echo $$ >"$wine_session_prefix/.owner"
    wine_session_copy_prefix "$wine_session_prepared" "$wine_session_prefix"
    export WINEPREFIX=$wine_session_prefix
    trap 'wine_session_remove "$wine_session_prefix"' EXIT
  fi
  wineserver -k >/dev/null 2>&1 || true
  wineserver -p
  # The first Wine process starts the prefix's background services, which
  # inherit its standard streams and live as long as the server. Starting them
  # here, detached from any pipe, keeps a test runner from waiting on them.
  wine cmd.exe /c exit </dev/null >/dev/null 2>&1
}
