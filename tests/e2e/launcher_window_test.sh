#!/usr/bin/env bash
# The launcher window, driven with the mouse and keys: picks reach the game
# window and the settings file, the next start shows them, Exit ends the
# program before anything exists, and Ctrl-C starts the game.
source "$(dirname "$0")/lib.sh"

q_init
q_make_run_dir

# Window-relative centres of the gadgets (250 pixels wide).
RES_Y=44; DEPTH_Y=74; VIEW_Y=169; BUTTON_Y=212; LAUNCH_X=75; EXIT_X=195

launcher() {
    LWID=$(q_wait_window "Quarrion Launcher")
    local geo
    geo=$(xdotool getwindowgeometry --shell "$LWID")
    LX=$(sed -n 's/^X=//p' <<<"$geo"); LY=$(sed -n 's/^Y=//p' <<<"$geo")
    LW=$(sed -n 's/^WIDTH=//p' <<<"$geo"); LH=$(sed -n 's/^HEIGHT=//p' <<<"$geo")
    wait_drawn "$Q_TMP/launcher.png"
}
# Screenshots FILE until the launcher's window holds still (drawn, and
# drawn again after any change of focus).
wait_drawn() {
    q_poll_steady 10 "$1" "${LW}x${LH}+${LX}+${LY}" ||
        q_fail "the launcher's window did not hold still within $(q_secs 10)s (screenshot $1)"
}

# pick Y STEPS: opens the chooser at window height Y and moves STEPS items
# down from the one it shows (negative: up), then takes that item.
pick() {
    local before i key=Down n=$2
    before=$(visible_windows)
    q_click 1 $((LX + LW / 2)) $((LY + $1))
    # The item list is a window of its own: wait until it is up.
    Q_POLL=0.05 q_wait_until "the chooser at $1 to open (visible windows more than $before)" 10 \
        "v > $before" visible_windows
    if [ "$n" -lt 0 ]; then key=Up; n=$((-n)); fi
    for i in $(seq 1 "$n"); do xdotool key "$key"; sleep 0.05; done
    xdotool key Return
    Q_POLL=0.05 q_wait_until "the chooser at $1 to close (visible windows $before)" 10 \
        "v <= $before" visible_windows
    sleep 0.2
}
visible_windows() { xdotool search --onlyvisible --class "" 2>/dev/null | wc -l; }

# crop FILE Y: the chooser row at window height Y, from a screenshot.
crop() { convert "$1" -crop "$((LW - 40))x20+$((LX + 20))+$((LY + $2 - 10))" +repage "$1.$2.png"; echo "$1.$2.png"; }
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }

# Bytes OFFSET..OFFSET+3 of the settings file as hex.
setting() { q_hex "$Q_RUN/Data/settings" | cut -c $((2 * $1 + 1))-$((2 * $1 + 8)); }

# run 1: the window as built, then "1440 * 900" and "10 Chunks", launched
# with Return.
q_start_game
launcher
q_expect_eq "$LW" 250 "launcher width"
[ "$LH" -gt 150 ] && [ "$LH" -lt 400 ] || q_fail "launcher height $LH"
cp "$Q_TMP/launcher.png" "$Q_TMP/fresh.png"
pick $RES_Y 1
pick $VIEW_Y 4
# Move the keyboard focus off the choosers (tick and clear the check box),
# so that their rows look as they will at the next start.
q_click 1 $((LX + LW / 2)) $((LY + 104)); sleep 0.2
q_click 1 $((LX + LW / 2)) $((LY + 104)); sleep 0.3
wait_drawn "$Q_TMP/picked.png"
q_pass_launcher "$LWID"
wid=$(q_wait_window "Quarrion beta3.1")
geo=$(xdotool getwindowgeometry --shell "$wid")
q_expect_eq "$(sed -n 's/^WIDTH=//p' <<<"$geo")x$(sed -n 's/^HEIGHT=//p' <<<"$geo")" "1440x900" "game window size"
q_close_window "$wid"
q_wait_exit
q_expect_eq "$(setting 24)" "00000001" "resolutionChoice in Data/settings"
q_expect_eq "$(setting 28)" "00000000" "depthChoice in Data/settings"
q_expect_eq "$(setting 32)" "00000004" "viewDistanceChoice in Data/settings"
q_expect_eq "$(setting 36)" "00000000" "fullscreenChoice in Data/settings"

# run 2: the picks are shown again; a change followed by Exit ends the
# program with status 0 before log.txt exists and keeps nothing.
rm -f "$Q_RUN/log.txt"
cp "$Q_RUN/Data/settings" "$Q_TMP/settings.before"
q_start_game
launcher
cp "$Q_TMP/launcher.png" "$Q_TMP/again.png"
same "$(crop "$Q_TMP/again.png" $VIEW_Y)" "$(crop "$Q_TMP/picked.png" $VIEW_Y)" ||
    q_fail "the view distance shown at the next start is not the one picked"
! same "$(crop "$Q_TMP/again.png" $VIEW_Y)" "$(crop "$Q_TMP/fresh.png" $VIEW_Y)" ||
    q_fail "the view distance chooser shows the first item again"
same "$(crop "$Q_TMP/again.png" $DEPTH_Y)" "$(crop "$Q_TMP/fresh.png" $DEPTH_Y)" ||
    q_fail "the colour depth shown changed"
pick $RES_Y 3           # "1920 * 1080"
pick $VIEW_Y -4         # "6 Chunks"
q_click 1 $((LX + EXIT_X)) $((LY + BUTTON_Y))
q_wait_exit 10
[ ! -e "$Q_RUN/log.txt" ] || q_fail "log.txt was created before Exit"
cmp -s "$Q_RUN/Data/settings" "$Q_TMP/settings.before" || q_fail "Exit kept the changed picks"
[ -z "$(xdotool search --name "^Quarrion beta3.1\$" 2>/dev/null || true)" ] || q_fail "a game window opened"

# runs 3 to 5: Ctrl-C while the launcher waits starts the game with the
# stored picks; so does the window's close request, while Escape does
# nothing; and "Launch Game" clicked with the mouse.
q_start_game
launcher
kill -INT "$Q_GAME_PID"
wid=$(q_wait_window "Quarrion beta3.1" 15)
q_close_window "$wid"
q_wait_exit
q_start_game
launcher
q_mousemove $((LX + LW / 2)) $((LY + LH / 2))
q_key Escape
sleep 0.5
q_game_running || q_fail "Escape ended the program"
[ -n "$(xdotool search --name "^Quarrion Launcher\$" 2>/dev/null || true)" ] || q_fail "Escape closed the launcher"
q_close_window "$LWID"
wid=$(q_wait_window "Quarrion beta3.1" 15)
q_close_window "$wid"
q_wait_exit
q_start_game
launcher
q_click 1 $((LX + LAUNCH_X)) $((LY + BUTTON_Y))
wid=$(q_wait_window "Quarrion beta3.1" 15)
q_close_window "$wid"
q_wait_exit
q_expect_eq "$(setting 32)" "00000004" "viewDistanceChoice after three more runs"
q_log "ok"
