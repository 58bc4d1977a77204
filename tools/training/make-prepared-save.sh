#!/bin/sh
# Makes the tutorial's prepared save, assets/Training/save.txt: a new game on normal difficulty,
# founded through the start menu by the headless game exactly as a player founds one, so the save
# always matches the current tables. Run it again after changing the new-game pipeline or a table.
#
# usage: tools/training/make-prepared-save.sh [BUILD_DIR]   (default: build)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-build}
case $build in /*) ;; *) build=$root/$build ;; esac
headless=$build/chipwright-headless
[ -x "$headless" ] || { echo "no $headless: build the game first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/found.txt" <<'SCRIPT'
scene 0
seconds 2
click FirstLanguageButton0
click TrainingNoButton
seconds 2
click PlayButton
seconds 1
type CompanyNameInput "Chipwright Academy"
click ApplyCompanyNameButton
seconds 1
click DifficultyButton0
click StartGameButton
seconds 12
expect-store int GameStarted 1
SCRIPT
XDG_CONFIG_HOME="$work/config" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$headless" --data-dir "$work/data" --assets "$root/assets" --seed 2012 "$work/found.txt" >"$work/log.txt" 2>&1 ||
  { cat "$work/log.txt" >&2; exit 1; }
[ -s "$work/data/save.txt" ] || { echo "the new game wrote no save" >&2; exit 1; }
mkdir -p "$root/assets/Training"
cp "$work/data/save.txt" "$root/assets/Training/save.txt"
echo "wrote assets/Training/save.txt"
