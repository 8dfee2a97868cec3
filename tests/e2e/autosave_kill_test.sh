#!/usr/bin/env bash
# A game killed while playing keeps what the autosave saved: on a known
# world the player mines the block ahead (the dirt is picked up), places
# planks, places a chest and puts cobblestone into it; the game is killed
# (SIGKILL) at a random moment 31 to 40 s after the last change. No file
# is cut; the next start logs that the game was not closed properly and
# loads all of it. Then one change more and a kill within 30 s of it: that
# change may be missing, nothing older may, and the blocks and the items
# always agree: every dirt item (held or lying about) came from a mined
# cell that is air on disk, and a cell that is solid gave none.
#
# QUARRION_LONG=1 (./test --long) adds 50 rounds of a mined or refilled
# cell and a kill at a random moment 0 to 40 s after it.
source "$(dirname "$0")/lib.sh"

q_init
q_make_run_dir
# Survival (settings byte 5 = 2), sensitivity 0.05 degrees per pixel.
hex="7773616471""02""000000""000000""00000001""00000001""3d4ccccd""00000000""00000000""00000000""00000000"
printf "$(sed 's/../\\x&/g' <<<"$hex")" >"$Q_RUN/Data/settings"
q_fixed_world_slot0 777 52.5  # standing on the grass plain of row 50
G="$Q_RUN/game0"
# Quick slots: 10 planks, a chest, 4 dirt (for refilling); inventory slot 0: 5 cobblestone.
q_put_u32 "$G/gamedata" 18160 $((5 | 9 << 16))
q_put_u32 "$G/gamedata" 18164 69
q_put_u32 "$G/gamedata" 18040 $((4 | 4 << 16))
q_put_u32 "$G/gamedata" 18168 $((3 | 3 << 16))
FX=16384 FZ=16384 GY=50  # the feet's column and the ground row under them
A="$FX $GY $((FZ - 1))"       # mined: the cell ahead
P="$((FX + 2)) $((GY + 1)) $FZ"  # planks, right of the player
C="$((FX - 2)) $((GY + 1)) $FZ"  # chest, left of the player
D="$((FX + 1)) $GY $FZ"       # mined and refilled in the long rounds

is_chest() { [ "$1" -ge 69 ] 2>/dev/null && [ "$1" -le 72 ]; }  # a chest of any facing
block() { q_region_block "$G/region.$(( $1 / 512 )).$(( $3 / 512 ))" "$1" "$2" "$3"; }
# Dirt items held or lying about, the planks held, and the cobblestone in
# the chest at C: "dirt planks chestcobble".
state() {
    perl -e '
        my ($g, $c, $cx, $cy, $cz) = @ARGV;
        open(F, "<", $g) or die; binmode F; read(F, my $d, 18284); close F;
        my ($dirt, $planks) = (0, 0);
        for my $i (0 .. 99) { my ($s, $a) = unpack("N l>", substr($d, 16 + 180 * $i, 8));
            $dirt += ($s >> 16 & 255) + 1 if $a && ($s & 65535) == 3; }
        for my $i (0 .. 39) { my $s = unpack("N", substr($d, 18040 + 4 * $i, 4));
            $dirt += ($s >> 16 & 255) + 1 if $s && ($s & 65535) == 3;
            $planks += ($s >> 16 & 255) + 1 if $s && ($s & 65535) == 5; }
        my $cobble = 0;
        if (open(H, "<", $c)) { binmode H; local $/; my $b = <H>; close H;
            my $n = unpack("l>", $b);
            for my $k (0 .. $n - 1) { my ($x, $y, $z) = unpack("l>3", substr($b, 4 + 140 * $k, 12));
                next unless $x == $cx && $y == $cy && $z == $cz;
                for my $i (0 .. 29) { my $s = unpack("N", substr($b, 4 + 140 * $k + 16 + 4 * $i, 4));
                    $cobble += ($s >> 16 & 255) + 1 if $s && ($s & 65535) == 4; } } }
        print "$dirt $planks $cobble\n";' "$G/gamedata" "$G/chests" $C
}
# Solid cells among the ones the player mines: A and D (and the two below
# A, where a long press may reach).
solid_mined() {
    local n=0 c
    for c in "$A" "$FX $((GY - 1)) $((FZ - 1))" "$D"; do
        set -- $c
        b=$(block "$1" "$2" "$3")
        [ "$b" != none ] && [ "$b" != 0 ] && n=$((n + 1))
    done
    echo $n
}
# Every dirt item came from a mined cell: held and lying dirt plus the
# solid mined cells is what the world started with (4 held, 3 cells).
check_agree() {
    set -- $(state)
    local dirt=$1 solid
    solid=$(solid_mined)
    [ $((dirt + solid)) -eq 7 ] ||
        q_fail "blocks and items disagree after $1: $dirt dirt items, $solid of the mined cells solid (A $(block $A), D $(block $D))"
}
# What a kill leaves: whole files only.
check_files() {
    local f n s
    [ "$(stat -c %s "$G/gamedata")" = 18284 ] || q_fail "gamedata cut: $(stat -c %s "$G/gamedata") bytes"
    for f in chests:140 furnaces:40; do
        [ -f "$G/${f%:*}" ] || continue
        s=$(stat -c %s "$G/${f%:*}"); n=$(q_get_i32 "$G/${f%:*}" 0)
        [ "$s" = $((4 + ${f#*:} * n)) ] || q_fail "${f%:*} cut: $s bytes for $n records"
    done
    for f in "$G"/region.*; do
        [ -f "$f" ] || continue
        perl -e 'my $f = shift; open(F, "<", $f) or die; binmode F; read(F, my $t, 4096); my $len = -s $f;
            for my $o (unpack("N1024", $t)) { next unless $o;
                exit 1 if ($o - 4096) % 49168 || $o + 49168 > $len; }' "$f" ||
            q_fail "$(basename "$f") names an image it does not hold whole"
    done
    if [ -f "$G/autosave" ]; then
        [ "$(tail -c 4 "$G/autosave")" = DONE ] || q_fail "the committed autosave journal is cut"
    fi
}
# Starts the game, loads slot 0 and stands ready to aim (yaw from 0, the
# eye from the save that Escape makes). After a kill the marker is there
# already: the log line of the load is waited for instead.
start_and_load() {
    q_start_slot0
    if [ "${1:-}" = after-kill ]; then expect_unclean_logged; else q_wait_file "$Q_RUN/game0/playing" 90; fi
    q_wait_play
    q_save_and_resume
    q_reset_pitch
    Q_YAW_PX=0
}
kill_after() {  # kill_after SECONDS: SIGKILL that long after now
    sleep "$1"
    kill -9 "$Q_GAME_PID"
    wait "$Q_GAME_PID" 2>/dev/null || true
    Q_GAME_PID=""
    check_files
}
# After a start: the log tells of the unclean end.
expect_unclean_logged() {
    local i
    for i in $(seq 1 100); do
        grep -q "^The game was not closed properly: loaded the autosave of [0-9-]* [0-9:]*\.$" "$Q_RUN/log.txt" && return 0
        sleep 0.1
    done
    q_fail "no 'not closed properly' line in log.txt after 10 s"
}
mine() { q_aim "$1" "$2" "$3"; q_mousedown 1; sleep 1.4; q_mouseup 1; sleep 2; }
place() { q_key "$1"; sleep 0.3; q_aim "$2" "$3" "$4"; q_use; }

# --- Round 1: play, then a kill 31 to 40 s after the last change ---
start_and_load
mine ${FX}.5 $((GY + 1)) $((FZ - 1)).5           # top of A
place 1 $((FX + 2)).5 $((GY + 1)) ${FZ}.5         # planks on top of the ground right
place 2 $((FX - 2)).5 $((GY + 1)) ${FZ}.5         # the chest left
q_use                                            # opens it
q_screenshot "$Q_TMP/chest.png"
xdotool mousemove 296 638; sleep 0.15; xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 0.4
xdotool mousemove 296 444; sleep 0.15; xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 0.4
q_screenshot "$Q_TMP/chest-stored.png"
q_key e; sleep 0.5
wait_s=$((31 + RANDOM % 10))
q_log "round 1: kill in $wait_s s"
kill_after "$wait_s"

start_and_load after-kill
q_expect_eq "$(block $A)" 0 "the mined cell A after the kill"
q_expect_eq "$(block $P)" 5 "the planks placed at P"
is_chest "$(block $C)" || q_fail "no chest at C: $(block $C)"
set -- $(state)
[ "$1" -ge 5 ] || q_fail "the mined dirt is not held or lying about: $1 dirt"
q_expect_eq "$2" 9 "planks held after placing one"
q_expect_eq "$3" 5 "cobblestone in the chest"
check_agree "round 1"

# --- Round 2: one change more, a kill less than 30 s after it ---
mine $((FX + 1)).5 $((GY + 1)) ${FZ}.5  # top of D
wait_s=$((RANDOM % 29))
q_log "round 2: kill in $wait_s s"
kill_after "$wait_s"

rounds=0
[ "${QUARRION_LONG:-0}" != 0 ] && rounds=50
for r in $(seq 1 $rounds); do
    start_and_load after-kill
    check_agree "round $((r + 1))"
    q_expect_eq "$(block $P)" 5 "the planks (older than 30 s) in round $((r + 1))"
    is_chest "$(block $C)" || q_fail "the chest (older than 30 s) is gone in round $((r + 1))"
    if [ "$(block $D)" = 0 ]; then
        # Refill D with dirt from the quick slot that holds it.
        k=$(perl -e 'open(F, "<", $ARGV[0]); binmode F; seek F, 18160, 0; read F, my $q, 40;
            my @s = unpack("N10", $q); for my $i (0..9) { if (($s[$i] & 65535) == 3) { print $i + 1; exit } } print 0' "$G/gamedata")
        [ "$k" != 0 ] || q_fail "no dirt in the quick slots to refill D"
        place "$k" $((FX + 1)).5 "$GY" ${FZ}.5
    else
        mine $((FX + 1)).5 $((GY + 1)) ${FZ}.5
    fi
    wait_s=$((RANDOM % 41))
    q_log "round $((r + 2)): kill in $wait_s s"
    kill_after "$wait_s"
done

# Last start: everything agrees, and a clean close logs nothing next time.
start_and_load after-kill
check_agree "the last kill"
q_expect_eq "$(block $A) $(block $P)" "0 5" "the changes older than 30 s"
is_chest "$(block $C)" || q_fail "the chest is gone after the last kill"
q_close_window "$wid"
q_wait_exit 60
[ ! -e "$G/playing" ] || q_fail "the marker outlived a clean close"
[ ! -e "$G/autosave" ] && [ ! -e "$G/autosave.new" ] || q_fail "an autosave journal outlived a clean close"
q_log "ok"
