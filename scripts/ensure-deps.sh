#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages that building and testing need; does nothing when all are there.
set -euo pipefail

# The line of libav*/libchromaprint decodes and fingerprints audio (libavcodec's libmp3lame and
# AAC encoders also make the tests' audio); the line after it packages and checks the package
# and its desktop data; the next runs a private D-Bus with a stand-in for UDisks2 in the eject
# tests; the last gives the real-window tests an X server, a window manager and synthetic key
# presses.
packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
          libsqlite3-dev sqlite3 zlib1g-dev libssl-dev libgtest-dev clang-format
          libavformat-dev libavcodec-dev libswresample-dev libavutil-dev libchromaprint-dev
          dpkg-dev file man-db lintian appstream desktop-file-utils
          dbus python3-dbusmock
          xvfb openbox xdotool x11-utils imagemagick qt6-gtk-platformtheme)
# Qt Linguist's tools (lupdate, lrelease, and CMake's Qt6LinguistTools) build and check the
# translations; Qt's own translations of its dialogs are loaded beside Sorrel's.
packages+=(qt6-l10n-tools qt6-tools-dev qt6-translations-l10n)
# Locales with a decimal comma, so that the number formatting is tested against one; the
# translations are tested under both.
packages+=(locales)
test_locales=(de_DE.UTF-8 fr_FR.UTF-8)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
has_test_locale() {
    local name
    for name in "${test_locales[@]}"; do
        locale -a 2>/dev/null | grep -qi "^${name%%.*}\.utf-\?8\$" || return 1
    done
}
if [ ${#missing[@]} -eq 0 ] && has_test_locale; then
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
else
    echo "These packages are missing and there is no sudo to install them: ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if ! has_test_locale; then
    echo "Generating the ${test_locales[*]} locales"
    for test_locale in "${test_locales[@]}"; do
        "${sudo[@]}" sed -i "s/^# *\($test_locale UTF-8\)/\1/" /etc/locale.gen
        grep -q "^$test_locale UTF-8" /etc/locale.gen ||
            echo "$test_locale UTF-8" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    done
    "${sudo[@]}" locale-gen >/dev/null
fi
