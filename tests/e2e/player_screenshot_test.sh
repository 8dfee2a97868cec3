#!/usr/bin/env bash
# F2 saves the frame shown as "screenshots/YYYY-MM-DD_HH.MM.SS.png" in the
# run directory, the same picture as the screen, and logs its name.
source "$(dirname "$0")/lib.sh"

q_init
q_make_run_dir
q_start_game
wid=$(q_wait_window "Quarrion beta3.1")
q_mousemove 5 5
q_wait_start_menu "$Q_TMP/menu.png"   # a still screen to compare with
q_key F2
q_wait_log "the F2 screenshot's line in log.txt" 20 "^Saved screenshot screenshots/"
q_screenshot "$Q_TMP/screen.png"

shots=("$Q_RUN"/screenshots/*.png)
[ -f "${shots[0]}" ] || q_fail "F2 wrote no screenshot"
q_expect_eq "${#shots[@]}" 1 "number of screenshots"
name=$(basename "${shots[0]}")
[[ "$name" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}_[0-9]{2}\.[0-9]{2}\.[0-9]{2}\.png$ ]] || q_fail "screenshot name $name"
q_expect_eq "$(identify -format '%w %h' "${shots[0]}")" "1024 768" "screenshot size"
# The file holds the frame the way the screen shows it, top row first.
for p in "512 384" "10 10" "1000 750"; do
    set -- $p
    q_expect_eq "$(q_pixel "${shots[0]}" "$1" "$2")" "$(q_pixel "$Q_TMP/screen.png" "$1" "$2")" "pixel $1,$2"
done
grep -qx "Saved screenshot screenshots/$name" "$Q_RUN/log.txt" || q_fail "log.txt does not name the screenshot"

q_close_window "$wid"
q_wait_exit
q_log "ok"
