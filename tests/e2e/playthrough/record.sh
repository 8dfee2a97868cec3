#!/usr/bin/env bash
# Records the whole-game play-through anew: plays the game through the real
# binary under Xvfb as a player would (the launcher, the menus, a stretch of
# survival play reaching each thing the game does, the Exit button; then a
# second start that loads the game and leaves again) and writes the
# recordings and the names of their moments into tests/data/playthrough/,
# where tests/e2e/playthrough_test.sh replays and checks them.
#
#   tests/e2e/playthrough/record.sh [BUILD_DIR]     (default build)
#
# Run it by hand when the game's behaviour changed on purpose and the old
# recordings no longer replay; it is no test. Each step is checked as it is
# played (a recording that missed one is worth nothing): when it stops on
# one, run it again. Q_KEEP=1 keeps its temp dir; Q_USE_DISPLAY=1 plays on
# $DISPLAY to watch it; PLAYTHROUGH_OUT=DIR writes there instead;
# PLAYTHROUGH_UNTIL=fell plays only the first part (to the fall).
set -euo pipefail
SRC=$(cd "$(dirname "$0")/../../.." && pwd)
BUILD=$(cd "${1:-$SRC/build}" && pwd)
export QUARRION_RUN_DIR="$BUILD/run" QUARRION_BUILD_DIR="$BUILD"
OUT="${PLAYTHROUGH_OUT:-$SRC/tests/data/playthrough}"
source "$SRC/tests/e2e/lib.sh"

q_init
q_make_run_dir
# Survival (mode byte 5 = 2), sensitivity 0.05 degrees per pixel.
hex="7773616471""02""000000""000000""00000001""00000001""3d4ccccd""00000000""00000000""00000000""00000000"
printf "$(sed 's/../\\x&/g' <<<"$hex")" >"$Q_RUN/Data/settings"
gd="$Q_RUN/game0/gamedata"
SHOTS="$Q_TMP/shots"; mkdir -p "$SHOTS"
shot() { q_screenshot "$SHOTS/$1.png"; }

# Screen positions (1024 x 768; panels count y from the bottom).
inv() { echo "$((296 + 48 * ($1 / 3))) $((638 - 48 * ($1 % 3)))"; }    # inventory slot k
quick() { echo "$((296 + 48 * $1)) 736"; }                            # quick slot k
recipe() { echo "$((200 + 48 * ($1 / 6))) $((444 - 48 * ($1 % 6)))"; } # recipe slot k
CRAFTING_BUTTON="545 352"; CRAFT="600 452"; CHEST0="296 444"
FURNACE_IN="466 332"; FURNACE_OUT="576 332"; FURNACE_FUEL="466 424"
press() { xdotool mousemove $1 $2; sleep 0.15; xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 0.4; }
# Closing a panel grabs the mouse again and the game drops the first nine
# motion events: small ones that cancel out go first.
absorb() {
    local i args=()
    for i in 1 2 3 4 5; do args+=(mousemove_relative -- 0 1 sleep 0.01 mousemove_relative -- 0 -1 sleep 0.01); done
    xdotool "${args[@]}"
}
close_panels() { q_key e; q_wait_crosshair "$Q_TMP/play.png"; absorb; }
open_panel() { q_wait_shot "a panel (no crosshair)" 20 "$Q_TMP/open.png" 'v != "255,255,255"' q_pixel 505 368; sleep 0.3; }
inventory() { q_key e; open_panel; }
# The stack word of quick slot K and of inventory slot K as last saved.
quick_word() { q_get_i32 "$gd" $((18160 + 4 * $1)); }
inv_word() { q_get_i32 "$gd" $((18040 + 4 * $1)); }
item_of() { echo $(($1 & 65535)); }
# The block at cell X Y Z as last saved.
block_at() { q_region_block "$Q_RUN/game0/region.$(($1 / 512)).$(($3 / 512))" "$1" "$2" "$3"; }
# A check of the play while recording: a recording that missed a step is
# worth nothing, so it stops at once.
expect() { [ "$1" = "$2" ] || q_fail "while recording: $3: expected '$2', got '$1'"; }
# The cell under the player (X, Z and the row stood on plus one) from the
# last save.
here() {
    q_save_and_resume
    read -r ex ey ez <<<"$Q_EYE"
    PX=${ex%.*}; PZ=${ez%.*}; PG=$(perl -e 'print int($ARGV[0] - 1.5 + 0.01)' "$ey")
}
# A named moment: F2 is recorded; the test's playback names it and writes
# its state line (with the blocks at the cells given) and picture.
MOMENTS=()
moment() { q_key F2; sleep 0.3; MOMENTS+=("$*"); shot "$(printf %02d ${#MOMENTS[@]})-$1"; }

# --- Create a world: a New Game from the launcher, left at once ---
q_new_world_slot0
cp "$Q_RUN/game0/replay" "$Q_TMP/newgame.replay"
# Made the known world: seed 777 (a grass plain at the spawn, ground row
# 50), no structures, none of the first world's chunks, the player standing
# at the spawn; hungry (food 10); in the inventory what the play uses.
q_put_u32 "$gd" 4 777
dd if=/dev/zero of="$Q_RUN/game0/structures1" bs="$(stat -c %s "$Q_RUN/game0/structures1")" count=1 conv=notrunc status=none
rm -f "$Q_RUN"/game0/region.* "$Q_RUN"/game0/nregion.*
q_put_f32 "$gd" 18016 16384.5; q_put_f32 "$gd" 18020 52.5; q_put_f32 "$gd" 18024 16384.5
q_put_f32 "$gd" 18028 16384.5; q_put_f32 "$gd" 18032 52.5; q_put_f32 "$gd" 18036 16384.5   # the spawn (t)
q_put_u32 "$gd" 8 1000                  # the time of day: morning
q_put_u32 "$gd" 18220 10                # food
word() { echo $(($1 | ($2 - 1) << 16)); }
i=0
for stack in "17 5" "4 8" "1047 2" "1045 2" "1 32" "38 2" "1080 1" "1051 1" "1081 1" "49 14" "110 4" "120 4" \
             "125 1" "135 1" "1028 1"; do
    q_put_u32 "$gd" $((18040 + 4 * i)) "$(word $stack)"; i=$((i + 1))
done
for k in 0 1 2 3 4 5 6 7 8 9; do q_put_u32 "$gd" $((18160 + 4 * k)) 0; done
# Worn: diamond boots, leggings, chestplate and helmet. The mobs of the
# night come at random, and on a loaded machine the play between two
# looks can run long: armoured, their hits cost a point each.
k=0; for piece in 1078 1077 1076 1075; do q_put_u32 "$gd" $((18200 + 4 * k)) "$piece"; k=$((k + 1)); done
X=16384; Z=16384; G=51
Q_EYE="$X.5 52.5 $Z.5"

# --- The play ---
q_start_slot0
q_wait_play
q_reset_pitch
here
expect "$PX $PG $PZ" "$X $G $Z" "standing at the spawn"
moment loaded

# Crafting in the inventory: planks from all the wood, a table, sticks.
inventory
press $CRAFTING_BUTTON
q_wait_for_pixel "$Q_TMP/crafting.png" "800 367" "160,160,160"   # the crafting panel's background
for i in 1 2 3 4 5; do press $(recipe 0); press $CRAFT; done
press $(recipe 1); press $CRAFT
press $(recipe 2); press $CRAFT
moment crafted
close_panels
here
expect "$(item_of "$(quick_word 0)") $(item_of "$(quick_word 1)") $(item_of "$(quick_word 2)")" "5 58 1034" \
    "planks, a table and sticks in quick slots 0 to 2"

# The table set down two cells west and opened: a pickaxe, a furnace and a
# chest made at it.
q_key 2
q_aim $((X - 2)).5 $G $Z.5; q_use
q_aim $((X - 2)).5 $G.5 $Z.5; q_use
open_panel
press $(recipe 3); press $CRAFT
press $(recipe 17); press $CRAFT
press $(recipe 18); press $CRAFT
moment table-crafted $((X - 2)),$G,$Z
close_panels
here
expect "$(block_at $((X - 2)) $G $Z)" 58 "the crafting table on the ground"
expect "$(item_of "$(quick_word 1)") $(item_of "$(quick_word 3)") $(item_of "$(quick_word 4)")" "1030 61 69" \
    "a pickaxe in quick slot 1 (where the table was), a furnace and a chest in 3 and 4"

# Quick slots 5 to 9 from the inventory: Stone, TNT, Flint and Steel, a
# Water Bucket, a Bucket of Lava.
inventory
for k in 4 5 6 7 8; do press $(inv $k); press $(quick $((k + 1))); done
close_panels

# Break times: a Stone set down two cells south, mined a while by hand
# (with the Stone held) and still there; mined as long with the pickaxe:
# gone, and its cobblestone picked up.
q_key 6
q_aim $X.5 $G $((Z + 2)).5; q_use
q_aim $X.5 $G.5 $((Z + 2))
q_mousedown 1; sleep 1.5; q_mouseup 1; sleep 0.3
moment hand-mined $X,$G,$((Z + 2))
q_key 2
q_mousedown 1; sleep 1.5; q_mouseup 1; sleep 1
moment pickaxe-mined $X,$G,$((Z + 2))
here
expect "$(block_at $X $G $((Z + 2)))" 0 "the stone mined with the pickaxe"

# A pit dug by hand in the ground just south (grass: quick by hand); water
# poured into it and taken up again with the bucket it left; then lava.
q_key 6
q_aim $X.5 $G $((Z + 1)).5
q_mousedown 1; sleep 1.5; q_mouseup 1; sleep 0.5
moment dug $X,$((G - 1)),$((Z + 1))
q_key 9
q_aim $X.5 $((G - 1)) $((Z + 1)).5; q_use
moment water-poured $X,$((G - 1)),$((Z + 1))
q_aim $X.5 $((G - 2)).9 $((Z + 1)).5; q_use
moment water-taken $X,$((G - 1)),$((Z + 1))
q_key 0
q_aim $X.5 $((G - 1)) $((Z + 1)).5; q_use
moment lava-poured $X,$((G - 1)),$((Z + 1))
q_aim $X.5 $((G - 2)).9 $((Z + 1)).5; q_use
moment lava-taken $X,$((G - 1)),$((Z + 1))
here
expect "$(item_of "$(quick_word 8)") $(item_of "$(quick_word 9)")" "1051 1081" "the buckets filled again"
expect "$(block_at $X $((G - 1)) $((Z + 1)))" 0 "the pit emptied again"

# The chest two cells east, opened, given the sticks.
q_key 5
q_aim $((X + 2)).5 $G $Z.5; q_use
q_aim $((X + 2)).5 $G.5 $Z.5; q_use
q_wait_for_pixel "$Q_TMP/chest.png" "$CHEST0" "160,160,160"   # the chest panel, empty
press $(quick 2); press $CHEST0
moment chest-stored $((X + 2)),$G,$Z
close_panels

# The furnace two cells north: the raw beef in, the coal under it, the
# steak taken out into quick slot 2.
q_key 4
q_aim $X.5 $G $((Z - 2)).5; q_use
q_aim $X.5 $G.5 $((Z - 2)).5; q_use
q_wait_for_pixel "$Q_TMP/furnace.png" "$FURNACE_OUT" "160,160,160"   # the furnace panel, empty
press $(inv 2); press $FURNACE_IN
press $(inv 3); press $FURNACE_FUEL
q_wait_crop_change "a steak in the furnace's output" 60 "$Q_TMP/smelted.png" "40x40+556+312" "$Q_TMP/furnace.png"
press $FURNACE_OUT; press $(quick 2)
moment smelted $X,$G,$((Z - 2))
close_panels

# The steak eaten, looking at the sky.
q_key 3
q_aim $X.5 $((G + 20)) $((Z + 10)).5
q_use
moment ate
here
expect "$(q_get_i32 "$gd" 18220)" 18 "the food after the steak"

# Walking, sprinting (forward twice), jumping, sneaking, to the north.
q_aim $X.5 $((G + 1)).5 $((Z - 20)).5
q_keydown w; sleep 1; q_keyup w
q_key w; q_keydown w; sleep 1.5; q_keyup w
for i in 1 2 3; do q_keydown w; q_key space; sleep 0.6; q_keyup w; done
q_keydown Shift_L; q_keydown w; sleep 1; q_keyup w; q_keyup Shift_L
moment walked
here

# TNT three cells ahead, lit, and run from; the crater.
q_key 7
q_aim $PX.5 $PG $((PZ - 3)).5; q_use
TX=$PX; TZ=$((PZ - 3)); TG=$PG
q_key 8
for i in 1 2 3; do
    q_aim $TX.5 $TG.5 $((TZ + 1)); q_use
    q_save_and_resume
    [ "$(block_at $TX $TG $TZ)" = 39 ] && break
done
expect "$(block_at $TX $TG $TZ)" 39 "the TNT lit"
moment tnt-lit $TX,$TG,$TZ
q_keydown s; sleep 2.5; q_keyup s
sleep 4
moment tnt-blast $TX,$TG,$TZ $TX,$((TG - 1)),$TZ
here

# A stone thrown ahead and walked over: picked up again.
q_key 6
q_aim $PX.5 $((PG + 1)).5 $((PZ + 20)).5
q_key q; sleep 0.5
moment thrown
q_keydown w; sleep 1.5; q_keyup w; sleep 0.5
moment picked-up

# Flying (f; x rises) along and landing; then up some ten blocks and falling:
# the fall costs health.
q_key f
q_keydown w; sleep 0.8; q_keyup w
q_key f
sleep 3
moment flown
here
G0=$PG
rise_to() {  # flies up until the eye is $1 or more above the row stood on, in taps of $2 s
    local i y
    for i in $(seq 1 40); do
        y=$(awk '{ print int($2) }' <<<"$Q_EYE")
        [ "$y" -ge $((G0 + $1)) ] && return 0
        q_keydown x; sleep "$2"; q_keyup x
        q_save_and_resume
    done
    q_fail "while recording: the flight did not rise $1 above row $G0 (eye at $Q_EYE)"
}
q_key f
rise_to 10 0.03
q_key f
sleep 4
moment fell
here
expect "$(( $(q_get_i32 "$gd" 18216) < 20 ))" 1 "health lost by the fall"

# The rest of the play (PLAYTHROUGH_UNTIL=fell stops before it;
# PLAYTHROUGH_SKIP="build swim portal fight" leaves those parts out, for
# trying the recorder: the suite wants them all).
want() { ! grep -qw -- "$1" <<<"${PLAYTHROUGH_SKIP:-}"; }
later_stages() {
# Ladders, torches, a door, a bed, a sword into the quick slots (what
# they take the place of going back into the inventory).
swap() { press $(inv $1); press $(quick $2); press $(inv $1); }
inventory
press $(inv 10); press $(quick 3)
press $(inv 11); press $(quick 4)
swap 12 0; swap 13 2; swap 14 6
close_panels
here
expect "$(item_of "$(quick_word 0)") $(item_of "$(quick_word 2)") $(item_of "$(quick_word 3)") $(item_of "$(quick_word 4)") $(item_of "$(quick_word 6)")" \
    "125 135 110 120 1028" "door, bed, ladders, torches and sword in the quick slots"

to_spawn_then() {  # teleports to the spawn and walks $3 s towards (X + $1, Z + $2)
    q_key t; sleep 1
    q_reset_pitch
    q_save_and_resume
    q_aim $((X + $1)).5 $((G + 1)).5 $((Z + $2)).5
    if [ "$3" != 0 ]; then q_keydown w; sleep "$3"; q_keyup w; sleep 0.5; fi
    here
}
if want build; then
# Back at the spawn (t): a stone set down north-east, a torch on its
# south side; a pillar of two stones just north, ladders up its south side
# (into the spawn's own cell); a door on the ground south-west (turned by
# the side the player stands on: east), opened; up the ladders. (A torch
# cannot go on the crafting table, the chest or the furnace: a right click
# there opens them.)
to_spawn_then 0 -10 0
expect "$PX $PG $PZ" "$X $G $Z" "back at the spawn"
q_key 6
q_aim $((X + 1)).5 $G $((Z - 1)).5; q_use
for y in $G $((G + 1)); do q_aim $X.5 $y $((Z - 1)).5; q_use; done
q_key 5
q_aim $((X + 1)).5 $G.5 $Z; q_use
q_key 4
for y in $G $((G + 1)); do q_aim $X.5 $y.5 $Z; q_use; done
q_key 1
q_aim $((X - 1)).4 $G $((Z + 1)).3; q_use
q_aim $X.5 $G $((Z - 1)).5
moment built $((X + 1)),$G,$((Z - 1)) $X,$G,$((Z - 1)) $X,$((G + 1)),$((Z - 1)) $((X + 1)),$G,$Z $X,$G,$Z $X,$((G + 1)),$Z $((X - 1)),$G,$((Z + 1)) $((X - 1)),$((G + 1)),$((Z + 1))
here
expect "$(block_at $((X + 1)) $G $((Z - 1))) $(block_at $X $G $((Z - 1))) $(block_at $X $((G + 1)) $((Z - 1))) $(block_at $((X + 1)) $G $Z) $(block_at $X $G $Z) $(block_at $X $((G + 1)) $Z) $(block_at $((X - 1)) $G $((Z + 1))) $(block_at $((X - 1)) $((G + 1)) $((Z + 1)))" \
    "1 1 1 121 110 110 127 134" "the stones, the torch on a side, the ladders and the door"
q_aim $((X - 1)).9 $G.5 $((Z + 1)).5; q_use
moment door-opened $((X - 1)),$G,$((Z + 1)) $((X - 1)),$((G + 1)),$((Z + 1))
here
expect "$(block_at $((X - 1)) $G $((Z + 1))) $(block_at $((X - 1)) $((G + 1)) $((Z + 1)))" "131 133" "the door open"
# Up the ladders with the jump key (the player stands in their cell),
# facing the pillar; the moment before the top.
q_aim $X.5 $((G + 1)).5 $((Z - 5)).5
q_keydown space; sleep 1.6
moment climbed $X,$G,$Z $X,$((G + 1)),$Z
here
q_keyup space; sleep 2
expect "$PX $PZ $(perl -e 'print $ARGV[0] > $ARGV[1] + 2.3 ? 1 : 0' "$(awk '{ print $2 }' <<<"$Q_EYE")" "$G")" "$X $Z 1" \
    "up the ladders (eye at $Q_EYE)"

fi
if want swim; then
# Swimming: the pit of the buckets south of the spawn dug a cell longer
# and a cell deeper, filled from its far side (the water falls into the
# pool's foot as deep water and runs into its other cell); walked into
# (sneaking stops at its edge), sunk to the bottom, swum up with the jump
# key.
to_spawn_then 0 10 0
q_key 2
for cell in "$((G - 1)) $((Z + 2))" "$((G - 2)) $((Z + 2))" "$((G - 2)) $((Z + 1))"; do
    set -- $cell
    q_aim $X.5 $(($1 + 1)) $2.5
    q_mousedown 1; sleep 1.5; q_mouseup 1; sleep 0.3
done
here
expect "$(block_at $X $((G - 1)) $((Z + 1)))$(block_at $X $((G - 1)) $((Z + 2)))$(block_at $X $((G - 2)) $((Z + 1)))$(block_at $X $((G - 2)) $((Z + 2)))" \
    "0000" "the pool dug"
q_key 9
q_aim $X.5 $((G - 1)).5 $((Z + 3)); q_use
pool() { q_save_and_resume; echo "$(block_at $X $((G - 1)) $((Z + 2))) $(block_at $X $((G - 2)) $((Z + 2))) $(block_at $X $((G - 2)) $((Z + 1)))"; }
q_wait_until "the pool filled" 30 'v == "164 165 165"' pool
here
q_aim $X.5 $((G - 1)) $((Z + 8)).5
q_keydown w; sleep 0.7; q_keyup w; sleep 2
here
expect "$PX $(( PZ == Z + 1 || PZ == Z + 2 )) $(perl -e 'print $ARGV[0] < $ARGV[1] ? 1 : 0' "$(awk '{ print $2 }' <<<"$Q_EYE")" "$G")" "$X 1 1" \
    "sunk in the pool (eye at $Q_EYE)"
moment swimming $X,$((G - 1)),$((Z + 1)) $X,$((G - 1)),$((Z + 2)) $X,$((G - 2)),$((Z + 1)) $X,$((G - 2)),$((Z + 2))
q_keydown space; sleep 0.7
moment swum-up
here
q_keyup space
expect "$(perl -e 'print $ARGV[0] > $ARGV[1] + 0.3 ? 1 : 0' "$(awk '{ print $2 }' <<<"$Q_EYE")" "$G")" 1 "swum up (eye at $Q_EYE)"

fi
if want portal; then
# North-west of the spawn on the plain: an obsidian frame (a floor of four, pillars
# of four, two on top) two cells north, placed from the ground and from a
# flight; lit with flint and steel; through it to the nether and back.
to_spawn_then -10 -10 1.5
inventory
swap 9 3
close_panels
here
expect "$(item_of "$(quick_word 3)")" 49 "the obsidian in quick slot 3"
X2=$PX; Z2=$PZ; G2=$PG
frame() {  # the frame's 4 x 5 cells (x, y) in the plane z = Z2 - 2, from the saved files
    q_blocks "$Q_RUN/game0/region" $((X2 - 1)) $((X2 + 2)) $G2 $((G2 + 4)) $((Z2 - 2)) $((Z2 - 2))
}
q_key 4
for x in $((X2 + 2)) $((X2 + 1)) $X2 $((X2 - 1)); do q_aim $x.5 $G2 $((Z2 - 2)).5; q_use; done
q_key f
for i in $(seq 1 20); do
    read -r ex ey ez <<<"$Q_EYE"
    if perl -e 'exit !($ARGV[0] < $ARGV[1] + 5)' "$ey" "$G2"; then q_keydown x; sleep 0.03; q_keyup x
    elif perl -e 'exit !($ARGV[0] > $ARGV[1] + 5.8)' "$ey" "$G2"; then q_keydown z; sleep 0.03; q_keyup z
    else break; fi
    q_save_and_resume
done
for x in $((X2 - 1)) $((X2 + 2)); do
    for y in 1 2 3 4; do q_aim $x.5 $((G2 + y)) $((Z2 - 2)).5; q_use; done
done
q_aim $X2 $((G2 + 4)).5 $((Z2 - 2)).5; q_use
q_aim $((X2 + 2)) $((G2 + 4)).5 $((Z2 - 2)).5; q_use
q_save_and_resume
built=$(frame | awk '{ printf "%s", ($4 == 49 ? "O" : ($4 == 0 ? "." : "?")) } END { print "" }')
expect "$built" "OOOOOO...OO...OOOOOO" "the frame (columns of five from -x)"
q_key 8
for i in $(seq 1 6); do
    q_aim $X2.5 $((G2 + 1)) $((Z2 - 2)).5; q_use
    q_aim $((X2 + 1)) $((G2 + 2)) $((Z2 - 2)).5
    q_save_and_resume
    [ "$(frame | awk '$4 == 36' | wc -l)" -gt 0 ] && break
    sleep 2
done
[ "$(frame | awk '$4 == 36' | wc -l)" -gt 0 ] || q_fail "while recording: the frame did not light"
moment portal-lit $X2,$((G2 + 1)),$((Z2 - 2)) $((X2 + 1)),$((G2 + 2)),$((Z2 - 2))
q_key f; sleep 1.5
q_reset_pitch
q_look 0 -1200; Q_PITCH_PX=600
saved_since_mark() { find "$Q_RUN/game0" -name "$1" -newer "$Q_TMP/mark" | wc -l; }
walk_until_trip() {
    local pattern="$1" rc=0
    touch "$Q_TMP/mark"; sleep 0.05
    q_keydown w; q_keydown space
    Q_POLL=0.05 q_poll_until 6 'v > 0' saved_since_mark "$pattern" || rc=1
    q_keyup w; q_keyup space
    return $rc
}
walk_until_trip "region.*" || q_fail "while recording: stepping into the portal made no trip"
sleep 1
q_reset_pitch
q_wait_redness "netherrack (red) under the player in the nether" 30 "$Q_TMP/nether.png" 1024x200+0+284 'v > 0.03'
moment nether
q_save_and_resume
expect "$(q_get_i32 "$gd" 18264)" 1 "the dimension in the nether"
q_aim $((X2 + 2)) 32 $((Z2 - 1)).5
walk_until_trip "nregion.*" || q_fail "while recording: walking into the nether's portal made no trip"
sleep 1
q_reset_pitch
Q_LOOK_PAUSE=0.003 q_look 0 -3600
q_wait_blueness "the overworld's sky after the way back" 30 "$Q_TMP/sky.png" 1024x200+0+0 'v > 0.25'
Q_LOOK_PAUSE=0.003 q_look 0 3600
moment back
here
expect "$(q_get_i32 "$gd" 18264)" 0 "the dimension after the way back"
# Off the frame's way, a few steps south.
q_aim $PX.5 $((PG + 1)).5 $((PZ + 20)).5
q_keydown w; sleep 1; q_keyup w; sleep 0.5
here

fi
# As many hours (each h one) as take the day time last saved into [$1, $2].
hours_to() {
    local day i hours=0
    q_save_and_resume
    day=$(q_get_i32 "$gd" 8)
    while [ "$day" -lt "$1" ] || [ "$day" -gt "$2" ]; do
        day=$((day + 1000)); [ "$day" -gt 24000 ] && day=0; hours=$((hours + 1))
    done
    for i in $(seq 1 "$hours"); do q_key h; sleep 0.1; done
}
if want fight; then
# A fight by day, starting south-west of the spawn: the sword taken to the
# nearest sheep or cow in sight (a chicken would die of the blow, and the
# moment should show the mob hurt) and swung at it until a swing hits
# (and no further: the mob flees). Mobs are many on the plain by day,
# but they stand or wander where they spawned, anywhere within 96 blocks:
# the recorder looks for one as a player would, on the screen, and goes
# to it. The sword wears only on a hit: its wear bar shows in the quick
# slot at once, and its uses are saved with the quick slots.
hours_to 2000 9000
to_spawn_then -10 10 1.2
sw=6
q_key 7
WEAR_BAR=44x2+$((274 + 48 * sw))+756   # the bar: rows 2 and 3 of the slot, its columns 2 to 45
level_view() { q_reset_pitch; Q_LOOK_PAUSE=0.003 q_look 0 -1800; Q_PITCH_PX=0; }
walk_on() { q_keydown w; q_keydown space; sleep "$1"; q_keyup space; q_keyup w; sleep 0.2; }
hit=""
level_view
q_screenshot "$Q_TMP/sword.png"
unseen=0
for i in $(seq 1 200); do
    q_screenshot "$Q_TMP/look.png"
    # From a little above the horizon (the mob may stand higher).
    horizon=$(perl -e 'printf "%d", 384 - 927 * sin($ARGV[0] / 1145.9) / cos($ARGV[0] / 1145.9) - 100' -- "$Q_PITCH_PX")
    read -r mx my size <<<"$(perl "$SRC/tests/e2e/playthrough/mob_in_view.pl" "$Q_TMP/look.png" "$horizon")"
    if [ -z "${mx:-}" ]; then
        # None in sight: 50 degrees on, on the level; after a whole turn,
        # on a few blocks (each time another way: a wall or a cliff may
        # stand in one).
        unseen=$((unseen + 1))
        [ $((unseen % 8)) = 0 ] && walk_on 2
        level_view
        Q_LOOK_PAUSE=0.001 q_look 1000 0; Q_YAW_PX=$((Q_YAW_PX + 1000))
        continue
    fi
    # The view turned onto the patch's middle (927 pixels from the
    # middle of the screen to the plane at a unit's distance: a field of
    # view of 45 degrees on 768 rows). The mob's white is some 0.7 above
    # its feet, the eye 1.62 above the player's: the angle below the level
    # tells how far off it is. Out of reach, a walk nearer; in reach, a
    # swing, and when that hit nothing, a step nearer.
    read -r dyaw dpitch <<<"$(perl -e 'printf "%d %d\n", 20 * 57.29578 * atan2($ARGV[0] - 512, 927), 20 * 57.29578 * atan2($ARGV[1] - 384, 927)' -- "$mx" "$my")"
    [ $((Q_PITCH_PX + dpitch)) -gt 1200 ] && dpitch=$((1200 - Q_PITCH_PX))
    [ $((Q_PITCH_PX + dpitch)) -lt -600 ] && dpitch=$((-600 - Q_PITCH_PX))
    Q_LOOK_PAUSE=0.001 q_look "$dyaw" "$dpitch"; Q_YAW_PX=$((Q_YAW_PX + dyaw)); Q_PITCH_PX=$((Q_PITCH_PX + dpitch))
    off=$(perl -e 'my $a = $ARGV[0] / 20 / 57.29578; print $a > 0.01 ? 0.92 * cos($a) / sin($a) : 99' -- "$Q_PITCH_PX")
    if perl -e 'exit !($ARGV[0] > 3.3)' -- "$off"; then
        walk_on "$(perl -e 'my $t = ($ARGV[0] - 2.5) / 4.3; printf "%.2f", $t > 2.5 ? 2.5 : $t' -- "$off")"
        continue
    fi
    q_mousedown 1; sleep 0.3; q_mouseup 1; sleep 0.3
    q_screenshot "$Q_TMP/swing.png"
    if [ "$(q_crop_sum "$Q_TMP/swing.png" $WEAR_BAR)" != "$(q_crop_sum "$Q_TMP/sword.png" $WEAR_BAR)" ]; then
        hit=$i; break
    fi
    walk_on 0.15
done
[ -n "$hit" ] || q_fail "while recording: no swing of the sword hit a mob in $i looks (the last at $Q_TMP/look.png)"
# The moment at once, the view raised to the level: the mob hit flees
# away from the player, ahead.
Q_LOOK_PAUSE=0.001 q_look 0 $((-Q_PITCH_PX)); Q_PITCH_PX=0
moment mob-hit
here
expect "$(( $(quick_word "$sw") >> 16 ))" 1 "the sword worn once by the hit"
q_log "the sword hit a mob at look $hit"
fi
# Night (each h an hour), a bed set down on the plain south-east of the
# spawn; slept in: morning, and the bed is where the player comes back to
# life. As many hours as take the day time into the night: the play
# before may have run long enough (the portal, a loaded machine) that a
# fixed twelve would pass the night by, leaving no sleep.
hours_to 13000 20000
to_spawn_then 10 10 1.2
q_key 3
q_aim $PX.5 $PG $((PZ + 2)).5; q_use
BEDX=$PX; BEDZ=$((PZ + 2)); BEDG=$PG
moment night $BEDX,$BEDG,$BEDZ $BEDX,$BEDG,$((BEDZ - 1))
here
expect "$(block_at $BEDX $BEDG $BEDZ)" 135 "the bed on the plain"
day=$(q_get_i32 "$gd" 8)
expect "$(( day >= 13000 && day <= 23000 ))" 1 "night before the bed (day time $day)"
q_aim $PX.5 $PG.3 $((PZ + 2)).5; q_use
moment slept
here
expect "$(( $(q_get_i32 "$gd" 8) < 1000 ))" 1 "morning after the bed (day time $(q_get_i32 "$gd" 8))"

# Up thirty blocks and falling: death, the things held dropped where it
# happened; Respawn at the bed, where they lie.
G0=$PG; DX=$PX; DZ=$PZ
q_key f
rise_to 28 0.1
q_key f
q_wait_until "the player's death saved" 30 'v <= 0' q_get_i32 "$gd" 18216
sleep 1
moment died
xdotool mousemove 512 368; sleep 0.2; xdotool mousedown 1; sleep 0.1; xdotool mouseup 1
q_wait_play
sleep 0.5; absorb
sleep 3
# The things dropped lie where the player died, beside the bed's head but
# out of reach of its foot where the player comes back: short steps
# towards them until they are held again.
holds() { local k; for k in $(seq 0 39); do [ "$(item_of "$(inv_word "$k")")" = "$1" ] && return 0; done; return 1; }
here
for i in $(seq 1 6); do
    holds 1 && break
    [ "$PZ" -ge $((BEDZ - 1)) ] || q_fail "while recording: walked past the bed's head (eye at $Q_EYE) and the things dropped not picked up"
    q_aim $DX.5 $((PG + 1)).5 $DZ.5
    q_keydown w; sleep 0.15; q_keyup w; sleep 0.5
    here
done
holds 1 || q_fail "while recording: the things dropped at the death not picked up again (eye at $Q_EYE)"
moment respawned
here
# A mob of the night still about may have hit the player since, but not
# more than the test allows.
expect "$(( $(q_get_i32 "$gd" 18216) >= 16 ))" 1 "health of 16 or more after the respawn"


}
[ "${PLAYTHROUGH_UNTIL:-}" = fell ] || later_stages
moment left
printf '%s\n' "${MOMENTS[@]}" >"$Q_TMP/play.moments"
played=${#MOMENTS[@]}
q_key Escape
q_wait_game_menu
q_click_menu_row 3
q_wait_exit 60
cp "$Q_RUN/game0/replay" "$Q_TMP/play.replay"
(cd "$Q_RUN/game0" && ls | grep -v '^replay' | xargs md5sum) >"$Q_TMP/play.sums"

# --- Start again and load: everything as it was ---
q_start_slot0
q_wait_play
sleep 1
moment reloaded
printf '%s\n' "${MOMENTS[@]:$played}" >"$Q_TMP/load.moments"
q_key Escape
q_wait_game_menu
q_click_menu_row 3
q_wait_exit 60
cp "$Q_RUN/game0/replay" "$Q_TMP/load.replay"
slot_sum() { (cd "$1" && ls | grep -v '^replay' | xargs md5sum); }
slot_sum "$Q_RUN/game0" >"$Q_TMP/load.sums"

# Into the source tree: the recordings (gzipped: a slot's files inside a
# start block pack some fifty to one), their moments, the slot files' sums
# each left, and (once) the README's picture.
mkdir -p "$OUT"
for f in newgame play load; do
    gzip -9 -n -c "$Q_TMP/$f.replay" >"$OUT/$f.replay.gz"
done
for f in play.moments play.sums load.moments load.sums; do
    cp "$Q_TMP/$f" "$OUT/$f"
done
if [ ! -f "$SRC/docs/screenshot.png" ] && [ -z "${PLAYTHROUGH_OUT:-}" ]; then
    mkdir -p "$SRC/docs"
    convert "$(ls "$SHOTS"/*-tnt-lit.png | head -n1)" -resize 50% -colors 192 -strip "PNG8:$SRC/docs/screenshot.png"
fi
q_log "recorded into $OUT ($(du -ch "$OUT"/*.replay.gz | tail -n1 | cut -f1) of gzipped replays); shots in $SHOTS"
