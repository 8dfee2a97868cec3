#!/usr/bin/env bash
# In play, a block broken to the player's right is heard louder in the
# right channel than in the left. The listener keeps the sound library's
# fixed orientation (ears facing -z whichever way the player looks), so the
# player turns to face +x and mines the ground there: the block's hit sound,
# played at the block while the held item swings, sits to the listener's right.
source "$(dirname "$0")/lib.sh"

# Turns in small steps at the game's pace (large ones pile up at the
# screen's edge on a slow frame and are lost).
look() { q_look "$1" "$2"; sleep 0.2; }

q_init
q_make_run_dir
SHOTS="${QUARRION_BUILD_DIR:-$Q_TMP}/e2e-shots/sound-break-right"
mkdir -p "$SHOTS"
# Creative mode (settings byte 5 = 1), mouse sensitivity 0.05 degrees a
# pixel: no fall or mob can end the test in death whatever the seed's
# terrain.
hex="7773616471""01""000000""000000""00000001""00000001""3d4ccccd""00000000""00000000""00000000""00000000"
printf "$(sed 's/../\\x&/g' <<<"$hex")" >"$Q_RUN/Data/settings"
# A struck block is heard only while something is held (the swing of the
# held item plays it), and there is nothing to pick up at the start: a
# known world is made (seed 777, the player standing on the grass plain of
# its spawn, so the block mined is grass), and its saved first quick slot
# is given a full stack of Dirt (stack word 0x003F0003: the stored amount
# is the count less one) before the second start.
q_fixed_world_slot0 777 52.5
printf '\x00\x3f\x00\x03' | dd of="$Q_RUN/game0/gamedata" bs=1 seek=18160 conv=notrunc status=none

# Second start, recorded: "Load Game" of slot 0.
q_record_sound "$Q_TMP/mix.wav"
q_start_slot0
q_wait_play
q_game_running || q_fail "the game ended while the world was loaded"

# Straight down first (the pitch stops at 90 degrees, whatever motion the
# game drops right after the grab), then 45 degrees up, then a quarter turn
# to the right (yaw 90: facing +x). The view meets the ground about 1.5
# blocks to the +x side of the eye.
look 0 2400
look 0 -900
look 1800 0
centre="96x96+464+336"
# The ground drawn and the view caught up with the turns.
q_poll_steady 20 "$SHOTS/1-before.png" $centre || q_log "the view kept changing for $(q_secs 20)s: going on"
q_mousedown 1; sleep 1.5; q_mouseup 1
q_wait_crop_change "the block to the right to break (the view's centre to change)" 20 \
    "$SHOTS/2-after.png" $centre "$SHOTS/1-before.png"

# Escape to the main menu, then its "    Exit    ": the game ends, which
# completes the recording.
q_key Escape
q_wait_game_menu "$SHOTS/3-menu.png"
q_click_menu_row 3
q_wait_exit 30
[ -s "$Q_TMP/mix.wav" ] || q_fail "nothing was recorded"

# The ground at the spawn depends on the seed: the hit sound of the block
# mined is the best match among the sounds of ground blocks (dirt and grass,
# stone, sand, plants and leaves, wood).
best="" best_score=0
for s in gravel1 stone sand3 grass wood; do
    found=$(q_find_sound "$Q_TMP/mix.wav" "$s")
    q_log "$s: $found"
    read -r _ score _ _ _ _ _ _ <<<"$found"
    if awk -v a="$score" -v b="$best_score" 'BEGIN { exit !(a > b) }'; then best="$found" best_score="$score"; fi
done
read -r _ score _ at _ left _ right <<<"$best"
awk -v s="$score" 'BEGIN { exit !(s > 0.8) }' || q_fail "no block sound in the recording (best: $best)"
awk -v l="$left" -v r="$right" 'BEGIN { exit !(r > 2 * l) }' ||
    q_fail "the block to the right is not louder in the right channel: $best"
q_log "ok"
