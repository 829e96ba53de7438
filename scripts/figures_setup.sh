# Sourced by the figure scripts, after `set -euo pipefail`: the built game of
# BUILD_DIR (the script's first argument, default build) as $game, and a
# scratch folder $tmp that goes when the script ends. Baked navigation
# meshes are kept there, for this run of the script alone, as they were when
# they lived beside its settings.
cd "$(dirname "${BASH_SOURCE[0]}")/.."
dir=${1:-build}
game="$dir/rebound-tanks"
[ -x "$game" ] || { echo "no $game: build it first" >&2; exit 1; }
tmp=$(mktemp -d)
export XDG_CACHE_HOME="$tmp/cache"
trap 'rm -rf "$tmp"' EXIT
