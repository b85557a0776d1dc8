#!/usr/bin/env bash
# Proves the Debian package on a clean system: makes a fresh root of the
# distribution this machine runs (debootstrap --variant=minbase, from the
# package sources of this machine's apt configuration), installs the package
# there with apt-get, which resolves every dependency from the package lists,
# and runs inside it:
#   orvana --version
#   orvana-sim --help
#   QT_QPA_PLATFORM=offscreen orvana /usr/share/orvana/examples/demo.orvn
#     for 5 s: it must still run then, without a crash or a message about a
#     missing plugin or library.
# Not part of CI: it downloads the base system. Needs root (chroot, mount).
#   tools/package-test.sh [orvana_<version>_amd64.deb]   (default: builds it with tools/package.sh)
#   KEEP_ROOT=1 keeps the root for a look afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "$(id -u)" -ne 0 ]; then
  echo "package-test.sh needs root (debootstrap, chroot, mount)" >&2
  exit 1
fi
if [ $# -ge 1 ]; then
  deb="$(realpath "$1")"
else
  deb="$(realpath "$(tools/package.sh | tail -n 1)")"
fi
tools/deps.sh debootstrap

. /etc/os-release
codename="$VERSION_CODENAME"
# The machine's own package sources for its distribution (main suite, updates,
# security), as apt has them configured, one line each.
sources="$(apt-get indextargets --format '$(TARGET_OF) $(CREATED_BY) $(REPO_URI) $(RELEASE) $(COMPONENT)' |
  awk -v c="$codename" '$1 == "deb" && $2 == "Packages" && ($4 == c || index($4, c "-") == 1) {print "deb " $3 " " $4 " " $5}' |
  sort -u)"
mirror="$(awk -v c="$codename" '$3 == c {print $2; exit}' <<<"$sources")"
if [ -z "$mirror" ]; then
  echo "no package source for $codename in this machine's apt configuration" >&2
  exit 1
fi

root="$(mktemp -d /tmp/orvana-package-test.XXXXXX)"
mounted=()
cleanup() {
  local m
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
  if [ -z "${KEEP_ROOT:-}" ]; then rm -rf --one-file-system "$root"; else echo "root kept in $root"; fi
}
trap cleanup EXIT

echo "== debootstrap --variant=minbase $codename from $mirror"
debootstrap --variant=minbase "$codename" "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
  { tail -20 "$root.debootstrap.log" >&2; exit 1; }
rm -f "$root.debootstrap.log"
printf '%s\n' "$sources" >"$root/etc/apt/sources.list"
echo "package sources:"
sed 's/^/  /' "$root/etc/apt/sources.list"
for fs in proc sys dev; do
  mount --bind "/$fs" "$root/$fs"
  mounted+=("$root/$fs")
done

inside() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }
# apt inside the root runs as root throughout: its download user cannot read
# what the host's root created there.
apt_options=(-o APT::Sandbox::User=root)

echo "== apt-get install ./$(basename "$deb")"
cp "$deb" "$root/tmp/"
inside apt-get "${apt_options[@]}" update -qq
inside env DEBIAN_FRONTEND=noninteractive apt-get "${apt_options[@]}" install -y -q "./tmp/$(basename "$deb")" >"$root/tmp/install.log" 2>&1 ||
  { tail -30 "$root/tmp/install.log" >&2; exit 1; }
grep -E '^(Setting up orvana|[0-9]+ upgraded)' "$root/tmp/install.log"

status=0
check() {  # check NAME COMMAND...: runs it inside, prints its output
  echo "== $1"
  shift
  if ! inside "$@"; then
    echo "FAILED" >&2
    status=1
  fi
}
check "orvana --version" orvana --version
check "orvana-sim --help" orvana-sim --help

echo "== QT_QPA_PLATFORM=offscreen orvana /usr/share/orvana/examples/demo.orvn (5 s)"
mkdir -m 700 "$root/tmp/runtime"
set +e
inside env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=/tmp/runtime \
  timeout --signal=TERM 5 orvana /usr/share/orvana/examples/demo.orvn >"$root/tmp/run.log" 2>&1
code=$?
set -e
cat "$root/tmp/run.log"
# timeout's 124: the program was still running after 5 s.
if [ "$code" -ne 124 ]; then
  echo "FAILED: orvana ended after less than 5 s with status $code" >&2
  status=1
fi
if grep -Eiq 'plugin|cannot load|cannot open shared|not found|segmentation|abort' "$root/tmp/run.log"; then
  echo "FAILED: orvana reported a missing part (above)" >&2
  status=1
fi
if [ "$status" -eq 0 ]; then echo "== package test passed"; else echo "== package test FAILED" >&2; fi
exit "$status"
