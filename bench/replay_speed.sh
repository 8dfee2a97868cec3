#!/usr/bin/env bash
# Timed report (not a test): how many times faster than real time a replay
# plays back with --fast, at view distances 12 and 20. For each, a creative
# New Game is played for about 40 s (walking, sprinting, flying over new
# ground, turning, mining) and its recording then played back and timed.
#   bench/replay_speed.sh [BUILD_DIR]      (default build; needs Xvfb, xdotool)
# Prints one line per view distance, with the recording's size.
set -euo pipefail
BUILD="$(cd "${1:-build}" && pwd)"
export QUARRION_RUN_DIR="$BUILD/run" QUARRION_BUILD_DIR="$BUILD"
source "$(dirname "$0")/../tests/e2e/lib.sh"
Q_NAME=replay_speed
q_init
for view in 12 20; do
    q_make_run_dir "$Q_TMP/run$view"
    q_settings_creative
    # The launcher's view choice: index 0 is 12 chunks, index 4 is 20.
    q_put_u32 "$Q_RUN/Data/settings" 32 $(( (view - 12) / 2 ))
    q_start_slot0
    q_wait_file "$Q_RUN/game0/gamedata" 60
    sleep 2
    q_key f
    q_keydown space; sleep 1; q_keyup space
    for i in 1 2 3 4; do
        q_key w; q_keydown w; sleep 6; q_keyup w
        q_look 900 300
        q_mousedown 1; sleep 1; q_mouseup 1
        q_look 0 -300
    done
    q_close_window "$wid"
    q_wait_exit 60
    start=$(date +%s.%N)
    (cd "$Q_RUN" && ./quarrion --replay game0/replay --fast) >"$Q_TMP/out$view" 2>/dev/null ||
        q_fail "the replay at view $view failed: $(cat "$Q_TMP/out$view")"
    end=$(date +%s.%N)
    # The game's own line gives the play's length and the playback's time
    # from the start of play; the wall time adds start-up and shut-down.
    read -r frames secs took <<<"$(sed -n 's/.* \([0-9]*\) frames (\([0-9.]*\) s of play, played back in \([0-9.]*\) s).*/\1 \2 \3/p' "$Q_TMP/out$view")"
    perl -e 'printf "view %d: %.1f s of play replayed in %.2f s: %.1f times real time (%.2f s with start-up: %.1f times); the replay %d bytes, %.1f KB a minute, %.1f bytes a frame\n",
        $ARGV[0], $ARGV[1], $ARGV[2], $ARGV[1] / $ARGV[2], $ARGV[3], $ARGV[1] / $ARGV[3], $ARGV[4], $ARGV[4] / 1000 / $ARGV[1] * 60, $ARGV[4] / $ARGV[5]' \
        "$view" "$secs" "$took" "$(perl -e 'print $ARGV[0] - $ARGV[1]' "$end" "$start")" "$(stat -c %s "$Q_RUN/game0/replay")" "$frames"
done
