#!/usr/bin/env bash
# CPU the game takes in a window: runs it under xvfb-run for a while, then reads the process's
# user + system time from /proc/PID/stat and prints it as a share of one core, its peak resident
# memory (VmHWM) and the last frame-rate line of its --fps report.
#
#   bench/window_cpu.sh [BINARY] [SECONDS] [-- GAME ARGUMENTS]
#
# Runs twice: with SDL's default renderer and with SDL_RENDER_DRIVER=software. BINARY defaults to
# build/release/brolt, SECONDS to 20. The first 3 s (start-up, font loading) are not counted.
set -euo pipefail

binary=${1:-build/release/brolt}
seconds=${2:-20}
shift $(( $# > 2 ? 2 : $# ))
[[ ${1:-} == -- ]] && shift
game_args=("$@")
warmup=3

if [[ ! -x $binary ]]; then
    echo "window_cpu: no game binary at $binary (build it first)" >&2
    exit 2
fi
command -v xvfb-run >/dev/null || { echo "window_cpu: needs xvfb-run (apt-get install xvfb)" >&2; exit 2; }

ticks_per_second=$(getconf CLK_TCK)

# utime + stime of every thread of PID, in clock ticks (fields 14 and 15 after the command).
cpu_ticks() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || { echo -1; return; }
    stat=${stat##*) }
    read -r -a fields <<<"$stat"
    echo $(( fields[11] + fields[12] ))
}

measure() {
    local label=$1
    shift
    local data_dir
    data_dir=$(mktemp -d)
    # The game's own process: xvfb-run starts Xvfb and then the command as its child.
    env "$@" xvfb-run -a -s "-screen 0 1280x1024x24" \
        "$binary" --data-dir "$data_dir" --fps "${game_args[@]}" >/dev/null 2>&1 &
    local runner=$!
    local pid=""
    for _ in $(seq 100); do
        pid=$(pgrep -n -f -x "$binary --data-dir $data_dir.*" || true)
        [[ -n $pid ]] && break
        sleep 0.1
    done
    if [[ -z $pid ]]; then
        echo "$label: the game did not start" >&2
        kill "$runner" 2>/dev/null || true
        rm -rf "$data_dir"
        return 1
    fi
    sleep "$warmup"
    local start end threads
    start=$(cpu_ticks "$pid")
    sleep "$seconds"
    end=$(cpu_ticks "$pid")
    threads=$(ls "/proc/$pid/task" 2>/dev/null | wc -l)
    local peak_kib
    peak_kib=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
    kill "$pid" 2>/dev/null || true
    wait "$runner" 2>/dev/null || true
    local renderer
    renderer=$(grep -o 'renderer: [a-z0-9_]*' "$data_dir/brolt.log" | head -1 || true)
    local fps
    fps=$(grep -o '\[fps\] .*' "$data_dir/brolt.log" | tail -1 || true)
    rm -rf "$data_dir"
    if (( start < 0 || end < 0 )); then
        echo "$label: the game ended before the measurement did" >&2
        return 1
    fi
    awk -v label="$label" -v ticks=$(( end - start )) -v hz="$ticks_per_second" \
        -v seconds="$seconds" -v threads="$threads" -v renderer="${renderer:-renderer: ?}" \
        -v peak="${peak_kib:-0}" -v fps="${fps:-[fps] none yet}" \
        'BEGIN { printf "%-28s %6.1f %% of one core over %d s (%s, %d threads), peak RSS %.1f MiB\n",
                 label, 100 * ticks / hz / seconds, seconds, renderer, threads, peak / 1024
                 printf "%-28s %s\n", "", fps }'
}

# Xvfb reports no refresh rate, so the game would cap itself at 60; the figures are taken at
# the game's own 100 frames a second.
measure "default renderer" BROLT_DISPLAY_HZ=100
measure "SDL_RENDER_DRIVER=software" BROLT_DISPLAY_HZ=100 SDL_RENDER_DRIVER=software
