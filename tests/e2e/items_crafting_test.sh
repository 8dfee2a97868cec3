#!/usr/bin/env bash
# Items as a player meets them, through the real game: a saved game whose
# inventory holds a wood, planks, a chest, a furnace, raw beef and coal is
# loaded; the inventory's crafting panel makes planks and a crafting table;
# the table is placed and opened, and a pickaxe is crafted on it; the chest
# is placed, opened and given a stack; the furnace is placed, opened, fed
# beef and coal, and a steak appears in its output.
source "$(dirname "$0")/lib.sh"

# Turns in small steps at the game's pace (large ones pile up at the
# screen's edge on a slow frame and are lost).
look() { q_look "$1" "$2"; sleep 0.2; }
# A left press and release at (X, Y): slots act on the press, buttons on
# the release.
press() { xdotool mousemove "$1" "$2"; sleep 0.15; xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 0.4; }
# The right button held for a few frames (a press and release drained in
# one frame never reach the placing code).
use() { q_mousedown 3; sleep "$(q_paced 0.4)"; q_mouseup 3; sleep 0.3; }
shot() { q_screenshot "$SHOTS/$1.png"; }
# wait_changed REF NEW REGION WHAT [TIMEOUT]: screenshots NEW until REGION
# differs from screenshot REF's.
wait_changed() { q_wait_crop_change "$4" "${5:-20}" "$SHOTS/$2.png" "$3" "$SHOTS/$1.png"; }
# Panels closed with 'e': back in play once the crosshair shows.
close_panels() { q_key e; q_wait_crosshair "$SHOTS/play.png"; }

q_init
q_make_run_dir
SHOTS="${QUARRION_BUILD_DIR:-$Q_TMP}/e2e-shots/items_crafting"
rm -rf "$SHOTS"; mkdir -p "$SHOTS"
# Creative mode: falls cost nothing, whatever the terrain of the seed.
hex="7773616471""01""000000""000000""00000001""00000001""3d4ccccd""00000000""00000000""00000000""00000000"
printf "$(sed 's/../\\x&/g' <<<"$hex")" >"$Q_RUN/Data/settings"

# Screen positions (1024 x 768; panels count y from the bottom).
slot_box() { echo "40x40+$(($1 - 20))+$(($2 - 20))"; }
inv() { echo "$((296 + 48 * ($1 / 3))) $((638 - 48 * ($1 % 3)))"; }   # inventory slot k
quick() { echo "$((296 + 48 * $1)) 736"; }                           # quick slot k
recipe() { echo "$((200 + 48 * ($1 / 6))) $((444 - 48 * ($1 % 6)))"; } # recipe slot k
CRAFTING_BUTTON="545 352"
CRAFT="600 452"
CHEST0="296 444"
FURNACE_IN="466 332"; FURNACE_OUT="576 332"; FURNACE_FUEL="466 424"

# A known world in slot 0 (seed 777: the spawn is a grass plain with room
# for the table, the chest and the furnace on the ground around it).
q_fixed_world_slot0 777

# The inventory of the saved game: 1 Wood, 10 Planks, a Chest, a Furnace,
# 5 Raw Beef, 2 Coal (stack words: ID | (count - 1) << 16).
inv_at=18040
q_put_u32 "$Q_RUN/game0/gamedata" $((inv_at + 0)) 17
q_put_u32 "$Q_RUN/game0/gamedata" $((inv_at + 4)) $((5 | 9 << 16))
q_put_u32 "$Q_RUN/game0/gamedata" $((inv_at + 8)) 69
q_put_u32 "$Q_RUN/game0/gamedata" $((inv_at + 12)) 61
q_put_u32 "$Q_RUN/game0/gamedata" $((inv_at + 16)) $((1047 | 4 << 16))
q_put_u32 "$Q_RUN/game0/gamedata" $((inv_at + 20)) $((1045 | 1 << 16))

q_start_slot0
q_wait_play
q_wait_landed || q_fail "the player dropped over the spawn never came to rest"

# The inventory: the loaded stacks are shown.
q_key e
q_wait_for_pixel "$SHOTS/01-inventory.png" "$(inv 6)" "160,160,160"   # the empty slot 6
[ "$(q_pixel "$SHOTS/01-inventory.png" $(inv 0))" != "160,160,160" ] || q_fail "the wood is not shown"

# Crafting without a table: planks from the wood, then a crafting table.
press $CRAFTING_BUTTON
q_wait_for_pixel "$SHOTS/02-crafting.png" "800 367" "160,160,160"   # the crafting panel's background
press $(recipe 0); press $CRAFT
wait_changed 02-crafting 03-planks "$(slot_box $(inv 0))" "the wood to be used up (inventory slot 0)"
press $(recipe 1); press $CRAFT
wait_changed 03-planks 04-table "$(slot_box $(quick 0))" "a crafting table in quick slot 0"

# Chest and furnace into quick slots 3 and 4, then back to play.
press $(inv 2); press $(quick 3)
press $(inv 3); press $(quick 4)
wait_changed 04-table 05-quick "$(slot_box $(quick 3))" "the chest in quick slot 3"
close_panels

# Place the table on the ground ahead and open it.
look 0 2400
look 0 -600
shot 06-ground
use
wait_changed 06-ground 07-placed "96x96+464+336" "the placed table under the crosshair"
use
# Open: the panels hide the crosshair.
q_wait_shot "the table's panel (no crosshair)" 20 "$SHOTS/08-table-open.png" 'v != "255,255,255"' q_pixel 505 368
press $(recipe 2); press $CRAFT
press $(recipe 3); press $CRAFT
wait_changed 08-table-open 09-pickaxe "$(slot_box $(quick 2))" "a pickaxe crafted at the table (quick slot 2)"
close_panels

# The chest, a quarter turn to the right and a little further out (35
# degrees down, so that the cell it goes into is clear of the player
# wherever the player stands in its cell): placed, opened, given the planks.
look 1800 -500
q_key 4; sleep 0.5
shot 09-chest-ground
use
wait_changed 09-chest-ground 09-chest-placed "96x96+464+336" "the placed chest under the crosshair"
use
q_wait_for_pixel "$SHOTS/10-chest-open.png" "$CHEST0" "160,160,160"   # the chest panel, empty
press $(inv 1); press $CHEST0
wait_changed 10-chest-open 11-chest-stored "$(slot_box $CHEST0)" "the stack in the chest"
close_panels

# The furnace, another quarter turn: raw beef and coal in, a steak out.
look 1800 0
q_key 5; sleep 0.5
shot 11-furnace-ground
use
wait_changed 11-furnace-ground 11-furnace-placed "96x96+464+336" "the placed furnace under the crosshair"
use
q_wait_for_pixel "$SHOTS/12-furnace-open.png" "$FURNACE_OUT" "160,160,160"   # the furnace panel, empty
press $(inv 4); press $FURNACE_IN
press $(inv 5); press $FURNACE_FUEL
wait_changed 12-furnace-open 13-smelted "$(slot_box $FURNACE_OUT)" "a smelted item in the furnace's output" 60
close_panels

q_close_window "$wid"
q_wait_exit
q_log "ok"
