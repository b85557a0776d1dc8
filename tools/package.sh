#!/usr/bin/env bash
# Builds the Debian package build/package/orvana_<version>_amd64.deb with
# CPack and checks it with lintian. The programs are built with Debian's
# hardening flags (dpkg-buildflags); the package's dependencies are computed
# by dpkg-shlibdeps from the libraries the programs link.
#   tools/package.sh     prints the package's path last
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh dpkg-dev lintian file

build=build/package
launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
# The flags of the package build are kept in its own build folder; a changed
# flag set starts it afresh.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANA_BUILD_TESTS=OFF -DORVANA_BUILD_BENCH=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" \
  "${launcher[@]}" >/dev/null
cmake --build "$build" --target orvana orvana-sim orvana_package_files
rm -f "$build"/orvana_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls "$build"/orvana_*_amd64.deb)"

echo "== contents"
dpkg-deb --field "$deb"
dpkg-deb --contents "$deb" | awk '{print $6}'
echo "== lintian"
# lintian exits non-zero on errors only; warnings are printed for reading.
lintian --info --display-info "$deb" || { echo "lintian found errors" >&2; exit 1; }
echo "== package"
ls -l "$deb"
echo "$deb"
