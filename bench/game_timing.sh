#!/usr/bin/env bash
# Timed report (not a test): the real game under Xvfb, as a player starts
# it. For each view distance (12 and 20), RUNS times: a fresh run directory,
# the launcher passed, " Start Game ", New Game in slot 0 (creative), then
# about 12 s standing at the spawn, the window closed. The game's own timing
# lines (QUARRION_TIMING, see src/shell/gTiming.h) give the start-up to the
# main menu, New Game to the first frame of play and the frame rate; the
# memory held is read from /proc while it plays.
#   bench/game_timing.sh [BUILD_DIR] [RUNS]      (default build, 1 run)
# Prints "KEY VALUE" lines, one set per run:
#   view<V>.startup_ms      launcher closed to the first frame of the main menu
#   view<V>.premain_ms      the process's life before main (libraries loaded)
#   view<V>.newgame_ms      the New Game button to the first frame of play
#   view<V>.fps             frames a second, per 3 s of play (the first skipped)
#   view<V>.longest_frame_ms the longest frame of each such 3 s
#   view<V>.rss_mib         memory held (resident) after about 12 s of play
#   view<V>.peak_rss_mib    the most it held until then
set -euo pipefail
BUILD="$(cd "${1:-build}" && pwd)"
RUNS="${2:-1}"
export QUARRION_RUN_DIR="$BUILD/run" QUARRION_BUILD_DIR="$BUILD"
source "$(dirname "$0")/../tests/e2e/lib.sh"
Q_NAME=game_timing
q_init
export QUARRION_TIMING=1
err_lines() { grep -c "$1" "$Q_TMP/game.err" 2>/dev/null || true; }
for view in 12 20; do
    for run in $(seq 1 "$RUNS"); do
        q_make_run_dir "$Q_TMP/run$view.$run"
        q_settings_creative
        # The launcher's view choice: index 0 is 12 chunks, index 4 is 20.
        q_put_u32 "$Q_RUN/Data/settings" 32 $(( (view - 12) / 2 ))
        q_start_slot0
        q_wait_until "the first frame of play" 60 'v > 0' err_lines "timing: new game: first frame"
        # Five frame-rate lines: the first, taken while the square's sky
        # light still spreads, is left out.
        q_wait_until "five frame-rate lines" 40 'v >= 5' err_lines "timing: play at view"
        rss=$(awk '/^VmRSS:/ { print $2 / 1024 }' "/proc/$Q_GAME_PID/status")
        hwm=$(awk '/^VmHWM:/ { print $2 / 1024 }' "/proc/$Q_GAME_PID/status")
        q_close_window "$wid"
        q_wait_exit 60
        perl -ne '
            BEGIN { $v = shift }
            print "view$v.startup_ms $1\nview$v.premain_ms $2\n" if /main menu drawn ([\d.]+) ms after the launcher.*; ([-\d.]+) ms before main/;
            print "view$v.newgame_ms $1\n" if /new game: first frame of play ([\d.]+) ms/;
            if (/play at view \d+: ([\d.]+) fps over [\d.]+ s, longest frame ([\d.]+) ms/) {
                print "view$v.fps $1\nview$v.longest_frame_ms $2\n" if $n++;
            }' "$view" "$Q_TMP/game.err"
        echo "view$view.rss_mib $rss"
        echo "view$view.peak_rss_mib $hwm"
    done
done
