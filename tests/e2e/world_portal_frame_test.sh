#!/usr/bin/env bash
# A portal built as a player builds it, in a creative game: an Obsidian
# frame (a floor of four, pillars of three, two on top) placed block by
# block, struck inside with Flint and Steel, fills with Portal blocks; the
# player walks in and arrives in the nether, walks into the portal the trip
# built there, and is back in the overworld, where the frame still stands
# and is still filled.
source "$(dirname "$0")/lib.sh"

q_init
q_make_run_dir
q_settings_creative
SHOTS="${QUARRION_BUILD_DIR:-$Q_TMP}/e2e-shots/world_portal_frame"
rm -rf "$SHOTS"; mkdir -p "$SHOTS"
shot() { q_screenshot "$SHOTS/$1.png"; }
frame() {  # the frame's 4 x 5 cells (x, y) in the plane z = Z - 2, from the saved files
    q_blocks "$Q_RUN/game0/region" $((X - 1)) $((X + 2)) $((G + 1)) $((G + 5)) $((Z - 2)) $((Z - 2))
}
# The way back: the nether's portal stands past a gap of one cell beyond
# the platform, and a jump across it lands in the gap or not by where the
# arrival left the player. So the gap is bridged with an Obsidian block,
# placed on the near face of the frame's floor (only while the saved game
# shows the gap open: aimed at with the bridge there, the block would go
# on top of it), and the player walks in, w only: walking on in the
# overworld after the trip cannot step onto the raised floor of the frame
# there. Each try is confirmed by the dimension an Escape saves.
gap_cell() { q_blocks "$Q_RUN/game0/nregion" $((px - 1)) $((px - 1)) 30 30 $((pz - 2)) $((pz - 2)) | awk '{ print $4 }'; }
walk_back() {
    local i
    for i in $(seq 1 8); do
        if [ "$(gap_cell)" != 49 ]; then
            q_key 1
            q_aim $((px - 1)).5 30.5 $((pz - 2))
            q_use
            q_save_and_resume
            continue
        fi
        q_aim $((px - 1)) 32 $((pz - 3)).5
        [ -f "$SHOTS/05-nether-portal.png" ] || shot 05-nether-portal
        q_keydown w; sleep 2; q_keyup w
        q_save_and_resume
        [ "$(q_get_i32 "$gd" 18264)" = 0 ] && return 0
        q_log "no trip back yet (eye at $Q_EYE): walking on"
    done
    return 1
}

# The first trip ends on the nether's 3 x 3 platform, a gap ahead of it:
# a body still walking in the frame after the trip, which is as long as
# the trip took (a second on a loaded machine), steps off into the lava.
# So the walk into the frame goes in short pulses of w with space held
# (each a hop onto the frame's floor), and the trip ends the pulse before
# the next frame reads the keys. Between pulses the region files are looked
# at with shell built-ins only: a loaded machine is slow to start a
# process. Then confirmed by the dimension an Escape saves (the autosave writes
# region files too).
wrote_since_mark() { local f; for f in "$Q_RUN"/game0/$1; do [ "$f" -nt "$Q_TMP/mark" ] && return 0; done; return 1; }
hop_until_trip() {
    local round i
    for round in 1 2 3; do
        touch "$Q_TMP/mark"; sleep 0.05
        q_keydown space
        for i in $(seq 1 60); do
            q_keydown w; sleep 0.1; q_keyup w
            sleep 0.25
            wrote_since_mark "$1" && break
        done
        q_keyup space
        wrote_since_mark "$1" || return 1
        q_save_and_resume
        [ "$(q_get_i32 "$gd" 18264)" = 1 ] && return 0
        q_log "region files were written but no trip made (the autosave?): hopping on"
    done
    return 1
}

# A fixed seed whose spawn is a grass plain (none of the first world's
# chunks or structures kept), the player dropped over the spawn column,
# Obsidian and Flint and Steel in the quick slots.
q_fixed_world_slot0 777 90
gd="$Q_RUN/game0/gamedata"
q_put_u32 "$gd" 18160 $((49 | 63 << 16))
q_put_u32 "$gd" 18164 1080

q_start_slot0
q_wait_play
q_reset_pitch
q_wait_landed || q_fail "the player dropped over the spawn never came to rest"
read -r ex ey ez <<<"$Q_EYE"
X=16384; Z=16384
q_expect_eq "$ex $ez" "16384.500 16384.500" "landed position"
G=$(perl -e 'my $g = $ARGV[0] - 2.5; print $g == int($g) ? $g : "none"' "$ey")
[ "$G" != none ] || q_fail "the player is not standing on the ground (eye at $ey)"

# The frame's cells in building order with the point each is placed from
# (a face of the block it stands on or beside): the floor, four Obsidian on
# the ground two cells ahead (-z), from the ground; the rest from a few
# blocks up, where the tops are in view. The far right floor block first:
# placed last, its view ray would graze the corner of the one beside it.
declare -A AIM
FLOOR=(); UPPER=()
for x in $((X + 2)) $((X + 1)) $X $((X - 1)); do
    FLOOR+=("$x $((G + 1))"); AIM["$x $((G + 1))"]="$x.5 $((G + 1)) $((Z - 2)).5"
done
for x in $((X - 1)) $((X + 2)); do
    for y in 2 3 4 5; do UPPER+=("$x $((G + y))"); AIM["$x $((G + y))"]="$x.5 $((G + y)) $((Z - 2)).5"; done
done
UPPER+=("$X $((G + 5))"); AIM["$X $((G + 5))"]="$X $((G + 5)).5 $((Z - 2)).5"
UPPER+=("$((X + 1)) $((G + 5))"); AIM["$((X + 1)) $((G + 5))"]="$((X + 2)) $((G + 5)).5 $((Z - 2)).5"
# Hovers 6 to 6.8 above the ground, where every upper cell is in reach
# and in view. (A loaded machine's long frames turn a tap into a long
# flight: the cells are checked and placed again below.)
hover() {
    local i
    for i in $(seq 1 20); do
        read -r ex ey ez <<<"$Q_EYE"
        if perl -e 'exit !($ARGV[0] < $ARGV[1] + 6)' "$ey" "$G"; then q_keydown x; sleep 0.03; q_keyup x
        elif perl -e 'exit !($ARGV[0] > $ARGV[1] + 6.8)' "$ey" "$G"; then q_keydown z; sleep 0.03; q_keyup z
        else return 0; fi
        q_save_and_resume
    done
    q_log "the flight did not stop 6 to 6.8 above the ground in 20 taps (eye at $Q_EYE, ground row $G): going on"
}
# place CELL...: aims at and uses each cell's point.
place() { local c; for c in "$@"; do q_aim ${AIM[$c]}; q_use; done; }
# fill KIND CELL...: places the cells, then, as long as the saved game lacks
# some of them (a mob stood in the way, a slow frame moved the view or the
# player), places those again, up to three times more.
fill() {
    local kind="$1" round c want missing; shift
    place "$@"
    for round in 1 2 3 4; do
        q_save_and_resume
        missing=()
        for c in "$@"; do
            want=$(q_blocks "$Q_RUN/game0/region" ${c% *} ${c% *} ${c#* } ${c#* } $((Z - 2)) $((Z - 2)) | awk '{ print $4 }')
            [ "$want" = 49 ] || missing+=("$c")
        done
        [ ${#missing[@]} -eq 0 ] && return 0
        [ "$round" -eq 4 ] && break
        q_log "$kind: cells ${missing[*]} not placed (round $round): again"
        sleep 2
        [ "$kind" = floor ] || hover
        place "${missing[@]}"
    done
    q_log "$kind: cells ${missing[*]} still missing"
}

q_key 1
fill floor "${FLOOR[@]}"
q_key f
hover
fill "the pillars and the top" "${UPPER[@]}"
q_aim $((X + 1)) $((G + 3)) $((Z - 2)).5
shot 01-frame
built=$(frame | awk '{ printf "%s", ($4 == 49 ? "O" : ($4 == 0 ? "." : "?")) } END { print "" }')
# Rows bottom to top within each column, columns from -x to +x.
q_expect_eq "$built" "OOOOOO...OO...OOOOOO" "the saved frame (columns of five from -x)"

# Struck on the floor's top inside the frame: six Portal blocks. A mob
# wandering through the frame takes the strike instead: struck again once
# it has moved on.
q_key 2
for i in $(seq 1 6); do
    q_aim $X.5 $((G + 2)) $((Z - 2)).5; q_use
    q_aim $((X + 1)) $((G + 3)) $((Z - 2)).5
    q_save_and_resume
    [ "$(frame | awk '$4 == 36' | wc -l)" -gt 0 ] && break
    q_log "the strike lit no portal (a mob in the frame?): again"
    sleep 2
done
shot 02-lit
q_key f; sleep 1.5     # down to the ground in front of the frame
q_reset_pitch
q_look 0 -1200; Q_PITCH_PX=600   # 30 degrees down: the portal ahead
shot 03-portal

# Stepping in: the overworld is saved on the way (the portal's chunk was
# changed after the last save) and the player is on the nether's platform.
hop_until_trip "region.*" || q_fail "stepping into the portal made no trip"
sleep 1   # the view turned once the trip is over
q_reset_pitch
# The nether's light spreads over its floor a while after the arrival.
q_wait_redness "netherrack (red) under the player after stepping into the portal" 30 \
    "$SHOTS/04-nether-floor.png" 1024x200+0+284 'v > 0.03'
q_save_and_resume
q_expect_eq "$(q_get_i32 "$gd" 18264)" 1 "dimension after stepping in"
read -r nx ny nz <<<"$Q_EYE"
q_log "in the nether at $Q_EYE"
perl -e 'exit !(abs($ARGV[0] - 32.5) < 0.05)' "$ny" ||
    q_fail "the player is not standing on the nether's platform (eye at $Q_EYE, the platform's at 32.500)"

# The trip built the nether's portal three cells off the return point it
# saved (-x, -z), which follows where the player stepped into the frame:
# walked into, towards its middle.
px=$(q_get_i32 "$gd" 18272); pz=$(q_get_i32 "$gd" 18280)
q_log "the nether's return point: $px $pz"
walk_back || q_fail "walking into the nether's portal made no trip"
sleep 1   # the view turned once the trip is over
q_reset_pitch
Q_LOOK_PAUSE=0.003 q_look 0 -3600      # straight up
q_wait_blueness "the overworld's sky (blue) after walking into the nether's portal" 30 \
    "$SHOTS/06-back-sky.png" 1024x200+0+0 'v > 0.25'
Q_LOOK_PAUSE=0.003 q_look 0 3600       # straight down again (Q_PITCH_PX as the reset left it)
q_save_and_resume
q_expect_eq "$(q_get_i32 "$gd" 18264)" 0 "dimension after the way back"
q_log "back in the overworld at $Q_EYE"

# The overworld as it was: the frame and its Portal blocks in place.
q_aim $((X + 1)) $((G + 3)) $((Z - 2)).5
shot 07-frame-again
built=$(frame | awk '{ printf "%s", ($4 == 49 ? "O" : ($4 == 36 ? "P" : ($4 == 0 ? "." : "?"))) } END { print "" }')
q_expect_eq "$built" "OOOOOOPPPOOPPPOOOOOO" "the saved frame after the trips"

q_key Escape
q_wait_game_menu
q_close_window "$wid"
q_wait_exit
# The aims above count on every pixel of motion reaching the view: the
# yaw shut-down logs against the one tracked (20 pixels a degree).
q_log "view at shut-down: $(grep '^yrot = ' "$Q_RUN/log.txt" | tail -n1); tracked yaw $(perl -e 'printf "%.2f", $ARGV[0] / 20' "$Q_YAW_PX")"
q_log "ok"
