#!/usr/bin/env bash
# Return launches from the launcher whatever has the keyboard focus: right
# after a pick in a drop-down list one Return opens the game window with
# the picks, and so it does with the focus on the check box and on Exit.
source "$(dirname "$0")/lib.sh"

q_init
q_make_run_dir

# Window-relative centres of the gadgets (250 pixels wide).
RES_Y=44; VIEW_Y=169; FULL_Y=104; BUTTON_Y=212; EXIT_X=195

launcher() {
    LWID=$(q_wait_window "Quarrion Launcher")
    local geo
    geo=$(xdotool getwindowgeometry --shell "$LWID")
    LX=$(sed -n 's/^X=//p' <<<"$geo"); LY=$(sed -n 's/^Y=//p' <<<"$geo")
    LW=$(sed -n 's/^WIDTH=//p' <<<"$geo")
    sleep 0.8  # let it draw
}
visible_windows() { xdotool search --onlyvisible --class "" 2>/dev/null | wc -l; }
# pick Y ITEM: opens the chooser at window height Y and clicks item ITEM
# (from 0) of its list, as a player does; waits for the list to close.
pick() {
    local list="" i geo py ph
    q_click 1 $((LX + LW / 2)) $((LY + $1))
    # The item list is a window of its own.
    for i in $(seq 1 100); do list=$(popup) && [ -n "$list" ] && break; sleep 0.05; done
    [ -n "$list" ] || q_fail "the chooser at $1 did not open"
    geo=$(xdotool getwindowgeometry --shell "$list")
    py=$(sed -n 's/^Y=//p' <<<"$geo"); ph=$(sed -n 's/^HEIGHT=//p' <<<"$geo")
    # Five items share the list's height, a pixel of frame above and below.
    q_click 1 $((LX + LW / 2)) $((py + 1 + (ph - 3) * (2 * $2 + 1) / 10))
    for i in $(seq 1 100); do [ -z "$(popup)" ] && break; sleep 0.05; done
    [ -z "$(popup)" ] || q_fail "the chooser at $1 did not close"
    sleep 0.3
}
# The visible window, other than the root and the launcher, if any.
popup() {
    local w
    for w in $(xdotool search --onlyvisible --class "" 2>/dev/null); do
        [ "$w" = "$LWID" ] && continue
        [ "$(xdotool getwindowgeometry --shell "$w" | sed -n 's/^WIDTH=//p')" -lt 400 ] && { echo "$w"; return 0; }
    done
    return 0
}
# One Return, then the game window must come without any further key.
return_launches() {
    local i wid=""
    xdotool key Return
    for i in $(seq 1 300); do
        wid=$(xdotool search --name "^Quarrion beta3.1\$" 2>/dev/null | head -n1 || true)
        [ -n "$wid" ] && break
        q_game_running || q_fail "the game ended after Return ($1)"
        sleep 0.1
    done
    [ -n "$wid" ] || q_fail "no game window 30 s after one Return ($1); launcher still up: \
$(xdotool search --name '^Quarrion Launcher$' 2>/dev/null | wc -l)"
    echo "$wid"
}
setting() { q_hex "$Q_RUN/Data/settings" | cut -c $((2 * $1 + 1))-$((2 * $1 + 8)); }
window_size() {
    local geo
    geo=$(xdotool getwindowgeometry --shell "$1")
    echo "$(sed -n 's/^WIDTH=//p' <<<"$geo")x$(sed -n 's/^HEIGHT=//p' <<<"$geo")"
}

# "1440 * 900" and "10 Chunks" from their lists, then Return once.
q_start_game
launcher
pick $RES_Y 1   # "1440 * 900"
pick $VIEW_Y 4  # "10 Chunks"
wid=$(return_launches "after a pick in the view distance list")
q_expect_eq "$(window_size "$wid")" "1440x900" "game window size"
q_close_window "$wid"
q_wait_exit
q_expect_eq "$(setting 24)" "00000001" "resolutionChoice in Data/settings"
q_expect_eq "$(setting 32)" "00000004" "viewDistanceChoice in Data/settings"

# The focus on the check box (ticked and cleared again), then on Exit
# (pressed and left without releasing over it): Return still launches.
q_start_game
launcher
q_click 1 $((LX + LW / 2)) $((LY + FULL_Y)); sleep 0.2
q_click 1 $((LX + LW / 2)) $((LY + FULL_Y)); sleep 0.3
wid=$(return_launches "focus on the check box")
q_close_window "$wid"
q_wait_exit
q_start_game
launcher
q_mousemove $((LX + EXIT_X)) $((LY + BUTTON_Y)); sleep 0.1
q_mousedown 1; sleep 0.1
q_mousemove $((LX + EXIT_X)) $((LY + BUTTON_Y + 60)); sleep 0.1
q_mouseup 1; sleep 0.3
q_game_running || q_fail "Exit acted though released outside it"
# Back over the window, away from every gadget: keys go where the pointer is.
q_mousemove $((LX + LW / 2)) $((LY + 130)); sleep 0.2
wid=$(return_launches "focus on Exit")
q_close_window "$wid"
q_wait_exit
q_expect_eq "$(setting 32)" "00000004" "viewDistanceChoice after two more runs"
q_log "ok"
