# A fresh Debian 12 system in a folder, for the installed-package test; sourced.
#
# The minimal base system that debootstrap makes is kept as a tarball in
# $VZV_CHROOT_CACHE (default /var/cache/constellation-lines), outside any
# clone, and made again when it is a week old; the packages apt downloads in
# the chroot are kept there too. Needs root. make_chroot sets $root and a trap
# that unmounts and deletes it on any exit.

cache=${VZV_CHROOT_CACHE:-/var/cache/constellation-lines}
base=$cache/bookworm-minbase.tar
archives=$cache/archives

# The Debian mirror this machine uses.
debian_mirror() {
  local uri
  uri=$(grep -h -o -E '^(URIs:[[:space:]]*|deb[[:space:]]+)https?://[^[:space:]]+/debian/?([[:space:]]|$)' \
    /etc/apt/sources.list /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list 2>/dev/null |
    grep -o -E 'https?://[^[:space:]]+' | head -n 1)
  echo "${uri:-http://deb.debian.org/debian}"
}

make_base() {
  local mirror scratch
  mirror=$(debian_mirror)
  scratch=$(mktemp -d /var/tmp/vzv-debootstrap.XXXXXX)
  echo "Making the Debian 12 base system from $mirror (once a week)"
  if ! debootstrap --variant=minbase bookworm "$scratch/root" "$mirror" >"$scratch/log" 2>&1; then
    tail -n 20 "$scratch/log" >&2
    rm -rf --one-file-system "$scratch"
    return 1
  fi
  cat >"$scratch/root/etc/apt/sources.list" <<SOURCES
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb ${mirror%/debian*}/debian-security bookworm-security main
SOURCES
  mkdir -p "$cache"
  tar -C "$scratch/root" -cf "$scratch/base.tar" .
  mv "$scratch/base.tar" "$base.$$" && mv "$base.$$" "$base"  # whole, even with runs side by side
  rm -rf --one-file-system "$scratch"
}

# The file systems mounted in the chroot, in the order they were mounted.
mounted=()

mount_in_chroot() {  # mount_in_chroot TARGET MOUNT-ARGUMENTS...
  local target=$1
  shift
  mount "$@" "$target"
  mounted+=("$target")
}

remove_chroot() {
  [ -n "${root:-}" ] && [ -d "$root" ] || return 0
  # Unmount what make_chroot mounted, the last (the deepest) first, before
  # deleting the folder.
  local i still=0
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -l "${mounted[i]}" 2>/dev/null || true
    if mountpoint -q "${mounted[i]}"; then still=1; fi
  done
  if [ "$still" -ne 0 ]; then
    echo "left $root in place: still mounted" >&2
    return 1
  fi
  mounted=()
  rm -rf --one-file-system "$root"
}

make_chroot() {
  if [ ! -s "$base" ] || [ -n "$(find "$base" -mtime +6)" ]; then make_base; fi
  root=$(mktemp -d /var/tmp/vzv-chroot.XXXXXX)
  trap remove_chroot EXIT
  trap 'exit 130' INT TERM HUP
  tar -C "$root" -xf "$base"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  mount_in_chroot "$root/proc" -t proc proc
  mount_in_chroot "$root/dev/pts" -t devpts -o newinstance,ptmxmode=0666 devpts
  # No daemon of an installed package starts inside the chroot.
  printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
  chmod +x "$root/usr/sbin/policy-rc.d"
  mkdir -p "$archives"
  find "$archives" -name '*.deb' -exec cp {} "$root/var/cache/apt/archives/" \;
}

# Runs a command as root inside the chroot, with a plain environment.
in_root() {
  chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive "$@"
}

installed_packages() { in_root dpkg-query -W -f='${Package}\n' | sort; }

# Keeps the packages apt downloaded for the next run.
save_archives() {
  local deb
  for deb in "$root"/var/cache/apt/archives/*.deb; do
    [ -e "$deb" ] && [ ! -e "$archives/${deb##*/}" ] &&
      cp "$deb" "$archives/.${deb##*/}.$$" && mv "$archives/.${deb##*/}.$$" "$archives/${deb##*/}"
  done
  return 0
}
