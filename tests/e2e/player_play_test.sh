#!/usr/bin/env bash
# A player's first minutes, driven through the real game: a new world in
# slot 0, forward for a second (the F3 position line changes), mining the
# block underfoot (it disappears and its item reaches the quick slots),
# placing it back, an F2 screenshot, a flight far enough that the loaded
# square follows (the modified chunk left behind is written to its region
# file), Escape (the player data saved), and a second start that loads the
# game and stands where the first one left.
source "$(dirname "$0")/lib.sh"

# The last "xpos = ... zpos = ..." line of log.txt.
final_position() { grep "^xpos = " "$Q_RUN/log.txt" | tail -n1; }
# Turns in small steps at the game's pace (large ones pile up at the
# screen's edge on a slow frame and are lost).
look() { q_look "$1" "$2"; sleep 0.2; }

q_init
q_make_run_dir
# Creative mode (settings byte 5 = 1): the test's falls and flights cost no
# health, so nothing can end in death whatever the terrain of the seed.
hex="7773616471""01""000000""000000""00000001""00000001""3d4ccccd""00000000""00000000""00000000""00000000"
printf "$(sed 's/../\\x&/g' <<<"$hex")" >"$Q_RUN/Data/settings"
# A New Game in slot 0 (main menu " Start Game ", then slot 0), made
# into a known world standing on the grass plain of seed 777 (a
# clock-seeded spawn may lie on water, where the player sinks, or in a
# wood), and loaded.
q_fixed_world_slot0 777 52.5
q_start_slot0
q_wait_play

# From the middle of the spawn cell, look 60 degrees down (straight down,
# then 30 degrees up) at the ground just ahead and mine it.
look 0 2400
look 0 -600
centre="96x96+464+336"
slot0="48x48+272+712"
q_screenshot "$Q_TMP/c.png"
q_mousedown 1; sleep 1.3; q_mouseup 1
q_wait_crop_change "the mined block to leave the crosshair" 20 "$Q_TMP/d.png" $centre "$Q_TMP/c.png"
# Picking the drop up is the dropped items' work; until it exists the
# survival player has nothing to place back.
if grep -qs "^void doItems() {}" "$(dirname "$0")"/../../src/items/*.cpp; then
    q_log "dropped items are not built yet: no pick-up and no placing back checked"
else
    # The drop lies in the hole, within reach of the feet on most ground;
    # on a busy machine it may take a while, and on a slope a step forward.
    ref=$(q_crop_sum "$Q_TMP/c.png" $slot0)
    if ! q_poll_shot 4 "$Q_TMP/d.png" "v != \"$ref\"" q_crop_sum $slot0; then
        q_keydown w; sleep 0.25; q_keyup w
        q_wait_crop_change "the mined block's item in the first quick slot" 20 "$Q_TMP/d.png" $slot0 "$Q_TMP/c.png"
    fi
    # Place it back. The button is held for a few frames: a press and its
    # release drained in the same frame never reach the placing code. A
    # sapling from a decaying tree nearby may have come first: then the
    # block is in the next slot.
    placed=0
    ref=$(q_crop_sum "$Q_TMP/d.png" $centre)
    for k in 1 2 3; do
        q_key "$k"; sleep 0.3
        q_mousedown 3; sleep "$(q_paced 0.4)"; q_mouseup 3
        if q_poll_shot 3 "$Q_TMP/e.png" "v != \"$ref\"" q_crop_sum $centre; then placed=1; break; fi
    done
    [ "$placed" = 1 ] || q_fail "placing changed nothing under the crosshair"
    q_key 1
fi
look 0 -1200  # level again

# Forward (and jumping) for a second: the position line of F3 changes.
info="800x16+16+16"
q_screenshot "$Q_TMP/a0.png"
q_key F3
q_wait_crop_change "the F3 position line to show" 20 "$Q_TMP/a.png" $info "$Q_TMP/a0.png"
q_keydown w space; sleep 1; q_keyup w space
q_wait_crop_change "the F3 position line to change after walking" 20 "$Q_TMP/b.png" $info "$Q_TMP/a.png"

# F2 writes a PNG of the frame and logs its name.
q_key F2
q_wait_log "the F2 screenshot's line in log.txt" 20 "^Saved screenshot screenshots/"
shot=$(ls "$Q_RUN"/screenshots/*.png 2>/dev/null | head -n1 || true)
[ -n "$shot" ] || q_fail "F2 wrote no screenshot"
[[ "$(basename "$shot")" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}_[0-9]{2}\.[0-9]{2}\.[0-9]{2}\.png$ ]] ||
    q_fail "screenshot name $(basename "$shot")"
q_expect_eq "$(identify -format '%w %h' "$shot")" "1024 768" "size of the F2 screenshot"
grep -q "screenshots/$(basename "$shot")" "$Q_RUN/log.txt" || q_fail "the screenshot's name is not in log.txt"
# (The autosave may already have written the spawn chunk: only the file
# after the flight is checked.)

# Fly level along the view for 6 s (30 blocks a second): the square
# follows, and the modified chunk at the spawn leaves it and is saved.
q_key f
q_keydown w; sleep 6; q_keyup w
q_keydown x; sleep 0.5; q_keyup x  # up, clear of the terrain
q_wait_file "$Q_RUN/game0/region.32.32" 20   # the modified spawn chunk, saved when the square moved
# The new chunks are generated a few a frame: the sanitizer build may take
# some seconds to fill the ground below. Land is not sky blue; an ocean is
# blue but, unlike the smooth sky, textured (the band left of the HUD).
ground() {
    echo "$(q_blueness "$1" 1024x200+0+560) $(convert "$1" -crop 240x100+0+540 +repage -format '%[fx:standard_deviation]' info:)"
}
q_wait_shot "world under the player after the flight (blueness of the bottom band below 0.25 or texture above 0.05)" \
    30 "$Q_TMP/f.png" 'split(v, m, " ") == 2 && (m[1] < 0.25 || m[2] > 0.05)' ground

# Escape saves the player: the position in "gamedata" is no longer the spawn.
q_key Escape
q_wait_game_menu
pos=$(od -An -v -tx1 -j 18016 -N 12 "$Q_RUN/game0/gamedata" | tr -d ' \n')
spawn=$(od -An -v -tx1 -j 18028 -N 12 "$Q_RUN/game0/gamedata" | tr -d ' \n')
[ "$pos" != "$spawn" ] || q_fail "gamedata still holds the spawn as the position"
q_close_window "$wid"
q_wait_exit
left=$(final_position)

# Second start: "Load Game" in slot 0 stands where the first start left
# (the player drops from the end of the flight to the ground). Mine the
# block underfoot and close the window: shut-down writes the modified chunk
# to its region file, where the mined cell is now air.
cp -r "$Q_RUN/game0" "$Q_TMP/game0-before"
q_start_slot0
q_wait_play
q_key F3
look 0 2400
# A loaded machine may still be loading or the player still falling: the
# F3 position line holds still for a second once it stands.
Q_POLL=1 q_poll_steady 30 "$Q_TMP/g.png" $info || q_log "the F3 position line kept changing: going on"
# Soft ground breaks within a short hold; stone, by hand, takes 7.5 s. Once
# the button is up the crack is gone: the view is as before unless the
# block broke.
q_mousedown 1; sleep 1.3; q_mouseup 1
ref=$(q_crop_sum "$Q_TMP/g.png" $centre)
if ! q_poll_shot 2 "$Q_TMP/h.png" "v != \"$ref\"" q_crop_sum $centre; then
    q_mousedown 1; sleep 8.5; q_mouseup 1; sleep 0.5
fi
sleep 1
q_close_window "$wid"
q_wait_exit
# Within half a block: mining underfoot may let the player settle a little
# (the frame times of a loaded machine decide how far).
now=$(final_position)
awk -v a="$now" -v b="$left" 'BEGIN {
    split(a, p, " "); split(b, q, " ");
    dx = p[3] - q[3]; dz = p[6] - q[6];
    exit !(dx < 0.5 && dx > -0.5 && dz < 0.5 && dz > -0.5) }' ||
    q_fail "position after loading: expected about '$left', got '$now'"
# The mined cell is the one under the feet, or the feet's own when the
# player dropped into it (a body 0.7 wide fits a hole one block wide only
# when it stands near the cell's middle).
read -r x z < <(final_position | awk '{ print int($3), int($6) }')
y=$(grep "^feet pos(y) " "$Q_RUN/log.txt" | tail -n1 | awk '{ print int($3) }')
region="region.$((x / 512)).$((z / 512))"
mined() {  # air, or water that flowed in from beside the hole
    case "$1" in 0|16[4-9]|17[0-2]) return 0 ;; *) return 1 ;; esac
}
below=$(q_region_block "$Q_RUN/game0/$region" "$x" $((y - 1)) "$z")
mined "$below" && y=$((y - 1))
before=$(q_region_block "$Q_TMP/game0-before/$region" "$x" "$y" "$z")
after=$(q_region_block "$Q_RUN/game0/$region" "$x" "$y" "$z")
[ "$before" != 0 ] || q_fail "cell $x $y $z was air before it was mined"
mined "$after" || q_fail "cell $x $y $z in $region after shut-down: expected air or water, got '$after'"
q_log "ok"
