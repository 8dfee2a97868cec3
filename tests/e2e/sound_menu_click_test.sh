#!/usr/bin/env bash
# Pressing a menu button plays the "click" at the eye: found in the
# recording of the real game's mix, even between the channels.
source "$(dirname "$0")/lib.sh"

q_init
q_make_run_dir
q_record_sound "$Q_TMP/mix.wav"
q_start_game
wid=$(q_wait_window "Quarrion beta3.1")
q_wait_start_menu
# The main menu's "    Exit    " button (row 3): the press plays the
# click, the release ends the game, which completes the recording.
q_mousemove 512 "$(q_menu_row_y 3)"
sleep 0.2
q_mousedown 1
sleep 0.5
q_mouseup 1
q_wait_exit 20
[ -s "$Q_TMP/mix.wav" ] || q_fail "nothing was recorded"
found=$(q_find_sound "$Q_TMP/mix.wav" click)
q_log "click: $found"
read -r _ score _ at _ left _ right <<<"$found"
awk -v s="$score" 'BEGIN { exit !(s > 0.9) }' || q_fail "no click in the recording: $found"
# At the eye the listener hears it at full strength and centred (a click
# at a listener left elsewhere would be faint and to one side).
awk -v l="$left" -v r="$right" 'BEGIN { exit !(l + r > 1e9) }' ||
    q_fail "the click is faint, as if from far off: $found"
awk -v l="$left" -v r="$right" 'BEGIN { exit !(r > 0 && l / r > 0.8 && l / r < 1.25) }' ||
    q_fail "the click at the eye is not even between the channels: $found"
q_log "ok"
