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
# One build root per checkout path, so two clones never share a CMake cache.
# The build sees the checkout through the link $BUILD_ROOT/source and builds
# into $BUILD_ROOT/tree: every path the compiler is given, relative to the
# build root, is then the same for every checkout, wherever it lies, so a
# fresh clone (CI's among them) finds the objects a developer's build left in
# the compiler cache.
export BUILD_ROOT=${BUILD_ROOT:-$cache_root/build-$(printf '%s' "$project_root" | md5sum | cut -c1-10)}
export BUILD_DIR=${BUILD_DIR:-$BUILD_ROOT/tree}
export CCACHE_BASEDIR=$BUILD_ROOT
# The objects would otherwise be keyed on the folder each was compiled in.
export CCACHE_NOHASHDIR=1
