#!/usr/bin/env bash
# The Debian package, built, unpacked and started for real:
#   1. scripts/package.sh makes kelvane_VERSION_ARCH.deb from the build folder;
#   2. its contents (dpkg-deb -c) hold the launcher, the GUI, the tools, help, manuals, the
#      desktop entry, the icons, the MIME type and the manual page, and /usr/bin/kelvane
#      links to the launcher;
#   3. the validators pass: desktop-file-validate, lintian (no error), the MIME database
#      built from the package's type, groff on the manual page, every icon a PNG of its size;
#   4. unpacked into a throw-away root (dpkg -x), kelvane --check of the demo runs without a
#      display and prints the demo's findings and summary, with exit status 2;
#   5. from the same root the desktop entry's Exec line starts the program on a project under
#      this X display (own_display.sh gives the test one of its own): the main window maps, the
#      project named by %f is the one opened, and Project > Exit closes it with status 0.
# A validator that is not installed is skipped with a message; scripts/setup.sh installs them.
# Usage: package_test.sh SOURCE-DIR BUILD-DIR
set -euo pipefail
src=$1 build=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/kelvane-package-test.XXXXXX")
gui_pid=
cleanup() {
  [ -z "$gui_pid" ] || kill "$gui_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
skip() { echo "SKIP: $*"; }
have() { command -v "$1" >/dev/null; }

# 1. The package.
KELVANE_PACKAGE_BUILT=1 KELVANE_BUILD_DIR=$build "$src/scripts/package.sh" "$work" >"$work/package.log" ||
  { cat "$work/package.log" >&2; echo "FAIL: scripts/package.sh" >&2; exit 1; }
version=$(sed -n 's/^project(Kelvane VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
deb=$work/kelvane_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { ls "$work" >&2; echo "FAIL: no $deb" >&2; exit 1; }

# 2. Its contents.
prefix=usr/lib/kelvane
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./||' >"$work/contents"
for path in usr/bin/kelvane $prefix/kelvane $prefix/bin/braskgui $prefix/bin/brask.ini $prefix/bin/qzfs1 \
    $prefix/bin/usescan $prefix/bin/seteditor $prefix/braskgui.dir/main/brask \
    $prefix/braskgui.dir/help/index.smhtml $prefix/braskgui.dir/help/01_start.smhtml \
    $prefix/braskgui.dir/icons/qzlogo.gif $prefix/braskgui.dir/doc/braskgui.pdf \
    $prefix/braskgui.dir/doc/braskman.pdf $prefix/demo/demo.lst \
    usr/share/applications/kelvane.desktop usr/share/mime/packages/kelvane.xml \
    usr/share/man/man1/kelvane.1.gz usr/share/doc/kelvane/copyright usr/share/doc/kelvane/changelog.gz; do
  grep -qx "$path" "$work/contents" || fail "the package lacks $path"
done
icon_sizes="16 22 24 32 48 64 128 256"
for size in $icon_sizes; do
  grep -qx "usr/share/icons/hicolor/${size}x${size}/apps/kelvane.png" "$work/contents" || fail "no ${size}px icon"
done
link=$(dpkg-deb -c "$deb" | awk '$6 == "./usr/bin/kelvane" { print $8 }')
[ "$link" = ../lib/kelvane/kelvane ] || fail "/usr/bin/kelvane links to '$link', not ../lib/kelvane/kelvane"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libtcl8.6 libtk8.6 libregina3 tklib procps; do
  [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "Depends ($depends) lacks $needed"
done

# 3. The validators.
root=$work/root
dpkg -x "$deb" "$root"
desktop=$root/usr/share/applications/kelvane.desktop
if have desktop-file-validate; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate"
else
  skip "desktop-file-validate is not installed (desktop-file-utils)"
fi
if have lintian; then
  lintian --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1 || true
  ! grep '^E: ' "$work/lintian" || fail "lintian reports errors"
else
  skip "lintian is not installed"
fi
if have update-mime-database; then
  mkdir -p "$work/mime/packages"
  cp "$root/usr/share/mime/packages/kelvane.xml" "$work/mime/packages/"
  update-mime-database "$work/mime" 2>"$work/mime.log" || { cat "$work/mime.log" >&2; fail "update-mime-database"; }
  grep -q '^[0-9]*:application/x-kelvane-project:\*\.zpk$' "$work/mime/globs2" || fail "no *.zpk glob in the MIME database"
  grep -qx 'MimeType=application/x-kelvane-project;' "$desktop" || fail "the desktop entry does not open the MIME type"
else
  skip "update-mime-database is not installed (shared-mime-info)"
fi
gzip -dc "$root/usr/share/man/man1/kelvane.1.gz" >"$work/kelvane.1"
groff -man -ww -z "$work/kelvane.1" 2>"$work/man.log" && [ ! -s "$work/man.log" ] ||
  { cat "$work/man.log" >&2; fail "groff warns on the manual page"; }
grep -q "^\.TH KELVANE 1 .*\"Kelvane $version\"" "$work/kelvane.1" || fail "the manual page's title line lacks the version"
if have identify; then
  for size in $icon_sizes; do
    got=$(identify -format '%m %wx%h' "$root/usr/share/icons/hicolor/${size}x${size}/apps/kelvane.png" 2>&1)
    [ "$got" = "PNG ${size}x${size}" ] || fail "the ${size}px icon reads as '$got'"
  done
else
  skip "identify is not installed (imagemagick)"
fi

# The demo project of the unpacked package, with a home of its own.
home=$work/home project=$work/project/demo.zpk
mkdir -p "$home" "$work/project"
{
  printf '; This is a Kelvane "project" file.\n\n[master]\nFormat = BRASK_020301\n\n[project files]\n'
  sed "s|^/|$root/|" "$root/$prefix/demo/demo.lst"
  printf '\n[defines]\nOPENED_FROM_THE_DESKTOP_ENTRY\n'
} >"$project"

# 4. The batch check of the demo from the unpacked root, without a display: the findings with
# their absolute paths, the summary, exit status 2 (the demo has an error), the reports in the
# output folder, the SARIF log.
out=$work/check
mkdir -p "$out"
status=0
env -u DISPLAY HOME="$home" "$root/usr/bin/kelvane" --check "$project" --out "$out" --sarif "$work/demo.sarif" \
  >"$work/check.out" 2>"$work/check.err" || status=$?
[ "$status" = 2 ] || { cat "$work/check.err" >&2; fail "kelvane --check of the demo ended with status $status, not 2"; }
grep -qx "demo: 1 error, 7 warnings, 0 FYIs (no previous report to compare with)" "$work/check.out" ||
  { cat "$work/check.out" >&2; fail "kelvane --check printed no summary of the demo"; }
grep -q "^$root/$prefix/demo/main.F90:32: error #50: Wrong number of arguments" "$work/check.out" ||
  fail "kelvane --check printed no finding of main.F90 with its absolute path"
[ -s "$out/demo.lnt" ] || fail "kelvane --check wrote no analysis report"
python3 -c 'import json,sys; assert json.load(open(sys.argv[1]))["version"] == "2.1.0"' "$work/demo.sarif" ||
  fail "the SARIF log of kelvane --check is no SARIF 2.1.0"
[ -z "$(ls -A "$home")" ] || fail "kelvane --check wrote into the home folder: $(ls -A "$home")"

# 5. The desktop entry's Exec line on the project.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
read -r -a words <<<"$exec_line"
command=()
for word in "${words[@]}"; do command+=("${word//%f/$project}"); done
[ "${command[0]}" = kelvane ] || fail "Exec starts '${command[0]}', not kelvane"
HOME=$home PATH=$root/usr/bin:$PATH "${command[@]}" >"$work/gui.log" 2>&1 &
gui_pid=$!
window=
until [ -n "$window" ]; do
  kill -0 "$gui_pid" 2>/dev/null || { cat "$work/gui.log" >&2; echo "FAIL: the program ended before its window mapped" >&2; exit 1; }
  window=$(xdotool search --onlyvisible --name '^Kelvane$' 2>/dev/null | head -1 || true)
  [ -n "$window" ] || sleep 0.2
done
# Project > Exit (Alt+X), then OK in its question. A key that arrives while the project's
# load holds the window is dropped (a busy window takes no command), so the key is sent again
# every two seconds until the question shows.
question=
polls=0
until [ -n "$question" ]; do
  kill -0 "$gui_pid" 2>/dev/null || break
  if [ $((polls % 10)) = 0 ]; then
    xdotool windowfocus "$window" 2>/dev/null || true
    xdotool key alt+x
  fi
  polls=$((polls + 1))
  question=$(xdotool search --onlyvisible --name '^Question$' 2>/dev/null | head -1 || true)
  [ -n "$question" ] || sleep 0.2
done
[ -z "$question" ] || { xdotool windowfocus "$question" 2>/dev/null; xdotool key Return; }
status=0
wait "$gui_pid" || status=$?
gui_pid=
[ "$status" = 0 ] || { cat "$work/gui.log" >&2; fail "the program ended with status $status"; }
# The settings of the project open at Exit become the template: the project's define shows
# that the project of the Exec line was the one opened.
grep -q OPENED_FROM_THE_DESKTOP_ENTRY "$home/.btemplate.zpk" 2>/dev/null ||
  fail "the template does not hold the project's settings: the project of %f was not opened"

[ "$failures" = 0 ] || { echo "$failures failures" >&2; exit 1; }
echo "package: $(basename "$deb") builds, validates, installs and starts from its desktop entry"
