#!/usr/bin/env bash
# The Debian package as a player gets it, unpacked (dpkg-deb -x, nothing installed) into a temporary folder:
# the program starts in the main menu and wins level 0 from there with a home of its own, finds its assets beside
# itself and nowhere else, and the desktop entry and the metainfo pass their validators.
#   tests/package/package_test.sh [DEB]     (default: the one scripts/package made in build/package)
set -euo pipefail
cd "$(dirname "$0")/../.."
repo=$PWD
deb=${1:-$(ls build/package/mallard_*.deb 2>/dev/null | head -n 1)}
[ -f "$deb" ] || {
    echo "package test: no package (scripts/package makes it)" >&2
    exit 1
}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
check() { # check WHAT COMMAND...: one line, ok or FAIL with the command's output
    local what=$1
    shift
    if out=$("$@" 2>&1); then
        echo "ok    $what"
    else
        echo "FAIL  $what"
        echo "$out" | sed 's/^/      /'
        failures=$((failures + 1))
    fi
}

dpkg-deb -x "$deb" "$tmp/root"
game=$tmp/root/usr/games/mallard
mkdir -p "$tmp/home"
# A home of its own and no other settings location, so what the run stores is found there.
run() { env -u XDG_DATA_HOME -u MALLARD_SETTINGS HOME="$tmp/home" SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen "$@"; }

starts_in_menu() { run "$game" --headless --frames 1 | grep -q '^mallard: scene=MainMenu '; }
check 'the unpacked program starts in the main menu' starts_in_menu
wins_level_0() {
    local out
    out=$(run "$game" --headless --autoplay --levels 1 2>&1) && grep -q '^autoplay: level 0 won' <<<"$out" || {
        echo "$out"
        return 1
    }
}
check 'and wins level 0 by autoplay' wins_level_0
check 'its progress is kept in the home it was given' test -s "$tmp/home/.local/share/mallard/settings.db"

# Alone in another folder it has no assets: it says so rather than reading the building machine's.
mkdir -p "$tmp/alone"
cp "$game" "$tmp/alone/mallard"
refuses_without_assets() {
    local out
    ! out=$(run "$tmp/alone/mallard" --headless --frames 1 2>&1) && grep -q 'give --assets FOLDER' <<<"$out" || {
        echo "$out"
        return 1
    }
}
check 'a copy with no assets beside it refuses with one clear line' refuses_without_assets
check 'nothing in the package names a folder of the machine that built it' \
    bash -c "! grep -rqF '$repo' '$tmp/root' && ! zcat '$tmp/root/usr/share/man/man6/mallard.6.gz' | grep -qF '$repo'"
check 'the manual page names the assets where the package puts them' \
    bash -c "zcat '$tmp/root/usr/share/man/man6/mallard.6.gz' | grep -qF '/usr/share/games/mallard\\/'"
check 'the font is a link to Debian'"'"'s copy' test "$(readlink "$tmp/root/usr/share/games/mallard/fonts/DejaVuSans.ttf")" \
    = ../../../fonts/truetype/dejavu/DejaVuSans.ttf

check 'desktop-file-validate passes the desktop entry' \
    desktop-file-validate "$tmp/root/usr/share/applications/org.mallard.duckgame.desktop"
check 'appstreamcli validate --no-net passes the metainfo' \
    appstreamcli validate --no-net "$tmp/root/usr/share/metainfo/org.mallard.duckgame.metainfo.xml"
for size in 48 64 128 192 256 512; do
    icon=$tmp/root/usr/share/icons/hicolor/${size}x$size/apps/org.mallard.duckgame.png
    check "the ${size}px icon is ${size}x$size" python3 -c "import struct, sys; data = open(sys.argv[1], 'rb').read(24)
sys.exit(data[:8] != b'\\x89PNG\\r\\n\\x1a\\n' or struct.unpack('>II', data[16:24]) != ($size, $size))" "$icon"
done
check 'the manual page is made from --help' bash -c "zcat '$tmp/root/usr/share/man/man6/mallard.6.gz' | grep -qF '\\-\\-autoplay'"

echo "package test: $([ $failures -eq 0 ] && echo all passed || echo $failures failed)"
[ $failures -eq 0 ]
