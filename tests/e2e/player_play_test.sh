#!/usr/bin/env bash
# A player's first minutes, driven through the real game: a new world in
# slot 0, forward for a second (the F3 position line changes), mining the
# block underfoot (it disappears and its item reaches the quick slots),
# placing it back, an F2 screenshot, a flight far enough that the loaded
# square follows (the modified chunk left behind is written to its region
# file), Escape (the player data saved), and a second start that loads the
# game and stands where the first one left.
source "$(dirname "$0")/lib.sh"

# Until the menus exist (their loading of a slot, uiLoadWorld) the game
# cannot be brought into play from outside.
if ! grep -qs "uiLoadWorld" "$(dirname "$0")"/../../src/ui/*.cpp; then
    q_log "SKIP: the menus are not built yet, so play cannot be entered"
    exit 0
fi

# The last "xpos = ... zpos = ..." line of log.txt.
final_position() { grep "^xpos = " "$Q_RUN/log.txt" | tail -n1; }
look() { q_mousemove_relative "$1" "$2" 40; sleep 0.5; }

q_init
q_make_run_dir
# Creative mode (settings byte 5 = 1): the test's falls and flights cost no
# health, so nothing can end in death whatever the terrain of the seed.
hex="7773616471""01""000000""000000""00000001""00000001""3d4ccccd""00000000""00000000""00000000""00000000"
printf "$(sed 's/../\\x&/g' <<<"$hex")" >"$Q_RUN/Data/settings"
q_start_game
wid=$(q_wait_window "Quarrion beta3.1")
sleep 1

# Main menu " Start Game " (its bottom edge H - 244 from the bottom of the
# window), then "New Game" of slot 0 (H - 196), both centred.
q_click 1 512 $((244 - 8)) ; sleep 0.5
q_click 1 512 $((196 - 8)) ; sleep 0.5
for i in $(seq 1 300); do [ -f "$Q_RUN/game0/gamedata" ] && break; sleep 0.1; done
[ -f "$Q_RUN/game0/gamedata" ] || q_fail "no new world in slot 0"
sleep 3

# From the middle of the spawn cell, look 60 degrees down (straight down,
# then 30 degrees up) at the ground just ahead and mine it.
look 0 2400
look 0 -600
centre="96x96+464+336"
slot0="48x48+272+712"
q_screenshot "$Q_TMP/c.png"
q_mousedown 1; sleep 1.3; q_mouseup 1
sleep 1.5  # the drop falls into the hole and is picked up
q_screenshot "$Q_TMP/d.png"
[ "$(q_crop_sum "$Q_TMP/c.png" $centre)" != "$(q_crop_sum "$Q_TMP/d.png" $centre)" ] ||
    q_fail "the mined block is still under the crosshair"
# Picking the drop up is the dropped items' work; until it exists the
# survival player has nothing to place back.
if grep -qs "^void doItems() {}" "$(dirname "$0")"/../../src/items/*.cpp; then
    q_log "dropped items are not built yet: no pick-up and no placing back checked"
else
    # The drop lies in the hole, within reach of the feet on most ground;
    # on a busy machine it may take a while, and on a slope a step forward.
    picked=0
    for i in $(seq 1 12); do
        [ "$i" = 7 ] && { q_keydown w; sleep 0.25; q_keyup w; }
        q_screenshot "$Q_TMP/d.png"
        if [ "$(q_crop_sum "$Q_TMP/c.png" $slot0)" != "$(q_crop_sum "$Q_TMP/d.png" $slot0)" ]; then picked=1; break; fi
        sleep 0.5
    done
    [ "$picked" = 1 ] || q_fail "the mined block's item did not reach the first quick slot"
    # Place it back. The button is held for a few frames: a press and its
    # release drained in the same frame never reach the placing code. A
    # sapling from a decaying tree nearby may have come first: then the
    # block is in the next slot.
    placed=0
    for k in 1 2 3; do
        q_key "$k"; sleep 0.3
        q_mousedown 3; sleep 0.4; q_mouseup 3; sleep 1
        q_screenshot "$Q_TMP/e.png"
        if [ "$(q_crop_sum "$Q_TMP/d.png" $centre)" != "$(q_crop_sum "$Q_TMP/e.png" $centre)" ]; then placed=1; break; fi
    done
    [ "$placed" = 1 ] || q_fail "placing changed nothing under the crosshair"
    q_key 1
fi
look 0 -1200  # level again

# Forward (and jumping) for a second: the position line of F3 changes.
info="800x16+16+16"
q_key F3; sleep 0.5
q_screenshot "$Q_TMP/a.png"
q_keydown w space; sleep 1; q_keyup w space; sleep 0.5
q_screenshot "$Q_TMP/b.png"
[ "$(q_crop_sum "$Q_TMP/a.png" $info)" != "$(q_crop_sum "$Q_TMP/b.png" $info)" ] ||
    q_fail "the F3 position line did not change after walking"

# F2 writes a PNG of the frame and logs its name.
q_key F2; sleep 1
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
q_keydown x; sleep 0.5; q_keyup x; sleep 1  # up, clear of the terrain
[ -f "$Q_RUN/game0/region.32.32" ] || q_fail "the modified spawn chunk was not saved when the square moved"
# The new chunks are generated a few a frame: the sanitizer build may take
# some seconds to fill the ground below.
ground=0
for i in $(seq 1 15); do
    q_screenshot "$Q_TMP/f.png"
    # Land is not sky blue; an ocean is blue but, unlike the smooth sky,
    # textured (the band left of the HUD).
    if awk -v b="$(q_blueness "$Q_TMP/f.png" 1024x200+0+560)" \
           -v d="$(convert "$Q_TMP/f.png" -crop 240x100+0+540 +repage -format '%[fx:standard_deviation]' info:)" \
           'BEGIN { exit !(b < 0.25 || d > 0.05) }'; then ground=1; break; fi
    sleep 1
done
[ "$ground" = 1 ] || q_fail "no world under the player after the flight (the square did not follow)"

# Escape saves the player: the position in "gamedata" is no longer the spawn.
q_key Escape; sleep 1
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
q_start_game
wid=$(q_wait_window "Quarrion beta3.1")
sleep 1
q_click 1 512 $((244 - 8)) ; sleep 0.5
q_click 1 512 $((196 - 8)) ; sleep 3
q_key F3; sleep 0.5
look 0 2400
# A loaded machine may still be loading or the player still falling: the
# F3 position line holds still for a second once it stands.
prev=""
for i in $(seq 1 30); do
    q_screenshot "$Q_TMP/g.png"
    line=$(q_crop_sum "$Q_TMP/g.png" $info)
    [ "$line" = "$prev" ] && break
    prev=$line; sleep 1
done
# Soft ground breaks within a short hold; stone, by hand, takes 7.5 s. Once
# the button is up the crack is gone: the view is as before unless the
# block broke.
q_mousedown 1; sleep 1.3; q_mouseup 1; sleep 0.5
q_screenshot "$Q_TMP/h.png"
if [ "$(q_crop_sum "$Q_TMP/g.png" $centre)" = "$(q_crop_sum "$Q_TMP/h.png" $centre)" ]; then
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
