#!/usr/bin/env bash
# A trip to the nether and back, driven through the real game: a creative
# player holding Portal blocks places one on the ground ahead and steps into
# it, arrives on the nether platform (netherrack all round), places another
# on the platform and steps into that, and is back in the overworld under a
# blue sky. Each dimension's changes are in its own region files.
source "$(dirname "$0")/lib.sh"

be_i32() { echo $((16#$(od -An -v -tx1 -j "$2" -N 4 "$1" | tr -d ' \n'))); }
# Turns in small steps at the game's pace (large ones pile up at the
# screen's edge on a slow frame and are lost).
look() { q_look "$1" "$2"; sleep 0.2; }
place() { q_mousedown 3; sleep "$(q_paced 0.4)"; q_mouseup 3; sleep 0.5; }
# Short steps forward until a region file named $1 is written after the
# marker file (the trip saves the dimension it leaves; a new world may have
# saved structure chunks before); 0 when one was. After twelve steps it
# only waits: a slow trip may still be on its way. The steps are sneaked
# (shift held until the last one is over): a walking body may cross the
# portal's cell within one long frame of a slow machine and never touch
# it, and arrive at the nether platform walking on over its edge.
saved_since_marker() { find "$Q_RUN/game0" -name "$1.*" -newer "$Q_TMP/marker" | wc -l; }
step_until_saved() {
    local i rc=1
    q_keydown shift
    for i in $(seq 1 12); do
        [ "$(saved_since_marker "$1")" -gt 0 ] && { rc=0; break; }
        q_keydown w; sleep 0.2; q_keyup w
        q_poll_until 0.8 'v > 0' saved_since_marker "$1" && { rc=0; break; }
    done
    if [ "$rc" != 0 ] && q_poll_until 10 'v > 0' saved_since_marker "$1"; then rc=0; fi
    q_keyup shift
    return "$rc"
}
# Steps into the portal until the trip to dimension $2 (0 the overworld,
# 1 the nether) is made: a region file named $1 written, then the dimension
# in the game saved by Escape to make sure, for the autosave writes region
# files too (after 25 s of play, which a slow machine may take between the
# last Escape and the step that makes the trip). That save left no chunk
# changed, so a trip after it writes no region file: each further sneaked
# step is followed by an Escape and the saved dimension.
trip_to() {
    local i
    step_until_saved "$1" || return 1
    q_save_and_resume
    [ "$(be_i32 "$Q_RUN/game0/gamedata" 18264)" = "$2" ] && return 0
    q_log "a region file was written but no trip made (the autosave?): stepping on"
    for i in $(seq 1 12); do
        q_keydown shift; q_keydown w; sleep 0.2; q_keyup w; sleep 0.3; q_keyup shift
        q_save_and_resume
        [ "$(be_i32 "$Q_RUN/game0/gamedata" 18264)" = "$2" ] && return 0
    done
    return 1
}
# Takes screenshot $1 until region $2 (the middle of the screen by default)
# shows the sky, for up to $3 seconds (20, scaled); 0 when it did. Looking
# straight up first, trees round the player do not hide it.
wait_for_sky() { q_poll_shot "${3:-20}" "$1" 'v > 0.25' q_blueness "${2:-400x200+312+284}"; }

q_init
q_make_run_dir
# Creative mode (settings byte 5 = 1): placing takes nothing from the slot.
hex="7773616471""01""000000""000000""00000001""00000001""3d4ccccd""00000000""00000000""00000000""00000000"
printf "$(sed 's/../\\x&/g' <<<"$hex")" >"$Q_RUN/Data/settings"

# A known world (seed 777, standing on the grass plain round the spawn: a
# clock-seeded spawn may lie on water or in a wood); then quick slot 0 is
# given Portal blocks (36).
q_fixed_world_slot0 777 52.5
printf '\x00\x00\x00\x24' | dd of="$Q_RUN/game0/gamedata" bs=1 seek=18160 conv=notrunc status=none

q_start_slot0
q_wait_play
# The loaded game: the sky in the top band, unless trees stand in front
# (the trip's checks below show the overworld all the same).
wait_for_sky "$Q_TMP/a-overworld.png" 1024x200+0+0 8 || q_log "no sky ahead (trees?): going on"
# An Escape first: the autosave, which writes region files too, is then a
# whole interval away while the trip is on its way.
q_save_and_resume
look 0 2400   # straight down, then 60 degrees down: the ground ahead
look 0 -600
sleep 1.1; touch "$Q_TMP/marker"  # region files from here on are the trip's
place
trip_to region 1 || q_fail "the overworld's changes were not saved by a trip"
# Straight down at the platform (where in its cell the player stands
# depends on the step that made the trip: ahead, the frame's foot may fill
# the view's lower part). The nether's light spreads over its floor a
# while after the arrival.
q_reset_pitch
q_wait_redness "netherrack (red) under the player after stepping into the portal" 30 \
    "$Q_TMP/b-nether.png" 1024x200+0+284 'v > 0.03'
q_look 0 -1800   # level
q_wait_blueness "no sky (not blue) in the top band in the nether" 20 \
    "$Q_TMP/b-nether-level.png" 1024x200+0+0 'v < 0.1'

# Back: a portal block on the platform, away from the nether end of the
# portal (beyond the platform's edge, -z, the frame stands past an unbuilt
# row), stepped into. The platform is the 3 x 3 round the return point's
# column; where in it the player stands depends on the step that made the
# trip, so the block is aimed from the saved eye: into the corner cell one
# row +z and one column aside, the column away from the player's body (a
# cell the body reaches into takes no block).
q_save_and_resume
read -r ex ey ez <<<"$Q_EYE"
cx=$(be_i32 "$Q_RUN/game0/gamedata" 18272)
cz=$(be_i32 "$Q_RUN/game0/gamedata" 18280)
sx=$(awk -v e="$ex" -v c="$cx" 'BEGIN { print (e < c + 0.5 ? 1 : -1) }')
q_log "in the nether at $Q_EYE; the return portal goes into $((cx + sx)) 31 $((cz + 1))"
Q_YAW_PX=0   # no turn since the load, whose view faced -z
q_reset_pitch
q_aim $((cx + sx)).5 31 $((cz + 1)).5
q_screenshot "$Q_TMP/c-aim.png"
sleep 1.1; touch "$Q_TMP/marker"  # the save above wrote region files too
place
trip_to nregion 0 || q_fail "the nether's changes were not saved by the way back"
sleep 3       # the view turned only once the trip is over
look 0 -2400  # straight up
# A tree over the return point can hide the sky: the saved dimension
# below decides.
wait_for_sky "$Q_TMP/c-back.png" || q_log "no sky overhead after stepping back (a tree?): going on"

q_key Escape
q_wait_game_menu
q_close_window "$wid"
q_wait_exit

# The files: the platform under the return point in the nether's, and the
# overworld's portal block, placed a few cells before it, in the overworld's.
px=$(be_i32 "$Q_RUN/game0/gamedata" 18272)
py=$(be_i32 "$Q_RUN/game0/gamedata" 18276)
pz=$(be_i32 "$Q_RUN/game0/gamedata" 18280)
q_expect_eq "$(be_i32 "$Q_RUN/game0/gamedata" 18264)" 0 "dimension after the return"
q_expect_eq "$(be_i32 "$Q_RUN/game0/gamedata" 18268)" 1 "nether portal built"
q_expect_eq "$(q_region_block "$Q_RUN/game0/nregion.$((px / 512)).$((pz / 512))" "$px" 30 "$pz")" 37 \
    "netherrack under the arrival point"
found=0
for x in $(seq $((px - 5)) $((px - 1))); do
    for z in $(seq $((pz - 5)) $((pz - 1))); do
        for y in $(seq $((py - 3)) "$py"); do
            [ "$(q_region_block "$Q_RUN/game0/region.$((x / 512)).$((z / 512))" "$x" "$y" "$z")" = 36 ] && found=1
        done
    done
done
[ "$found" = 1 ] || q_fail "the overworld's portal block is not in its region file"
q_log "ok"
