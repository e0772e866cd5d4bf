#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need, when missing.
set -eu
pkgs="g++-mingw-w64-i686 g++-mingw-w64-x86-64 mingw-w64-tools libz-mingw-w64-dev wine wine32:i386 wine64
  xvfb xauth imagemagick cmake g++ make zlib1g-dev libgtest-dev libbenchmark-dev clang clang-format
  libfreetype-dev fonts-dejavu-core pkg-config osslsigncode openssl"
missing_packages() {
  local p
  for p in $pkgs; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || echo "$p"
  done
}
missing=$(missing_packages | tr '\n' ' ')
[ -z "$missing" ] && exit 0
sudo=
[ "$(id -u)" -ne 0 ] && sudo=sudo
echo "installing:$missing"
$sudo dpkg --add-architecture i386
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
# On machines that start no 32-bit programs the i386 packages' own scripts
# print "Exec format error" and still finish; what counts is that every
# package ends up installed.
still=$(missing_packages | tr '\n' ' ')
[ -z "$still" ] || { echo "not installed: $still" >&2; exit 1; }
