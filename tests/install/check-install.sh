#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks one aspect of it.
# Usage: check-install.sh metadata|layout|start <cmake> <build dir> <source dir>
set -euo pipefail

mode=$1

fail() { echo "FAIL: $*" >&2; exit 1; }

sizes=(16 32 48 64 128 256)

# Desktop entry and AppStream data pass their validators, and the file type
# compiles into a MIME database with its pattern, icon and parent type.
check_metadata() {
  desktop-file-validate "$prefix/share/applications/dozemark.desktop"
  appstreamcli validate --no-net "$prefix/share/metainfo/io.example.Dozemark.metainfo.xml"

  local entry=$prefix/share/applications/dozemark.desktop
  grep -qx 'Exec=dozemark %f' "$entry" || fail "Exec should hand the program the one file opened with it"
  grep -qx 'MimeType=application/x-dozemark;' "$entry" || fail "the desktop entry should open schedule files"

  local mime=$prefix/share/mime
  update-mime-database "$mime" >/dev/null 2>&1
  grep -qx 'application/x-dozemark:\*.dzm' <(cut -d: -f2- "$mime/globs2") \
    || fail "*.dzm is not mapped to application/x-dozemark"
  grep -qx 'application/x-dozemark:application-x-dozemark' "$mime/icons" \
    || fail "application/x-dozemark has no icon application-x-dozemark"
  grep -qx 'application/x-dozemark text/plain' "$mime/subclasses" \
    || fail "application/x-dozemark is not a kind of text/plain"
}

# Exactly the expected files are installed, icons have the size their folder
# names, and the read-me sits where the About box looks from the program.
check_layout() {
  local expected=(
    bin/dozemark
    bin/dozemark-cdplayer
    share/applications/dozemark.desktop
    share/doc/dozemark/Readme.txt
    share/dozemark/translations/dozemark_de.qm
    share/metainfo/io.example.Dozemark.metainfo.xml
    share/mime/packages/dozemark.xml
  )
  local size kind name w3 w2 w1 w0 h3 h2 h1 h0
  for size in "${sizes[@]}"; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/dozemark.png")
    expected+=("share/icons/hicolor/${size}x${size}/mimetypes/application-x-dozemark.png")
  done
  diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$prefix" && find . -type f -printf '%P\n' | sort) \
    || fail "installed files differ from the list above (< missing, > unexpected)"

  [ -x "$prefix/bin/dozemark" ] && [ -x "$prefix/bin/dozemark-cdplayer" ] || fail "programs are not executable"

  for size in "${sizes[@]}"; do
    for kind in apps/dozemark mimetypes/application-x-dozemark; do
      name=$prefix/share/icons/hicolor/${size}x${size}/$kind.png
      # PNG width and height: big-endian 32-bit words at bytes 16 and 20.
      read -r w3 w2 w1 w0 h3 h2 h1 h0 < <(od -An -tu1 -j16 -N8 "$name")
      (( (w3 << 24 | w2 << 16 | w1 << 8 | w0) == size && (h3 << 24 | h2 << 16 | h1 << 8 | h0) == size )) \
        || fail "$name is not ${size}x${size}"
    done
  done

  cmp "$source/res/Readme.txt" "$prefix/bin/../share/doc/dozemark/Readme.txt" \
    || fail "the read-me is not found at bin/../share/doc/dozemark"
  [ ! -e "$prefix/bin/Readme.txt" ] || fail "a read-me is installed beside the program"
}

# The installed program opens its window on a bare X server and exits with
# status 0 soon after Escape closes it.
check_start() {
  unset QT_QPA_PLATFORM
  XDG_RUNTIME_DIR=$prefix/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  export XDG_RUNTIME_DIR
  xvfb-run -a "$0" start-on-display "$prefix"
}

start_on_display() {
  "$1/bin/dozemark" &
  local pid=$! window status
  window=$(timeout 10 xdotool search --sync --name '^Dozemark$' | head -n 1) || true
  [ -n "$window" ] || { kill "$pid" 2>/dev/null; fail "no window named Dozemark appeared"; }
  # No window manager runs here, so focus the window directly.
  timeout 5 xdotool windowfocus --sync "$window" key Escape || { kill "$pid"; fail "could not send Escape"; }
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    fail "still running 5 s after Escape"
  fi
  status=0
  wait "$pid" || status=$?
  ((status == 0)) || fail "exited with status $status"
}

if [ "$mode" = start-on-display ]; then
  start_on_display "$2"
  exit
fi

cmake=$2 build=$3 source=$4
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

case $mode in
  metadata) check_metadata ;;
  layout) check_layout ;;
  start) check_start ;;
  *) fail "unknown check $mode" ;;
esac
