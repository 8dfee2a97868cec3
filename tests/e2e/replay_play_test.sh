#!/usr/bin/env bash
# Replays. A New Game is made and left for another; its recording plays
# back with --fast to the same slot files. Then the game is loaded and played for two
# minutes as a player would (walking, sprinting, jumping, flying, mining,
# placing, crafting, a chest filled, water poured, TNT lit, an item thrown,
# night with its mobs, Escape and back); that recording plays back with
# every checkpoint matching and leaves the slot's files byte for byte as
# the play left them. The same recording with one key press moved a frame
# later is reported at that frame; cut short, it plays what it holds and
# says so; a file that is no replay is refused.
source "$(dirname "$0")/lib.sh"

q_init
q_make_run_dir
q_settings_creative
SHOTS="${QUARRION_BUILD_DIR:-$Q_TMP}/e2e-shots/replay_play"
rm -rf "$SHOTS"; mkdir -p "$SHOTS"
shot() { q_screenshot "$SHOTS/$1.png"; }
# The inventory's empty slot 6 (grey) tells that a panel is open.
PANEL_XY="392 638"
panel_open() { q_wait_for_pixel "$Q_TMP/panel.png" "$PANEL_XY" "160,160,160" 60; }
panel_closed() {
    local i
    for i in $(seq 1 240); do
        q_screenshot "$Q_TMP/panel.png"
        [ "$(q_pixel "$Q_TMP/panel.png" $PANEL_XY)" != "160,160,160" ] && return 0
        sleep 0.25
    done
    q_fail "the panel was still open after 60s"
}
press() { xdotool mousemove $1 $2; sleep 0.15; xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 0.4; }
TOOL="${QUARRION_BUILD_DIR:-}/tests/replaytool"
[ -x "$TOOL" ] || q_fail "replaytool not built at $TOOL"

# The slot's files but the recordings, for comparing a play with its replay.
slot_sum() { (cd "$1" && ls | grep -v '^replay' | xargs md5sum); }

# replay FILE [OPTIONS]: plays FILE back in the run dir; sets RC and OUT.
replay() {
    local file="$1"; shift
    (cd "$Q_RUN" && exec ./quarrion --replay "$file" "$@") >"$Q_TMP/replay.out" 2>"$Q_TMP/replay.err" &
    Q_GAME_PID=$!
    local i
    # Playback of two minutes takes a fraction of that; the sanitizer build
    # on two loaded cores may need real time or more.
    for i in $(seq 1 2400); do q_game_running || break; sleep 0.1; done
    q_game_running && q_fail "the replay of $file did not end within 240s"
    RC=0; wait "$Q_GAME_PID" || RC=$?
    Q_GAME_PID=""
    OUT=$(cat "$Q_TMP/replay.out")
    q_log "replay $file $*: status $RC: $OUT"
}

# --- A New Game, left for another, and its replay ---
# Its recording ends amid the frame in which the menu's slot 1 is chosen.
# Each click waits for the panel it is meant for: one sent before would
# land on the panel still up.
q_start_slot0
q_wait_file "$Q_RUN/game0/gamedata" 60
q_wait_play
q_keydown w; sleep 1; q_keyup w
q_key Escape
q_wait_game_menu "$Q_TMP/menu.png"
q_click 1 512 236                                # " Start Game "
q_wait_crop_change "the slots' caption after \" Start Game \"" 20 "$Q_TMP/slots.png" 1024x40+0+0 "$Q_TMP/menu.png"
q_click 1 512 236                                # slot 1: New Game
q_wait_file "$Q_RUN/game1/gamedata" 60
sleep 1
q_close_window "$wid"
q_wait_exit 60
[ -s "$Q_RUN/game0/replay" ] || q_fail "the New Game left no game0/replay"
new_sum=$(slot_sum "$Q_RUN/game0")
replay game0/replay --fast
[ "$RC" = 0 ] || q_fail "the New Game's replay: status $RC: $OUT $(cat "$Q_TMP/replay.err")"
grep -q "checkpoints match; final hash" <<<"$OUT" || q_fail "the New Game's replay printed no final hash: $OUT"
q_expect_eq "$(slot_sum "$Q_RUN/game5")" "$new_sum" "the New Game replay's slot files"

# --- Two minutes of a loaded game ---
# A known world (seed 777: a grass plain at the spawn, ground row 50) and
# things to use: Stone, TNT, Flint and Steel, a Water Bucket, a Chest in
# the quick slots, a Wood in the inventory.
d="$Q_RUN/game0"
q_put_u32 "$d/gamedata" 4 777
dd if=/dev/zero of="$d/structures1" bs="$(stat -c %s "$d/structures1")" count=1 conv=notrunc status=none
rm -f "$d"/region.*
q_put_f32 "$d/gamedata" 18016 16384.5; q_put_f32 "$d/gamedata" 18020 52.5; q_put_f32 "$d/gamedata" 18024 16384.5
q_put_u32 "$d/gamedata" 18160 $((1 | 63 << 16))
q_put_u32 "$d/gamedata" 18164 $((38 | 3 << 16))
q_put_u32 "$d/gamedata" 18168 1080
q_put_u32 "$d/gamedata" 18172 1051
q_put_u32 "$d/gamedata" 18176 69
q_put_u32 "$d/gamedata" 18040 $((17 | 3 << 16))
cp "$d/replay" "$Q_TMP/newgame.replay"

# From the known spawn (eye 16384.5 52.5 16384.5, facing -z, ground top
# at 51) things are set down by aiming at cells: a chest two cells east,
# TNT three north.
X=16384; Z=16384; G=51
Q_EYE="$X.5 52.5 $Z.5"
# Closing a panel grabs the mouse again and the game drops the first nine
# motion events: small ones that cancel out go first.
absorb() {
    local i args=()
    for i in 1 2 3 4 5; do args+=(mousemove_relative -- 0 1 sleep 0.01 mousemove_relative -- 0 -1 sleep 0.01); done
    xdotool "${args[@]}"
}
started=$(date +%s)
q_start_slot0
q_wait_play
q_reset_pitch
shot 01-loaded

# Crafting planks from the wood in the inventory's crafting panel.
q_key e; panel_open
for xy in "545 352" "200 444" "600 452"; do press $xy; done
shot 02-crafted
q_key e; panel_closed; absorb

# The chest placed, opened, given the planks and closed.
q_key 5
q_aim $((X + 2)).5 $G $Z.5; q_use
q_aim $((X + 2)).5 $((G + 1)) $Z.5; q_use
panel_open
shot 03-chest
for xy in "296 638" "296 444"; do press $xy; done
q_key e; panel_closed; absorb

# TNT set down, lit, and backed away from; then, from where the player
# stands, water poured three cells south.
q_key 2
q_aim $X.5 $G $((Z - 3)).5; q_use
q_key 3
q_aim $X.5 $((G + 1)) $((Z - 3)).5; q_use
shot 04-lit
q_keydown a; sleep 1.5; q_keyup a
sleep 4
shot 05-blast
q_save_and_resume
read -r ex ey ez <<<"$Q_EYE"
WX=${ex%.*}; WZ=$(( ${ez%.*} + 3 ))
q_key 4
q_aim $WX.5 $G $WZ.5; q_use

# Walking, sprinting (forward twice), jumping, strafing, turning.
q_look 0 -1200                                   # the horizon
q_keydown w; sleep 1.5; q_keyup w
q_key w; q_keydown w; sleep 1.5; q_keyup w
for i in 1 2 3; do q_keydown w; q_key space; sleep 0.6; q_keyup w; done
q_keydown d; sleep 0.8; q_keyup d
q_look 900 0
q_keydown s; sleep 1; q_keyup s
shot 06-walked

# Mining the ground ahead and placing Stone.
q_look 0 700
for i in 1 2 3; do q_mousedown 1; sleep 0.8; q_mouseup 1; sleep 0.3; done
q_key 1
for i in 1 2 3 4; do q_use; q_look 150 0; done
shot 07-built

# Flying up and along, then falling back.
q_key f
q_keydown space; sleep 1; q_keyup space
q_keydown w; sleep 1.5; q_keyup w
q_key f; sleep 2
shot 08-flown

# An item thrown; Escape and back to the game.
q_key 1; q_key q; sleep 0.5
q_save_and_resume

# Night (each h is an hour of the day) with the mobs it brings: walked
# about among them until two minutes of play are over.
for i in $(seq 1 13); do q_key h; sleep 0.1; done
while [ $(( $(date +%s) - started )) -lt 125 ]; do
    q_keydown w; sleep 1.5; q_keyup w
    q_look 700 0
    q_mousedown 1; sleep 0.4; q_mouseup 1
done
shot 09-night
q_close_window "$wid"
q_wait_exit 60
played=$(( $(date +%s) - started ))

# What the play did reached the slot: a chest, the changed ground.
[ "$(stat -c %s "$d/chests")" -gt 4 ] || q_fail "no chest was saved"
ls "$d"/region.* >/dev/null 2>&1 || q_fail "no changed chunk was saved"
chest=$(q_region_block "$d/region.$((X / 512)).$((Z / 512))" $((X + 2)) $G $Z)
[ "$chest" -ge 69 ] && [ "$chest" -le 72 ] || q_fail "the chest's cell holds $chest, no chest (69 to 72, by facing)"
[ "$(q_region_block "$d/region.$((X / 512)).$(((Z - 3) / 512))" $X $G $((Z - 3)))" != 38 ] || q_fail "the TNT is still there"
# A blast spares about half the blocks in its reach: a crater, not a hole.
holes=$(q_blocks "$d/region" $((X - 2)) $((X + 2)) $((G - 3)) $((G - 1)) $((Z - 5)) $((Z - 1)) | awk '$4 == 0 || ($4 >= 164 && $4 <= 172)' | wc -l)
[ "$holes" -ge 5 ] || q_fail "no crater round the TNT ($holes open cells)"
water=$(q_blocks "$d/region" $((WX - 2)) $((WX + 2)) $((G - 1)) $G $((WZ - 2)) $((WZ + 2)) | awk '$4 >= 164 && $4 <= 172' | wc -l)
[ "$water" -gt 0 ] || q_fail "no water was saved round the poured cell"
read -r secs bytes mobs items frames <<<"$("$TOOL" size "$d/replay")"
q_log "recorded ${secs}s of play in $frames frames: $bytes bytes after the start state ($(stat -c %s "$d/replay") in all); up to $mobs mobs, $items dropped items"
[ "$mobs" -gt 0 ] || q_fail "no checkpoint saw a mob"
[ "$items" -gt 0 ] || q_fail "no checkpoint saw a dropped item"
# The file grows with the frame rate, which is not capped: the budget is
# 100 KB a minute at 60 frames a second, whatever this machine drew.
perl -e 'exit($ARGV[1] / $ARGV[0] * 3600 < 100000 ? 0 : 1)' "$frames" "$bytes" ||
    q_fail "the recording takes $bytes bytes for $frames frames, 100 KB a minute at 60 frames a second or more"
play_sum=$(slot_sum "$d")
cp "$d/replay" "$Q_TMP/play.replay"

replay game0/replay --fast
[ "$RC" = 0 ] || q_fail "the replay of the play: status $RC: $OUT $(cat "$Q_TMP/replay.err")"
grep -q "checkpoints match; final hash" <<<"$OUT" || q_fail "the replay printed no final hash: $OUT"
q_expect_eq "$(slot_sum "$Q_RUN/game5")" "$play_sum" "the replay's slot files"
[ "$(slot_sum "$d")" = "$play_sum" ] || q_fail "the replay changed the recorded slot"

# One key press moved by a frame: reported at the frame it left.
frame=$("$TOOL" shift "$Q_TMP/play.replay" "$Q_TMP/shifted.replay") || q_fail "could not shift an event"
replay "$Q_TMP/shifted.replay" --fast
[ "$RC" = 1 ] || q_fail "the shifted replay: status $RC, not 1: $OUT"
grep -q "differs at frame $frame:" <<<"$OUT" || q_fail "the shifted replay is not reported at frame $frame: $OUT"

# Cut short as a kill leaves it: what it holds plays, then it says so.
head -c $(( $(stat -c %s "$Q_TMP/play.replay") - 3000 )) "$Q_TMP/play.replay" >"$Q_TMP/cut.replay"
replay "$Q_TMP/cut.replay" --fast
[ "$RC" = 2 ] || q_fail "the cut replay: status $RC, not 2: $OUT"
grep -q "is cut short after frame" <<<"$OUT" || q_fail "the cut replay does not say it is cut short: $OUT"

# No replay at all: one line, status 2, no window.
for bad in "$Q_RUN/Data/settings" /nonexistent; do
    rc=0; (cd "$Q_RUN" && ./quarrion --replay "$bad") >"$Q_TMP/bad.out" 2>"$Q_TMP/bad.err" || rc=$?
    [ "$rc" = 2 ] || q_fail "--replay $bad: status $rc, not 2"
    [ "$(wc -l <"$Q_TMP/bad.err")" = 1 ] || q_fail "--replay $bad: not one line: $(cat "$Q_TMP/bad.err")"
done
q_log "ok"
