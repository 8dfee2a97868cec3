#!/usr/bin/env bash
# The creative palette, driven as a player would: in a creative game with
# nothing carried, the inventory shows the palette; TNT (page 1) and Flint
# and Steel (page 2) are taken from it into the quick slots; the TNT is
# placed with a quick click and lit, and the blast leaves a crater (seen in
# the saved region files).
source "$(dirname "$0")/lib.sh"

q_init
q_make_run_dir
q_settings_creative
SHOTS="${QUARRION_BUILD_DIR:-$Q_TMP}/e2e-shots/palette_tnt"
rm -rf "$SHOTS"; mkdir -p "$SHOTS"
shot() { q_screenshot "$SHOTS/$1.png"; }
blocks() { q_blocks "$Q_RUN/game0/region" "$@"; }
gd="$Q_RUN/game0/gamedata"

# The palette on the 1024 x 768 screen: six columns (three at each side)
# of 48-pixel slots from the top; entry k of a page is in screen row k / 6.
palette_x() { local c=$(($1 % 6)); if [ $c -lt 3 ]; then echo $((8 + 48 * c + 24)); else echo $((1016 - 48 * (6 - c) + 24)); fi; }
palette_y() { echo $((8 + 48 * ($1 / 6) + 24)); }
quick_x() { echo $((272 + 48 * $1 + 24)); }
QUICK_Y=736; NEXT_X=128; NEXT_Y=744
click_at() { q_mousemove "$1" "$2"; sleep 0.15; xdotool mousedown 1; sleep 0.05; xdotool mouseup 1; sleep 0.3; }

q_fixed_world_slot0 777 52.5
q_start_slot0
q_wait_play
q_reset_pitch
q_wait_landed || q_fail "the player set over the spawn never came to rest"
read -r ex ey ez <<<"$Q_EYE"
X=16384; Z=16384
G=$(perl -e 'my $g = $ARGV[0] - 2.5; print $g == int($g) ? $g : "none"' "$ey")
[ "$G" != none ] || q_fail "the player is not standing on the ground (eye at $ey)"
q_expect_eq "$(q_get_i32 "$gd" 18160) $(q_get_i32 "$gd" 18164)" "0 0" "the first two quick slots at the start"

# The inventory with the palette: TNT is entry 17 of page 1, Flint and
# Steel entry 22 of page 2 (entry 92 of the catalogue's 101).
q_key e
q_wait_for_pixel "$Q_TMP/open.png" "8 30" 224,224,224 20
sleep 0.3
shot palette-page1
click_at "$(palette_x 17)" "$(palette_y 17)"
click_at "$(quick_x 0)" $QUICK_Y
page1=$(q_crop_sum "$SHOTS/palette-page1.png" 48x48+8+8)
click_at $NEXT_X $NEXT_Y
for i in $(seq 1 40); do
    q_screenshot "$Q_TMP/page2.png"
    [ "$(q_crop_sum "$Q_TMP/page2.png" 48x48+8+8)" != "$page1" ] && break
    sleep 0.25
done
[ "$(q_crop_sum "$Q_TMP/page2.png" 48x48+8+8)" != "$page1" ] || q_fail "the palette did not turn to page 2 in 10 s"
q_mousemove 600 600; sleep 0.3
shot palette-page2
click_at "$(palette_x 22)" "$(palette_y 22)"
click_at "$(quick_x 1)" $QUICK_Y
q_mousemove 600 600; sleep 0.3
shot inventory-filled
# Escape saves only from play: with the inventory still up it does nothing.
q_key e
q_wait_crosshair "$Q_TMP/closed.png"
q_save_and_resume
q_expect_eq "$(q_get_i32 "$gd" 18160) $(q_get_i32 "$gd" 18164)" "$((38 | 63 << 16)) 1080" \
    "quick slots 0 and 1 (64 TNT, Flint and Steel) as saved"

# TNT on the ground one cell ahead (-z), placed with a single quick click.
q_key 1
q_aim $X.5 $((G + 1)) $((Z - 1)).5
q_click 3; sleep 0.5
q_save_and_resume
q_expect_eq "$(blocks $X $X $((G + 1)) $((G + 1)) $((Z - 1)) $((Z - 1)))" "$X $((G + 1)) $((Z - 1)) 38" \
    "the TNT placed by a quick click, as saved"

# Lit, then watched from a few steps back while the fuse burns.
q_key 2
q_aim $X.5 $((G + 2)) $((Z - 1)).5; q_click 3; sleep 0.3
q_keydown s; sleep 1.2; q_keyup s
q_save_and_resume
q_aim $X.5 $((G + 1)) $((Z - 1)).5
shot lit
for i in $(seq 1 40); do
    sleep 0.5
    shot after
    # The TNT's cell sits on the crosshair; once it has gone the centre
    # shows the crater's far side or floor.
    [ "$(convert "$SHOTS/lit.png" "$SHOTS/after.png" -crop 60x60+482+354 +repage -compose difference -composite -format '%[fx:mean>0.05]' info:)" = 1 ] && break
done
sleep 1
shot crater
q_save_and_resume
after=$(blocks $((X - 1)) $((X + 1)) $G $((G + 1)) $((Z - 2)) $Z | awk '$4 != 0')
q_expect_eq "$after" "" "the cells round the TNT (the ground's included) after the blast"
q_expect_eq "$(q_get_i32 "$gd" 18160)" "$((38 | 63 << 16))" "the TNT stack in creative after placing"

q_key Escape; sleep 1
q_close_window "$wid"
q_wait_exit
q_log "ok"
