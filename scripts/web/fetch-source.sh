#!/usr/bin/env bash
# Fetches and unpacks Debian source packages into DEST without touching the
# system's apt setup: the source entries (the system's binary entries, as
# deb-src) and the lists they download live in a temporary folder that is
# removed afterwards.
#   scripts/web/fetch-source.sh DEST PACKAGE...
set -euo pipefail
dest=$(realpath -m "$1")
shift
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/parts" "$tmp/lists/partial" "$tmp/cache/archives/partial" "$dest"
: >"$tmp/sources.list"
# Each stanza of the deb822 files that has binary entries, as source entries.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  awk 'BEGIN { RS = ""; ORS = "\n\n" }
       /(^|\n)Types:([^\n]* )?deb( |\n|$)/ { sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); print }' \
    "$f" >"$tmp/parts/$(basename "$f")"
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] && sed -n 's/^deb \(.*\)/deb-src \1/p' "$f" >>"$tmp/sources.list"
done
apt_opts=(-o "Dir::Etc::SourceList=$tmp/sources.list" -o "Dir::Etc::SourceParts=$tmp/parts"
          -o "Dir::State::Lists=$tmp/lists" -o "Dir::Cache=$tmp/cache" -o "APT::Sandbox::User=$(id -un)")
apt-get "${apt_opts[@]}" update -qq >/dev/null
cd "$dest"
apt-get "${apt_opts[@]}" source -qq "$@" >/dev/null 2>&1 || apt-get "${apt_opts[@]}" source "$@"
