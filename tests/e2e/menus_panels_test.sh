#!/usr/bin/env bash
# The item panels over a running game: 'e' opens the inventory and the
# character panel with the mouse free, "Crafting" swaps in the crafting
# panel, Escape does nothing while a panel is open, 'e' closes them all.
source "$(dirname "$0")/lib.sh"

q_init
q_make_run_dir
SHOTS="${QUARRION_BUILD_DIR:-$Q_TMP}/e2e-shots/menus_panels"
mkdir -p "$SHOTS"

INVENTORY="277 638"    # inside inventory slot 0 (x 272, y 106 from the bottom)
CHARACTER_BG="322 250" # the character panel's background, left of its slots
CRAFTING_BUTTON="$((512 - 192 + 205 + 20)) $((768 - 320 - 80 - 16))"
CRAFTING_BG="800 367"   # the crafting panel's background right of its widgets
QUICK0="277 719"
HEAD_LABEL="320 272 64 16"   # box of the "Head" label

q_start_game
q_wait_window "Quarrion beta3.1" >/dev/null
q_wait_for_pixel "$SHOTS/1-menu.png" "430 228" "160,160,160"
q_click_menu_row 1
q_wait_slots "$SHOTS/1-slots.png"
q_click_menu_row 0
q_wait_for_pixel "$SHOTS/2-play.png" "$QUICK0" "224,144,144" 90
[ "$(q_pixel "$SHOTS/2-play.png" $INVENTORY)" != "160,160,160" ] || q_fail "inventory shown in play"

q_key e
q_wait_for_pixel "$SHOTS/3-inventory.png" "$INVENTORY" "160,160,160"
q_expect_eq "$(q_pixel "$SHOTS/3-inventory.png" $CHARACTER_BG)" "160,160,160" "character panel background"
[ "$(q_pixel "$SHOTS/3-inventory.png" 505 368)" != "255,255,255" ] || q_fail "crosshair over the panels"

q_key Escape
sleep 0.5
q_screenshot "$SHOTS/4-escape.png"
q_expect_eq "$(q_pixel "$SHOTS/4-escape.png" $INVENTORY)" "160,160,160" "inventory after Escape"
[ ! -e "$Q_RUN/Data/settings" ] || q_fail "settings written early"

q_mousemove $CRAFTING_BUTTON
sleep 0.1
q_mousedown 1; sleep 0.05; q_mouseup 1
[ "$(q_pixel "$SHOTS/3-inventory.png" $CRAFTING_BG)" != "160,160,160" ] || q_fail "crafting panel open too early"
q_wait_for_pixel "$SHOTS/5-crafting.png" "$CRAFTING_BG" "160,160,160"
# The character panel's "Head" label is gone under the recipe slots.
head_ink=$(q_count_colour "$SHOTS/3-inventory.png" $HEAD_LABEL 255,255,255)
[ "$head_ink" -gt 30 ] || q_fail "no Head label"
left=$(q_count_colour "$SHOTS/5-crafting.png" $HEAD_LABEL 255,255,255)
[ "$left" -lt $((head_ink / 2)) ] || q_fail "the Head label is still on screen ($left white pixels)"

q_key e
q_wait_for_pixel "$SHOTS/6-play.png" "505 368" "255,255,255"
[ "$(q_pixel "$SHOTS/6-play.png" $INVENTORY)" != "160,160,160" ] || q_fail "inventory left open"

q_key Escape
q_wait_for_pixel "$SHOTS/7-menu.png" "450 164" "224,224,224"
q_click_menu_row 3
q_wait_exit
q_log "ok"
