#!/usr/bin/env bash
# Builds the Debian package of the game with Debian's own tools (dpkg-buildpackage, debhelper)
# from a clean copy of the working tree, then checks it with lintian. The package, its source and
# the build log land in build-deb/. DEB_BUILD_OPTIONS=nocheck DEB_BUILD_PROFILES=nocheck skip the
# tests of the build and their build dependencies.
#   tools/build-deb.sh        then: sudo apt install ./build-deb/vantrova_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-debian.sh --package-tools
version=$(dpkg-parsechangelog -S Version)
out=build-deb
rm -rf "$out"
mkdir -p "$out/vantrova-$version"
# The files git knows of, committed or not; build folders and other ignored files stay out.
git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$out/vantrova-$version"
cd "$out/vantrova-$version"
export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-} parallel=${VT_JOBS:-$(nproc)}"
dpkg-buildpackage -us -uc --build=full > ../build.log 2>&1 || {
  tail -40 ../build.log
  echo "dpkg-buildpackage failed: see $out/build.log" >&2
  exit 1
}
cd ..
# Warnings that must stay are explained in debian/source/lintian-overrides or the package's.
lintian --info --display-info --fail-on error,warning ./*.changes
ls ./*.deb
