#!/usr/bin/env bash
# cmake --install into a temporary prefix: the installed program runs without a display and
# finds its language file and help pages there; the desktop entry, icon and MIME type are in
# place and valid.
set -u
BUILD="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$BUILD" --prefix "$work/prefix" > "$work/install.log" 2>&1 || fail "install: $(cat "$work/install.log")"
p="$work/prefix"
for f in bin/tracora share/tracora/SPRACHE.INI share/tracora/help/de/index.html share/tracora/help/fr/51.html \
         share/applications/tracora.desktop share/icons/hicolor/scalable/apps/tracora.svg \
         share/mime/packages/tracora.xml; do
    [ -e "$p/$f" ] || fail "$f was not installed"
done

# Run from somewhere else, so that nothing next to the build is found by accident.
cd "$work"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$p/bin/tracora" --version > out 2> err || fail "--version exited $?: $(cat err)"
[ "$(head -n 1 out)" = "Tracora 6.0" ] || fail "--version printed: $(cat out)"
grep -qx "Language file: $p/share/tracora" out || fail "language file not found in the prefix: $(cat out)"
grep -qx "Help: $p/share/tracora/help/en/index.html" out || fail "help not found in the prefix: $(cat out)"
env -u DISPLAY "$p/bin/tracora" --help > out 2> err || fail "--help exited $?"
grep -q "^Usage: tracora" out || fail "--help is not in the installed language (English): $(cat out)"

desktop-file-validate "$p/share/applications/tracora.desktop" > err 2>&1 || fail "desktop-file-validate: $(cat err)"
[ ! -s err ] || fail "desktop-file-validate: $(cat err)"
xmllint --noout "$p/share/mime/packages/tracora.xml" "$p/share/icons/hicolor/scalable/apps/tracora.svg" 2> err \
    || fail "xmllint: $(cat err)"
update-mime-database "$p/share/mime" > err 2>&1 || fail "update-mime-database: $(cat err)"
grep -q "application/x-tracora-layout" "$p/share/mime/globs2" || fail "no glob for the layout type"
grep -q ":\*\.trc6$" "$p/share/mime/globs2" && grep -q ":\*\.trc$" "$p/share/mime/globs2" || fail "globs: $(cat "$p/share/mime/globs2")"
echo "install: ok"
