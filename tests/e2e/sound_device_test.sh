#!/usr/bin/env bash
# The real game opens its sound device at start-up and closes it at exit
# (the recording of the mix is complete and holds no effect at the menu),
# and plays on silently when the device cannot be opened or an effect's
# file cannot be loaded.
source "$(dirname "$0")/lib.sh"

q_init

# Runs the game in the current $Q_RUN to its window and ends it normally.
run_to_window_and_close() {
    q_start_game
    local wid
    wid=$(q_wait_window "Quarrion beta3.1")
    sleep 0.5
    q_game_running || q_fail "the game ended on its own"
    q_close_window "$wid"
    q_wait_exit
}

# case: the wave writer records the mix.
q_make_run_dir "$Q_TMP/rec"
q_record_sound "$Q_TMP/rec.wav"
run_to_window_and_close
! grep -qiE "sound|wav|audio" "$Q_RUN/log.txt" || q_fail "sound start-up failed: $(cat "$Q_RUN/log.txt")"
[ -s "$Q_TMP/rec.wav" ] || q_fail "nothing was recorded"
q_expect_eq "$(soxi -c "$Q_TMP/rec.wav") $(soxi -r "$Q_TMP/rec.wav") $(soxi -b "$Q_TMP/rec.wav")" \
    "2 44100 16" "channels, rate and bits of the recording"
# The header's sizes are written when the device closes: a complete file
# holds exactly the samples its header counts.
bytes=$(stat -c %s "$Q_TMP/rec.wav")
samples=$(soxi -s "$Q_TMP/rec.wav")
[ "$samples" -gt 0 ] || q_fail "the recording's header counts no samples (device not closed?)"
[ $((bytes - samples * 4)) -lt 200 ] || q_fail "header counts $samples frames in $bytes bytes"
found=$(q_find_sound "$Q_TMP/rec.wav" click)
q_log "menu screen, click: $found"
score=$(awk '{print $2}' <<<"$found")
awk -v s="$score" 'BEGIN { exit !(s < 0.5) }' || q_fail "a click was heard with nothing clicked: $found"

# case: no sound device (a wave writer without a file cannot open).
q_make_run_dir "$Q_TMP/nodevice"
printf '[general]\ndrivers = wave\n' >"$Q_TMP/nodevice.conf"
ALSOFT_CONF="$Q_TMP/nodevice.conf" run_to_window_and_close
q_expect_eq "$(head -n1 "$Q_RUN/log.txt")" "sound error." "first line of log.txt without a device"

# case: one effect's file is missing.
q_make_run_dir "$Q_TMP/nobow"
rm "$Q_RUN/Data/bow.wav"
q_record_sound "$Q_TMP/nobow.wav"
run_to_window_and_close
q_expect_eq "$(head -n1 "$Q_RUN/log.txt")" "Error loading wav file." "first line of log.txt without bow.wav"
grep -q "^yrot = 0.00 xrot = 0.00$" "$Q_RUN/log.txt" || q_fail "the game did not end normally"
q_log "ok"
