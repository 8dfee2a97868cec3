#!/usr/bin/env bash
# From the first screen to play and back, as a player goes: the main menu,
# the game slots, a new world in slot 0 with the HUD on screen, Escape back
# to the menu with the game saved, Exit, and a second start that loads the
# same world again.
source "$(dirname "$0")/lib.sh"

q_init
q_make_run_dir
SHOTS="${QUARRION_BUILD_DIR:-$Q_TMP}/e2e-shots/menus"
mkdir -p "$SHOTS"

# Screen places of the 1024 x 768 layout.
QUICK0="277 719"      # inside quick slot 0 (selected: pink)
QUICK1="325 719"      # inside quick slot 1 (grey)
BACK_TO_GAME="450 164" # top bevel row of "Back To Game"
LOAD_GAME="434 190"   # inside "Load Game" of slot 0, left of where "New Game" starts

pixel() { q_pixel "$1" $2; }

# One RGB pixel of a status image (243 x 27, first row at the bottom) at
# column C, row R.
raw_pixel() {
    od -An -v -tu1 -j $(( ($3 * 243 + $2) * 3 )) -N 3 "$1" | awk '{printf "%s,%s,%s", $1, $2, $3}'
}
# The first column of row R of a status image that is not the magenta key.
first_opaque_column() {
    local c
    for c in $(seq 0 240); do
        [ "$(raw_pixel "$1" "$c" "$2")" != "255,0,255" ] && { echo "$c"; return 0; }
    done
    q_fail "row $2 of $1 is all key colour"
}

# --- First start: the main menu ---
q_start_game
q_wait_window "Quarrion beta3.1" >/dev/null
q_wait_for_pixel "$SHOTS/1-menu.png" "430 228" "160,160,160" 30   # " Start Game " face
menu="$SHOTS/1-menu.png"
[ "$(pixel "$menu" "$BACK_TO_GAME")" != "224,224,224" ] || q_fail "Back To Game shown before a game was loaded"
for row in 1 2 3; do
    y=$(q_menu_row_y $row)
    q_expect_eq "$(pixel "$menu" "420 $((y + 10))")" "160,160,160" "button face of menu row $row"
    # The white caption of each button.
    [ "$(q_count_colour "$menu" 408 $((y - 16)) 208 32 255,255,255)" -gt 40 ] || q_fail "no caption on menu row $row"
done

# " Start Game " opens the game slots: all five are "New Game".
q_click_menu_row 1
q_wait_for_pixel "$SHOTS/2-slots.png" "446 190" "160,160,160" 10
[ "$(pixel "$SHOTS/2-slots.png" "$LOAD_GAME")" != "160,160,160" ] || q_fail "slot 0 is not a New Game button"

# "New Game" in slot 0: the world is made and play begins.
q_click_menu_row 0
play1="$SHOTS/3-play.png"
q_wait_for_pixel "$play1" "$QUICK0" "224,144,144" 90
q_expect_eq "$(pixel "$play1" "$QUICK1")" "160,160,160" "inside of quick slot 1"
# Terrain: a landscape has many colours, a menu or an empty sky few. The
# view is taken once the chunks round the player are drawn and it holds
# still (the loaded game is compared with it below).
colours() { identify -format '%k' "$1"; }
q_wait_shot "a landscape (more than 500 colours on screen)" 60 "$play1" 'v > 500' colours
q_poll_steady 10 "$play1" 1024x768+0+0 || q_log "the view kept changing for $(q_secs 10)s: going on"
# Crosshair: white on its rows 7 and 8 and columns 7 and 8, above the centre.
q_expect_eq "$(pixel "$play1" "505 368")" "255,255,255" "crosshair row"
q_expect_eq "$(pixel "$play1" "511 373")" "255,255,255" "crosshair column"
# Status bar: full hearts and full food exactly as their images.
for img in heartsfull foodfull; do
    raw="$Q_RUN/Data/ui_$img.raw"
    c=$(first_opaque_column "$raw" 13)
    at=249; [ "$img" = foodfull ] && at=$((249 + 283))
    q_expect_eq "$(pixel "$play1" "$((at + c)) $((767 - 69 - 13))")" "$(raw_pixel "$raw" "$c" 13)" "$img on screen"
done

# F3: the information lines in the game's font at the top left.
# A busy machine may take a few frames of a second each to show them.
q_key F3
info_off=$(q_count_colour "$play1" 16 16 600 48 255,255,255)
q_wait_colour_count "the information lines with F3 (more than $info_off + 200 white pixels)" 20 \
    "$SHOTS/3-play-f3.png" "16 16 600 48" 255,255,255 "v > $((info_off + 200))"
q_key F3

# Escape: back to the main menu with the game saved.
q_key Escape
q_wait_for_pixel "$SHOTS/4-menu-again.png" "$BACK_TO_GAME" "224,224,224" 20
q_expect_eq "$(stat -c %s "$Q_RUN/game0/gamedata")" 18284 "size of game0/gamedata"
q_expect_eq "$(stat -c %s "$Q_RUN/game0/structures1")" 4194304 "size of game0/structures1"
q_expect_eq "$(q_hex "$Q_RUN/game0/gamedata" | cut -c1-8)" "00000001" "exists word of gamedata"
# The chest and furnace lists: a count and that many records (a ruin or
# pyramid in sight brings a filled chest).
for list in chests:140 furnaces:40; do
    f="$Q_RUN/game0/${list%:*}" size=${list#*:}
    [ -f "$f" ] || q_fail "no ${list%:*} file"
    n=$((16#$(q_hex "$f" | cut -c1-8)))
    q_expect_eq "$(stat -c %s "$f")" $((4 + size * n)) "size of ${list%:*} with $n records"
done

# Exit: the program ends and the settings are written.
q_click_menu_row 3
q_wait_exit
q_expect_eq "$(stat -c %s "$Q_RUN/Data/settings")" 40 "size of Data/settings"
seed=$(q_hex "$Q_RUN/game0/gamedata" | cut -c9-16)

# --- Second start: slot 0 holds the game ---
q_start_game
q_wait_window "Quarrion beta3.1" >/dev/null
q_wait_for_pixel "$SHOTS/5-menu.png" "430 228" "160,160,160" 30
q_click_menu_row 1
q_wait_for_pixel "$SHOTS/6-slots.png" "$LOAD_GAME" "160,160,160" 10
q_click_menu_row 0
play2="$SHOTS/7-play-loaded.png"
q_wait_for_pixel "$play2" "$QUICK0" "224,144,144" 90
# The same world from the same place, once its chunks are drawn. Compared
# at 32 x 24, so that what moves by itself (animated water, lava, fire, a
# body settling in water) does not count; another world or place differs
# in its shapes and colours (a different world measured 0.26, the same one 0).
small() { convert "$1" -resize '32x24!' "$2"; }
small "$play1" "$Q_TMP/left.png"
rmse_to_left() {
    small "$1" "$Q_TMP/loaded.png"
    compare -metric RMSE "$Q_TMP/left.png" "$Q_TMP/loaded.png" null: 2>&1 | sed -E 's/.*\((.*)\).*/\1/' || true
}
q_wait_shot "the loaded view to match the one left (RMSE of 32 x 24 images below 0.06)" 60 "$play2" \
    'v ~ /^[0-9.e-]+$/ && v < 0.06' rmse_to_left
q_expect_eq "$(q_hex "$Q_RUN/game0/gamedata" | cut -c9-16)" "$seed" "seed kept by loading"

q_key Escape
q_wait_for_pixel "$SHOTS/8-menu.png" "$BACK_TO_GAME" "224,224,224" 20
q_click_menu_row 3
q_wait_exit
q_expect_eq "$(q_hex "$Q_RUN/game0/gamedata" | cut -c9-16)" "$seed" "seed kept by a second save"
if grep -qi "error\|could not\|couldnt" "$Q_RUN/log.txt"; then q_fail "log.txt reports a failure"; fi
q_log "ok"
