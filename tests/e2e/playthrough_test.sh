#!/usr/bin/env bash
# The whole-game play-through, replayed: the recordings in
# tests/data/playthrough/ (made by tests/e2e/playthrough/record.sh through
# the real game: a New Game; a stretch of survival play; a second start
# that loads it) play back fast. Every checkpoint must match, the slot
# files at the end must be those the play left, the second start must
# load exactly what the first left, and at each named moment the state a
# player would look at (health, food, an item count, a block, the
# dimension) must be what the moment's line below says. The moments'
# pictures and lines make a review page, playthrough/index.html in the
# build directory.
source "$(dirname "$0")/lib.sh"

KEPT="$(cd "$(dirname "$0")/../data/playthrough" && pwd)"
TOOL="${QUARRION_BUILD_DIR:-}/tests/replaytool"
[ -x "$TOOL" ] || q_fail "replaytool not built at $TOOL"
q_init
q_make_run_dir
# The recordings are kept gzipped (a slot's files inside a start block
# pack some fifty to one): unpacked into the temp dir.
DATA="$Q_TMP/playthrough"
mkdir -p "$DATA"
cp "$KEPT"/*.moments "$KEPT"/*.sums "$DATA"/ || q_fail "no moments or sums in $KEPT"
for f in "$KEPT"/*.replay.gz; do
    gzip -dc "$f" >"$DATA/$(basename "$f" .gz)" || q_fail "could not unpack $f"
done
PAGE="${QUARRION_BUILD_DIR:-$Q_TMP}/playthrough"
rm -rf "$PAGE"; mkdir -p "$PAGE"

# The slot's files but the recordings.
slot_sum() { (cd "$1" && ls | grep -v '^replay' | xargs md5sum); }

# replay NAME: plays DATA/NAME.replay back fast (with its moments when
# there are any) and checks that it matched to its end.
replay() {
    local args=(--replay "$DATA/$1.replay" --fast) rc=0
    [ -f "$DATA/$1.moments" ] && args+=(--moments "$DATA/$1.moments")
    rm -rf "$Q_RUN/moments"
    (cd "$Q_RUN" && exec ./quarrion "${args[@]}") >"$Q_TMP/replay.out" 2>"$Q_TMP/replay.err" &
    Q_GAME_PID=$!
    local end; end=$(q_deadline 240)
    while q_game_running; do
        q_past "$end" && q_fail "the replay of $1 did not end within $(q_secs 240)s"
        sleep 0.1
    done
    wait "$Q_GAME_PID" || rc=$?
    Q_GAME_PID=""
    q_log "$1: status $rc: $(cat "$Q_TMP/replay.out")"
    [ "$rc" = 0 ] || q_fail "the replay of $1: status $rc: $(cat "$Q_TMP/replay.out" "$Q_TMP/replay.err")"
    grep -q "checkpoints match; final hash" "$Q_TMP/replay.out" || q_fail "the replay of $1 printed no final hash"
    if [ -d "$Q_RUN/moments" ]; then
        cat "$Q_RUN/moments/state.txt" >>"$Q_TMP/state.txt"
        cp "$Q_RUN"/moments/*.png "$PAGE/" 2>/dev/null || true
        for f in "$Q_RUN"/moments/*.png; do mv "$PAGE/$(basename "$f")" "$PAGE/$1-$(basename "$f")"; done
    fi
}

# --- The recordings ---
: >"$Q_TMP/state.txt"
replay newgame
replay play
q_expect_eq "$(slot_sum "$Q_RUN/game5")" "$(cat "$DATA/play.sums")" "the slot files the play left"
mkdir "$Q_TMP/loaded"
"$TOOL" files "$DATA/load.replay" "$Q_TMP/loaded" || q_fail "could not read the second start's files"
q_expect_eq "$(slot_sum "$Q_TMP/loaded")" "$(cat "$DATA/play.sums")" "the files the second start loaded"
replay load
q_expect_eq "$(slot_sum "$Q_RUN/game5")" "$(cat "$DATA/load.sums")" "the slot files the second start left"

# --- The named moments: what each shows and what must hold there ---
# In PRED, s["health"], s["food"], s["dimension"], s["day"], s["flying"],
# s["eye"], s["inwater"], s["ladder"], s["hurt"] are the line's fields,
# item(ID) the count of an item held, worn(ID) the uses of a tool held,
# block(X,Y,Z) the block at a cell (as listed in the moments file),
# cell(N) the block at the moment's N-th cell and cell_x(N) / cell_z(N)
# its coordinates.
X=16384; Z=16384; G=51
# field MOMENT KEY: a field of a moment's line.
field() { awk -v m="$1" -v k="$2=" '$1 == m { for (i = 2; i <= NF; i++) if (index($i, k) == 1) print substr($i, length(k) + 1) }' "$Q_TMP/state.txt"; }
# cell_x / cell_y / cell_z MOMENT N: a coordinate of the N-th cell of a moment.
cell_c() { awk -v m="$1" -v n="$2" -v c="$3" '$1 == m { k = 0; for (i = 2; i <= NF; i++) if ($i ~ /^block/) if (++k == n) { split(substr($i, 7), p, /[,)]/); print p[c] } }' "$Q_TMP/state.txt"; }
cell_x() { cell_c "$1" "$2" 1; }
cell_y() { cell_c "$1" "$2" 2; }
cell_z() { cell_c "$1" "$2" 3; }
MOMENTS=(
  "loaded|The saved game loaded: standing at the spawn, hungry, nothing crafted yet|s[\"health\"] == 20 && s[\"food\"] == 10 && item(17) == 5 && item(5) == 0"
  "crafted|The inventory's crafting: planks from the wood, a crafting table, sticks|item(17) == 0 && item(58) == 1 && item(1034) == 4 && item(5) == 14"
  "table-crafted|At the placed crafting table: a wooden pickaxe, a furnace and a chest made|block($((X - 2)),$G,$Z) == 58 && item(1030) == 1 && item(61) == 1 && item(69) == 1"
  "hand-mined|A stone mined by hand for a second and a half: still there|block($X,$G,$((Z + 2))) == 1"
  "pickaxe-mined|The same time with the pickaxe: the stone is gone|block($X,$G,$((Z + 2))) == 0"
  "dug|A pit dug by hand in the grass, quicker than the stone; its dirt picked up|cell(1) == 0 && item(3) == 1"
  "water-poured|Water poured from the bucket into the pit|cell(1) == 164 && item(1050) == 1"
  "water-taken|The water taken up again with the bucket|cell(1) == 0 && item(1051) == 1"
  "lava-poured|Lava poured into the pit|cell(1) == 30 && item(1050) == 1"
  "lava-taken|The lava taken up again|cell(1) == 0 && item(1081) == 1"
  "chest-stored|The chest placed (turned to face the player, to the west) and opened, the sticks put in|block($((X + 2)),$G,$Z) == 72 && item(1034) == 0"
  "smelted|The furnace placed (facing the player, to the south), raw beef smelted with coal: a steak taken out while the second smelts|block($X,$G,$((Z - 2))) == 65 && item(1048) == 1"
  "ate|The steak eaten: food up by eight|s[\"food\"] == 18"
  "walked|Walked, sprinted, jumped and sneaked to the north|s[\"health\"] == 20 && eye(3) < $Z - 8"
  "tnt-lit|TNT set down and lit with flint and steel|cell(1) == 39"
  "tnt-blast|The TNT went off: a crater where it stood|cell(1) == 0 && cell(2) == 0"
  "thrown|A stone thrown ahead|item(1) == 30"
  "picked-up|Walked on after it (in the recording it flew past where the walk ended: still 30)|item(1) == 30 && s[\"health\"] > 0"
  "flown|Flying (f) along, and landed again (the thrown stone picked up on the way)|s[\"flying\"] == 0 && s[\"health\"] > 0 && item(1) == 31"
  "fell|Flown up some ten blocks and fallen: the fall cost health|s[\"flying\"] == 0 && s[\"health\"] < $(field flown health) && s[\"health\"] > 0"
  "left|The play's last moment before Escape and Exit|s[\"health\"] > 0 && s[\"dimension\"] == 0"
  "reloaded|Started again and loaded: everything as it was (where the player stood, what the player held, the time of day)|s[\"eye\"] == \"$(field left eye)\" && s[\"items\"] == \"$(field left items)\" && s[\"health\"] == $(field left health) && s[\"day\"] - $(field left day) < 200"
)
# The rest of the play: the recording must hold all of it (record.sh can
# leave parts out, PLAYTHROUGH_UNTIL and PLAYTHROUGH_SKIP, for trying the
# recorder; such a recording is not one for the suite).
LATER=(
  "built|A stone set down north-east of the spawn and a torch on its south side (turned to it: 121); a pillar of two stones north, ladders up its south side (110); a door on the ground (turned to the east, where the player stood: 127, its top 134)|cell(1) == 1 && cell(2) == 1 && cell(3) == 1 && cell(4) == 121 && cell(5) == 110 && cell(6) == 110 && cell(7) == 127 && cell(8) == 134"
  "door-opened|The door opened: both halves open, still turned east|cell(1) == 131 && cell(2) == 133"
  "climbed|Up the ladders with the jump key: the eye over a block higher, on the ladder, in its cell|s[\"ladder\"] == 1 && eye(2) > $G + 2.3 && int(eye(1)) == cell_x(1) && int(eye(3)) == cell_z(1) && cell(1) == 110 && cell(2) == 110"
  "swimming|Walked into a pool dug two deep and filled from a bucket: sunk to its bottom, in the water|s[\"inwater\"] == 1 && eye(2) < $G && cell(1) >= 164 && cell(1) <= 172 && cell(2) == 164 && cell(3) == 165 && cell(4) == 165"
  "swum-up|Swimming up with the jump key: rising in the water|s[\"inwater\"] == 1 && eye(2) > $(field swimming eye | cut -d, -f2) + 0.3"
  "portal-lit|An obsidian frame built from the ground and in flight, struck with flint and steel: the portal fills it|cell(1) == 36 && cell(2) == 36"
  "nether|Through the portal: in the nether|s[\"dimension\"] == 1"
  "back|Through the nether's portal: back in the overworld|s[\"dimension\"] == 0"
  "night|Night (the hours passed with h), a bed set down|s[\"day\"] >= 13000 && cell(1) == 135 && cell(2) == 139"
  "slept|Slept in the bed: morning|s[\"day\"] < 1000"
  "died|Flown up thirty blocks and fallen: dead, everything held dropped|s[\"health\"] <= 0 && s[\"items\"] == \"-\""
  "respawned|Respawn: back at the bed with full health and food (a mob of the night still about may have hit since), the things dropped at the death (beside the bed) picked up again|s[\"health\"] >= 16 && s[\"food\"] == 20 && int(eye(1)) == $(cell_x night 1) && (int(eye(3)) == $(cell_z night 1) || int(eye(3)) == $(cell_z night 2)) && item(1) == 28 && item(49) == 0"
  "mob-hit|By day, from south-west of the spawn: the sword taken to the nearest sheep, cow or chicken in sight; the first hit wore the sword once and left the mob hurt (TYPE:HEALTH/MAX in the line; 0 cow, 3 sheep, 4 chicken)|worn(1028) == 1 && s[\"hurt\"] != \"-\""
)
MOMENTS+=("${LATER[@]}")
# The state line of a moment, and a check of it.
check() {
    local name="$1" pred="$2" line
    line=$(grep "^$name " "$Q_TMP/state.txt") || q_fail "the replays showed no moment $name"
    awk -v l="$line" '
        function item(id) { return (id in items) ? items[id] + 0 : 0 }
        function block(x, y, z) { k = "block(" x "," y "," z ")"; if (!(k in s)) { print "no cell " k > "/dev/stderr"; exit 2 } return s[k] + 0 }
        function cell(i) { return cells[i] + 0 }
        function worn(id) { return (id in wear) ? wear[id] + 0 : 0 }
        function cell_x(i) { return cellc(i, 1) }
        function cell_z(i) { return cellc(i, 3) }
        function cellc(i, c,    k, j, q) { for (j = 2; j <= n; j++) if (f[j] ~ /^block/ && ++k == i) { split(substr(f[j], 7), q, /[,)]/); return q[c] + 0 } }
        function eye(i) { split(s["eye"], e, ","); return e[i] + 0 }
        BEGIN {
            n = split(l, f, " ")
            # Numbers compare as numbers (a field taken apart is a string).
            for (i = 2; i <= n; i++) { j = index(f[i], "="); v = substr(f[i], j + 1); if (v ~ /^-?[0-9]+(\.[0-9]+)?$/) v += 0
                s[substr(f[i], 1, j - 1)] = v
                if (f[i] ~ /^block/) cells[++c] = substr(f[i], j + 1) }
            m = split(s["items"], it, ",")
            for (i = 1; i <= m; i++) { split(it[i], p, ":"); items[p[1]] = p[2] }
            m = split(s["worn"], it, ",")
            for (i = 1; i <= m; i++) { split(it[i], p, ":"); wear[p[1]] = p[2] }
            exit !('"$pred"')
        }' || q_fail "at the moment $name, $pred does not hold: $line"
}
{
    echo "<!doctype html><html><head><meta charset=utf-8><title>Quarrion play-through</title>"
    echo "<style>body{font-family:sans-serif;background:#222;color:#eee}img{width:512px;display:block}div{margin:1em 0}</style></head><body>"
    echo "<h1>Quarrion: the whole game, played through</h1>"
} >"$PAGE/index.html"
# Every moment replayed has its check, in the order played; every check
# its moment.
declare -A WHAT PRED
for entry in "${MOMENTS[@]}"; do
    IFS='|' read -r name what pred <<<"$entry"
    WHAT[$name]=$what; PRED[$name]=$pred
done
seen=0
while read -r name rest; do
    [ -n "${PRED[$name]+set}" ] || q_fail "the replays showed the moment $name, which has no check here"
    check "$name" "${PRED[$name]}"
    seen=$((seen + 1))
    shot=$(cd "$PAGE" && ls -- *-"$name".png 2>/dev/null | head -n1)
    printf '<div><h3>%d. %s</h3><p>%s</p><img src="%s"><small>%s</small></div>\n' \
        "$seen" "$name" "${WHAT[$name]}" "$shot" "$name $rest" >>"$PAGE/index.html"
done <"$Q_TMP/state.txt"
echo "</body></html>" >>"$PAGE/index.html"
q_expect_eq "$seen" "${#MOMENTS[@]}" "moments replayed and checked"
q_log "ok: $seen moments checked; review page $PAGE/index.html"
