# Sourced by the window benchmarks: an Xvfb of their own (its process id, so
# that the X server's share of a figure can be read), the small measuring
# programs built into a scratch folder, and the peer's command when installed.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

start_xvfb() {
  local n
  for n in $(seq 90 140); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 1 50); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      sleep 0.05
    done
    if kill -0 "$xvfb_pid" 2>/dev/null; then
      export DISPLAY=":$n"
      return 0
    fi
  done
  echo "no free display for Xvfb" >&2
  return 1
}

build_tools() {
  gcc -O2 -o "$work/tap_grab" "$here/tap_grab.c" -lX11 -lXtst
  gcc -O2 -o "$work/bare_window" "$here/bare_window.c" $(sdl2-config --cflags --libs)
}

peer=""
[ -x /usr/games/sol ] && peer=/usr/games/sol
# The peer's private state and settings stay in the scratch folder.
run_peer() { HOME="$work/peer-home" XDG_CONFIG_HOME="$work/peer-home/config" GDK_BACKEND=x11 NO_AT_BRIDGE=1 \
  "$peer" --variation klondike "$@" 2>/dev/null & }

# Resident memory of a process in MiB.
rss_mib() { awk '/VmRSS/ {printf "%.1f", $2/1024}' "/proc/$1/status"; }
# CPU ticks (user + system) of a process.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
