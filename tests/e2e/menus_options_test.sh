#!/usr/bin/env bash
# The option panels as a player uses them: a key bound on the Controls
# panel, the mouse sensitivity and inversion, the game mode, all kept in
# Data/settings at Exit.
source "$(dirname "$0")/lib.sh"

q_init
q_make_run_dir
SHOTS="${QUARRION_BUILD_DIR:-$Q_TMP}/e2e-shots/menus_options"
mkdir -p "$SHOTS"

q_start_game
q_wait_window "Quarrion beta3.1" >/dev/null
q_wait_for_pixel "$SHOTS/1-menu.png" "430 228" "160,160,160"

q_click_menu_row 2                      # "   Options  "
q_wait_for_pixel "$SHOTS/2-options.png" "420 190" "160,160,160"
q_click_menu_row 0                      # "  Controls  "
q_wait_for_pixel "$SHOTS/3-controls.png" "420 $(q_menu_row_y 8)" "160,160,160"   # its "    Back    "
q_click_menu_row 0                      # "Set Forward "
q_wait_shot "the controls to leave the screen for the key prompt" 20 "$SHOTS/4-press-a-key.png" \
    'v != "160,160,160"' q_pixel 420 190
q_key z
q_wait_for_pixel "$SHOTS/5-controls-again.png" "420 $(q_menu_row_y 8)" "160,160,160"
q_click_menu_row 7 578                  # sensitivity "5" becomes "6"
q_click_menu_row 5 594                  # invert mouse X: "Off" becomes "On"
sleep 0.5
q_screenshot "$SHOTS/6-changed.png"
q_click_menu_row 8                      # "    Back    "
q_wait_for_pixel "$SHOTS/7-options.png" "420 190" "160,160,160"
q_click_menu_row 1                      # "  Gameplay  "
q_wait_for_pixel "$SHOTS/8-gameplay.png" "570 190" "160,160,160"
q_click_menu_row 0 634                  # "Survival" becomes "Creative"
sleep 0.3
q_screenshot "$SHOTS/9-creative.png"
q_click_menu_row 3                      # "    Back    "
q_wait_for_pixel "$SHOTS/10-options.png" "420 190" "160,160,160"
q_click_menu_row 3                      # options "    Back    "
q_wait_for_pixel "$SHOTS/11-menu.png" "430 228" "160,160,160"
q_click_menu_row 3                      # "    Exit    "
q_wait_exit

# 'z' forward, then s a d q; Creative; mipmapping and invert Y off, invert X
# on; difficulty 1, random ticks 1, sensitivity 0.06f; launcher choices 0.
expected="7a73616471""01""00""00""01""000000""00000001""00000001""3d75c28f"
expected+="00000000""00000000""00000000""00000000"
q_expect_eq "$(q_hex "$Q_RUN/Data/settings")" "$expected" "bytes of Data/settings"
for s in 0 1 2 3 4; do
    [ -z "$(ls -A "$Q_RUN/game$s")" ] || q_fail "game$s is not empty: $(ls -A "$Q_RUN/game$s")"
done
q_log "ok"
