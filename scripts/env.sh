# Shared settings of the project's scripts: where the cross-built dependencies,
# the Wine prefix, the compiler cache and the build tree live. All of them are
# outside the checkout, so a fresh clone reuses them.
project_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cache_root=${PROJECT_CACHE:-/var/cache/brivane-build}
export DEPS_PREFIX=${DEPS_PREFIX:-$cache_root/deps-i686}
export WINEPREFIX=${WINEPREFIX:-$cache_root/wineprefix}
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
export CCACHE_DIR=${CCACHE_DIR:-$cache_root/ccache}
export CCACHE_BASEDIR=$project_root
# Debug builds would otherwise key every object on its build tree's path, so
# developers' trees and fresh clones at the same depth could never share one.
export CCACHE_NOHASHDIR=1
# One build tree per checkout path, so two clones never share a CMake cache.
export BUILD_DIR=${BUILD_DIR:-$cache_root/build-$(printf '%s' "$project_root" | md5sum | cut -c1-10)}
