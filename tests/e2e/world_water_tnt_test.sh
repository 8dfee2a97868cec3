#!/usr/bin/env bash
# The world acting by itself, driven as a player would in a creative game:
# a wall of Stone with TNT beside it is lit with Flint and Steel and blows
# a crater into the ground and the wall; then a Water Bucket is poured on
# the ground at the crater's rim and the water runs over the edge and down,
# spreading and settling (seen in a sequence of screenshots and in the
# saved region files).
source "$(dirname "$0")/lib.sh"

q_init
q_make_run_dir
q_settings_creative
SHOTS="${QUARRION_BUILD_DIR:-$Q_TMP}/e2e-shots/world_water_tnt"
rm -rf "$SHOTS"; mkdir -p "$SHOTS"
shot() { q_screenshot "$SHOTS/$1.png"; }
blocks() { q_blocks "$Q_RUN/game0/region" "$@"; }
water_cells() {  # "x y z id" lines of water (164 to 172) in the box round the spawn
    blocks $((X - 10)) $((X + 10)) $((G - 5)) $((G + 3)) $((Z - 10)) $((Z + 10)) |
        awk '$4 >= 164 && $4 <= 172'
}

# A new world, then its saved game changed: a fixed seed whose spawn is a
# grass plain (the clock's seed could put it in a wood or on water; none of
# the first world's chunks or structures kept), the player dropped from
# high over the spawn column, and in the quick slots Stone, TNT, Flint and
# Steel and a Water Bucket.
q_fixed_world_slot0 777 90
gd="$Q_RUN/game0/gamedata"
q_put_u32 "$gd" 18160 $((1 | 63 << 16))
q_put_u32 "$gd" 18164 38
q_put_u32 "$gd" 18168 1080
q_put_u32 "$gd" 18172 1051

q_start_slot0
q_wait_play
q_reset_pitch
q_wait_landed || q_fail "the player dropped over the spawn never came to rest"
read -r ex ey ez <<<"$Q_EYE"
X=16384; Z=16384
q_expect_eq "$ex $ez" "16384.500 16384.500" "landed position"
G=$(perl -e 'my $g = $ARGV[0] - 2.5; print $g == int($g) ? $g : "none"' "$ey")
[ "$G" != none ] || q_fail "the player is not standing on the ground (eye at $ey)"
q_log "standing on row $G"

# A wall three wide and two high two cells ahead (-z), TNT on the ground
# just in front of it.
q_key 1
for dx in 0 -1 1; do
    q_aim $(perl -e "print $X + $dx + 0.5") $((G + 1)) $((Z - 2)).5; q_use
    q_aim $(perl -e "print $X + $dx + 0.5") $((G + 2)) $((Z - 2)).5; q_use
done
q_key 2
q_aim $X.5 $((G + 1)) $((Z - 1)).5; q_use
q_aim $X.5 $((G + 1)).8 $((Z - 2)).5
shot 01-wall-and-tnt
q_save_and_resume
before=$(blocks $((X - 1)) $((X + 1)) $((G + 1)) $((G + 2)) $((Z - 2)) $((Z - 1)))
want=$(for x in $((X - 1)) $X $((X + 1)); do for y in $((G + 1)) $((G + 2)); do
    for z in $((Z - 2)) $((Z - 1)); do
        id=0; [ $z = $((Z - 2)) ] && id=1; [ "$x $y $z" = "$X $((G + 1)) $((Z - 1))" ] && id=38
        echo "$x $y $z $id"; done; done; done)
q_expect_eq "$before" "$want" "the wall and the TNT as saved"

# Lit, then watched from a few steps back while the fuse burns.
q_key 3
q_aim $X.5 $((G + 2)) $((Z - 1)).5; q_use
q_keydown s; sleep 1.2; q_keyup s
q_save_and_resume
q_aim $X.5 $((G + 1)) $((Z - 1)).5
shot 02-lit
# The TNT's cell sits on the screen's crosshair; once it has gone the
# centre shows the crater's far side or floor, no longer red (a slow
# machine may have burnt the fuse before the shot above).
q_poll_shot 40 "$SHOTS/03-after.png" 'v < 0.2' q_redness 60x60+482+354 ||
    q_log "the centre stayed red (the TNT?) for $(q_secs 40)s: the saved cells decide"
sleep 1   # the blast's debris settles
shot 03-crater
# Saved until the cells round the TNT (the wall's and the ground's) are air.
end=$(q_deadline 30)
while :; do
    q_save_and_resume
    after=$(blocks $((X - 1)) $((X + 1)) $G $((G + 2)) $((Z - 2)) $Z | awk '$4 != 0')
    [ -z "$after" ] && break
    q_past "$end" && q_fail "waited $(q_secs 30)s for the blast to clear the cells round the TNT; left: $(tr '\n' ';' <<<"$after")"
    sleep 1
done

# The player should stand on the ground a few cells back, clear of the
# crater; on a loaded machine the frames may be long enough that the
# walk back went less far and the blast took the ground underfoot. Then
# walked (and jumped) on until standing on the ground clear of it.
end=$(q_deadline 30)
while read -r ex ey ez <<<"$Q_EYE"; [ "$ey" != "$((G + 2)).500" ] || perl -e 'exit !($ARGV[0] < $ARGV[1] + 4)' "$ez" "$Z"; do
    q_past "$end" && q_fail "waited $(q_secs 30)s for the player to stand on the ground 4 cells or more +z of the TNT (eye at $Q_EYE)"
    q_log "the player is not on the ground clear of the crater (eye at $Q_EYE): walking on"
    q_keydown s; q_keydown space; sleep 0.4; q_keyup space; sleep 0.4; q_keyup s
    sleep 1
    q_save_and_resume
done

# The Water Bucket on the ground at the crater's rim (outside the blast's
# box), watched from where the player stands. A pour that left no water in
# the saved game (a long frame moved the view, a mob took the use) is
# poured again.
# The spread, frame by frame: the share of water-blue pixels on the screen.
blue() { convert "$1" -crop 1024x300+0+380 +repage -resize 25% -fx '(b > r + 0.15 && b > g + 0.05) ? 1 : 0' -format '%[fx:mean]' info:; }
q_key 4
for try in 1 2 3; do
    q_aim $X.5 $((G + 1)) $((Z + 2)).5
    shot 10-before
    q_mousedown 3
    # (Raw captures, since the water spreads in a fraction of a second.)
    for i in $(seq 11 20); do import -window root "$Q_TMP/$i.ppm"; done
    q_mouseup 3
    shares=" $(blue "$SHOTS/10-before.png")"
    for i in $(seq 11 20); do
        convert "$Q_TMP/$i.ppm" "$SHOTS/$i-flow.png"
        shares="$shares $(blue "$SHOTS/$i-flow.png")"
    done
    q_log "water's share of the screen, frame by frame:$shares"
    q_save_and_resume
    [ -n "$(water_cells)" ] && break
    [ "$try" = 3 ] && q_fail "three pours of the Water Bucket left no water in the saved game (eye at $Q_EYE)"
    q_log "the pour left no water in the saved game (eye at $Q_EYE): poured again"
done
# A slow machine may not have drawn the whole spread by the last capture,
# and a loaded one may have drawn all of it by the first: from no water
# to water over a good part of the view; the saved cells below show the
# spread cell by cell.
q_aim $X.5 $((G + 1)) $((Z + 2)).5
q_poll_shot 20 "$SHOTS/21-spread.png" 'v > 0.2' blue && shares="$shares $Q_SEEN"
perl -e 'my @s = @ARGV; exit !($s[0] < 0.02 && $s[-1] > 0.2)' $shares ||
    q_fail "the water was not seen spreading:$shares"
# Settled: the saved water cells stop changing.
counts=""; prev=-1; same=0
end=$(q_deadline 60)
until q_past "$end"; do
    sleep 0.5
    q_save_and_resume
    n=$(water_cells | md5sum | cut -c1-8):$(water_cells | wc -l)
    counts="$counts $n"
    if [ "$n" = "$prev" ]; then same=$((same + 1)); else same=0; fi
    prev=$n
    [ "$same" -ge 2 ] && break
done
q_log "saved water cells (digest:count) after each save:$counts"
[ "$same" -ge 2 ] || q_fail "the water did not settle:$counts"
q_aim $X.5 $((G - 1)) $Z.5
shot 30-settled
[ "${prev#*:}" -gt 20 ] || q_fail "the water spread over too few cells:$counts"
wc=$(water_cells)
grep -q " 164\$" <<<"$wc" || q_fail "no still Water where the bucket was poured"
grep -q " 165\$" <<<"$wc" || q_fail "no Deep Water: the water did not run down into the crater"
grep -q " 172\$" <<<"$wc" || q_fail "no level-1 Flowing Water at the edge of the spread"

q_key Escape
q_wait_game_menu
q_close_window "$wid"
q_wait_exit
q_log "ok"
