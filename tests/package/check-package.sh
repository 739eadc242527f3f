#!/usr/bin/env bash
# Builds the Debian package from an existing build, checks what it holds and that lintian finds
# no error in it, then runs both programs from the unpacked package, the companion on a demo
# player.
# Usage: check-package.sh BUILD_DIR VERSION MAKE_DEMO_DEVICE
set -euo pipefail

build=$1
version=$2
make_demo=$3

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in cpack dpkg-deb dpkg-shlibdeps lintian file man; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/ensure-deps.sh installs it)"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Packages what the build has already built, in a folder of its own, so that neither the build
# nor a package made by hand is touched.
cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack could not build the package"; }
shopt -s nullglob
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] || fail "cpack made ${#debs[@]} packages, not one"
deb=${debs[0]}
expected_name="sorrel_${version}_$(dpkg --print-architecture).deb"
[ "$(basename "$deb")" = "$expected_name" ] || fail "the package is $(basename "$deb"), not $expected_name"

# The version is the project's; the dependencies are computed from the binaries.
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "Version is $(dpkg-deb -f "$deb" Version), not $version"
depends=$(dpkg-deb -f "$deb" Depends)
# The decoders' and the fingerprinter's packages carry their major version in their names.
for library in libc6 libqt6core6 libqt6dbus6 libqt6gui6 libqt6widgets6 libsqlite3-0 qt6-qpa-plugins \
    'libavcodec[0-9]+' 'libavformat[0-9]+' 'libavutil[0-9]+' 'libswresample[0-9]+' 'libchromaprint[0-9]+'; do
    grep -Eq "(^|, )$library( |,|$)" <<<"$depends" || fail "Depends lacks $library: $depends"
done

expected=$(sort <<'LIST'
./usr/bin/sorrel
./usr/bin/sorrel-cli
./usr/lib/sorrel/libsorrel-sound.so
./usr/share/applications/io.github.sorrel.Sorrel.desktop
./usr/share/doc/sorrel/changelog.gz
./usr/share/doc/sorrel/copyright
./usr/share/icons/hicolor/128x128/apps/io.github.sorrel.Sorrel.png
./usr/share/icons/hicolor/16x16/apps/io.github.sorrel.Sorrel.png
./usr/share/icons/hicolor/256x256/apps/io.github.sorrel.Sorrel.png
./usr/share/icons/hicolor/32x32/apps/io.github.sorrel.Sorrel.png
./usr/share/icons/hicolor/48x48/apps/io.github.sorrel.Sorrel.png
./usr/share/icons/hicolor/64x64/apps/io.github.sorrel.Sorrel.png
./usr/share/icons/hicolor/scalable/apps/io.github.sorrel.Sorrel.svg
./usr/share/man/man1/sorrel-cli.1.gz
./usr/share/man/man1/sorrel.1.gz
./usr/share/metainfo/io.github.sorrel.Sorrel.metainfo.xml
LIST
)
actual=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
if [ "$actual" != "$expected" ]; then
    diff -u <(echo "$expected") <(echo "$actual") >&2 || true
    fail "the package's files differ from the list above (-: missing, +: unexpected)"
fi

root="$work/root"
dpkg-deb -x "$deb" "$root"

for program in sorrel sorrel-cli; do
    description=$(file -b "$root/usr/bin/$program")
    grep -q ', stripped' <<<"$description" || fail "/usr/bin/$program is not stripped: $description"
done
description=$(file -b "$root/usr/lib/sorrel/libsorrel-sound.so")
grep -q ', stripped' <<<"$description" || fail "the sound's library is not stripped: $description"
# The programs load it from ../lib/sorrel beside them, with its entry point.
nm -D --defined-only "$root/usr/lib/sorrel/libsorrel-sound.so" | grep -q ' sorrelNewSoundSource$' ||
    fail "the sound's library lacks its entry point"
for page in sorrel sorrel-cli; do
    warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man finds faults in $page.1: $warnings"
done

# Every place that names a release names this one.
changelog=$(gzip -dc "$root/usr/share/doc/sorrel/changelog.gz" | head -n 1)
[[ "$changelog" == "sorrel ($version) "* ]] ||
    fail "packaging/changelog begins with \"$changelog\", not with version $version"
release=$(grep -o '<release version="[^"]*"' "$root/usr/share/metainfo/io.github.sorrel.Sorrel.metainfo.xml" | head -n 1)
[ "$release" = "<release version=\"$version\"" ] ||
    fail "the newest release of the AppStream metadata is $release, not $version"

lintian --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1 || true
grep -v '^running with root privileges' "$work/lintian.txt" || true
if grep -q '^E: ' "$work/lintian.txt"; then
    fail "lintian reports errors"
fi

# The programs run from the package's own files, with a private home.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME"
cli="$root/usr/bin/sorrel-cli"
[ "$("$cli" --version)" = "sorrel-cli $version" ] || fail "sorrel-cli --version says \"$("$cli" --version)\""
gui_version=$(QT_QPA_PLATFORM=offscreen "$root/usr/bin/sorrel" --version)
[ "$gui_version" = "Sorrel $version" ] || fail "sorrel --version says \"$gui_version\""

"$make_demo" "$work/demo" --tracks 60 >/dev/null || fail "make-demo-device could not write a player"
"$cli" scan "$work/demo" --no-album >"$work/scan.txt" || fail "sorrel-cli scan exited with $?"
grep -q "^Player: Demo iPod at $work/demo\$" "$work/scan.txt" || fail "scan names no player: $(head -n 3 "$work/scan.txt")"
grep -Eq '^[1-9][0-9]* duplicates?, [0-9]+ losts? found\.$' "$work/scan.txt" ||
    fail "scan found no duplicates: $(tail -n 2 "$work/scan.txt")"

# The translations are embedded in both programs, and the companion speaks German from the
# package's own files; the desktop data carries the translated name and summary.
for program in sorrel sorrel-cli; do
    for language in de es fr; do
        python3 - "$root/usr/bin/$program" "sorrel_$language.qm" <<'PY' ||
import sys
data = open(sys.argv[1], "rb").read()
name = sys.argv[2]
sys.exit(0 if name.encode("utf-16-be") in data or name.encode("utf-16-le") in data else 1)
PY
            fail "/usr/bin/$program holds no embedded sorrel_$language.qm"
    done
done
LANG=de_DE.UTF-8 LC_ALL= LANGUAGE= "$cli" scan "$work/demo" --no-album >"$work/scan-de.txt" ||
    fail "sorrel-cli scan in German exited with $?"
grep -q "^Abgleich nach Titel und Interpret; 60 Titel geladen\.\$" "$work/scan-de.txt" ||
    fail "the packaged sorrel-cli does not speak German: $(sed -n 2p "$work/scan-de.txt")"
desktop="$root/usr/share/applications/io.github.sorrel.Sorrel.desktop"
metainfo="$root/usr/share/metainfo/io.github.sorrel.Sorrel.metainfo.xml"
for language in de es fr; do
    for key in Name GenericName Comment; do
        grep -q "^$key\[$language\]=" "$desktop" || fail "the desktop entry has no $key[$language]"
    done
    for element in name summary p; do
        grep -q "<$element xml:lang=\"$language\">" "$metainfo" ||
            fail "the AppStream metadata has no <$element> in $language"
    done
done
echo "The package $expected_name installs its files, passes lintian and runs."
