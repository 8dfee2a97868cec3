#!/usr/bin/env bash
# The performance report (not a test): runs every benchmark of the build
# (the Google Benchmark programs in BUILD/bench, the frame-rate program of
# the render tests, bench/replay_speed.sh and bench/game_timing.sh, both on
# the real game under Xvfb) and prints a Markdown table of each figure
# beside the target an issue set for it, marking each target missed.
#   bench/report.sh [--quick | --table | --names] [BUILD_DIR]   (default: the build/ beside bench/)
# The table also goes to BUILD_DIR/perf-report.md; every program's own
# output is kept in BUILD_DIR/perf-report/. --quick repeats less (one
# repetition of each benchmark and one session of the real game instead
# of medians of several); --table prints the table again from the last
# run's outputs (after a target was changed); --names runs nothing but
# checks that every figure names a benchmark its program lists under the
# filter it is run with (a benchmark renamed would otherwise leave its
# figure "not measured"; the suite runs it). PERF_CORE=N (or N,M) picks
# the cores for the pinned runs; by default the least busy ones are taken.
# Needs Xvfb, xdotool and ImageMagick (as the end-to-end tests do) and perl.
set -euo pipefail

HERE="$(cd "$(dirname "$0")" && pwd)"
QUICK=0
TABLE_ONLY=0
NAMES_ONLY=0
BUILD=""
for a in "$@"; do
    case "$a" in
        --quick) QUICK=1 ;;
        --table) TABLE_ONLY=1 ;;
        --names) NAMES_ONLY=1 ;;
        -h|--help) sed -n '2,17p' "$0"; exit 0 ;;
        -*) echo "usage: bench/report.sh [--quick | --table | --names] [BUILD_DIR]" >&2; exit 2 ;;
        *) BUILD="$a" ;;
    esac
done
BUILD="$(cd "${BUILD:-$HERE/../build}" && pwd)"
for p in "$BUILD/bench/worldgen_bench" "$BUILD/tests/render/render_fps" "$BUILD/run/quarrion"; do
    [ -x "$p" ] || { echo "report: $p is not built (QUARRION_JOBS=3 ./run --build-only)" >&2; exit 2; }
done

# --- The targets: one line each, so that changing a target is one line ---
# value | figure | target | unit | set by | run
# The value is "RUN NAME FIELD" for a benchmark (RUN as the programs are
# run below, NAME the benchmark's name, or "min:PATTERN" / "max:PATTERN"
# for the least / most of several, FIELD real_ns/us/ms, cpu_ns/us/ms or a
# counter), or "game KEY" / "replay KEY" for the real game's scripts;
# "VALUE / VALUE" is a ratio. Every value measured is listed in values.kv
# in the output directory. The target is "<", "<=", ">" or ">=" and a
# number, "-" where no issue sets one. The run says how it was measured:
# "1 core" pinned to one core with taskset, "2 cores" pinned to two, "all
# cores" unpinned, "game" the real binary under Xvfb.
TARGETS=$(cat <<'EOF'
gb.ui1 BM_NewGameToFirstFrame/12 real_ms | New Game to first frame, view 12 | <250 | ms | #11 (set at view 20) | 1 core
gb.ui1 BM_NewGameToFirstFrame/20 real_ms | New Game to first frame, view 20 | <250 | ms | #11 | 1 core
gb.ui1 BM_NewGameToPlay/20 real_ms | New Game to play, nothing drawn, view 20 | - | ms | | 1 core
game view12.newgame_ms | New Game to first frame, view 12, the real game | <250 | ms | #11 (set at view 20) | game, all cores
game view20.newgame_ms | New Game to first frame, view 20, the real game | <250 | ms | #11 | game, all cores
gb.walk BM_WalkAcrossChunkBorders/walk:0/literal:0 longest_ms | Longest walking frame, world update, view 20 | <8 | ms | #12 | all cores
gb.walk BM_WalkAcrossChunkBorders/walk:0/literal:0 longest_ms | Longest walking frame, world update, view 20 | <2 | ms | #23 | all cores
gb.walk BM_WalkAcrossChunkBorders/walk:3/literal:0 longest_ms | Longest walking frame, every leaving chunk changed and saved, view 20 | <2 | ms | #23 | all cores
gb.walk BM_WalkAcrossChunkBorders/walk:0/literal:0 median_ms | Median walking frame, world update, view 20 | - | ms | | all cores
gb.walk BM_WalkAcrossChunkBorders/walk:1/literal:0 longest_ms | Longest flying frame, world update, view 20 | <8 | ms | #12 | all cores
gb.mobs1 BM_MobFrame real_ms | 100 mobs: doMobs + doHostileMobs + buildMobMesh | <1 | ms | #15 | 1 core
gb.spawn BM_MobSpawnsOverADay/4242 spawns_inside | Mob spawns inside a solid block in a day, seed 4242 | <=0 | | #20 | 1 core
gb.spawn BM_MobSpawnsOverADay/11 spawns_inside | Mob spawns inside a solid block in a day, seed 11 | <=0 | | #20 | 1 core
gb.spawn BM_MobSpawnsOverADay/4242 mob_frames_inside_pct | Mob-frames inside a solid block, seed 4242 | <1 | % | #20 | 1 core
gb.spawn BM_MobSpawnsOverADay/11 mob_frames_inside_pct | Mob-frames inside a solid block, seed 11 | <1 | % | #20 | 1 core
gb.gen1 BM_FillChunkOverworld us_per_chunk | Overworld chunk generated (light seed included) | <40 | us | #23 (#5: 100) | 1 core
gb.gen1 BM_FillChunkNether us_per_chunk | Nether chunk generated (light seed included) | <10 | us | #23 (#5: 30) | 1 core
gb.gen1 BM_SkySeedOverworld/0/0 us_per_chunk | Sky light seed, overworld chunk (cold) | <10 | us | #23 | 1 core
gb.gen1 BM_SkySeedNether/0/0 us_per_chunk | Sky light seed, nether chunk (cold) | <10 | us | #23 | 1 core
gb.gen1 BM_SkySeedOverworld/1/0 us_per_chunk / gb.gen1 BM_SkySeedOverworld/0/0 us_per_chunk | Sky light seed: reference form / fast form | - | x | #23 (a wide margin) | 1 core
gb.gen1 BM_GenerateStructMap real_ms | Structure map generated and written | <=40 | ms | #5 | 1 core
gb.gen1 BM_PerlinNoise2D real_ns | One PerlinNoise2D sample | - | ns | #5 | 1 core
gb.mesh1 BM_UpdateChunkMeshes/0 real_us | Chunk meshed, generated terrain | <=150 | us | #6 | 1 core
gb.mesh1 BM_UpdateChunkMeshes/1 real_us | Chunk meshed, hand-made rough terrain | <=150 | us | #6 | 1 core
gb.mesh1 BM_RecalculateBlockLightW/0 real_us | recalculateBlockLightW, generated terrain | - | us | #6 | 1 core
gb.mesh1 BM_PlacementOn300SurfaceCells median_us | Placement, median of 300 surface cells | <=3000 | us | #6 | 1 core
gb.mesh1 BM_PlacementOn300SurfaceCells worst_us | Placement, worst of 300 surface cells | <1000 | us | #23 | 1 core
gb.mesh1 BM_PlacementOn300SurfaceCells worst_cpu_us | Placement, worst of 300 surface cells in CPU time | - | us | | 1 core
gb.mesh1 max:BM_PlayerPlacement/* real_us | Placement, slowest of the 6 fixed cases | <=3000 | us | #6 | 1 core
gb.store1 BM_GenerateSquare/threads:1/view:20 real_ms | View-20 square generated, one thread | <=250 | ms | #7 | 1 core
gb.store1 BM_LoadSquareFromRegionFiles/threads:1/literal:0 real_ms | View-20 square loaded, one thread | <=150 | ms | #7 | 1 core
gb.storeN BM_GenerateSquare/threads:0/view:20 real_ms | View-20 square generated, all cores | <12 | ms | #23 | all cores
gb.storeN BM_LoadSquareFromRegionFiles/threads:0/literal:0 real_ms | View-20 square loaded, all cores | <10 | ms | #23 | all cores
gb.storeN BM_GenerateSquare/threads:0/view:36 real_ms | View-36 square generated, all cores | <40 | ms | #23 | all cores
gb.store2 BM_GenerateSquare/threads:1/view:20 real_ms / gb.store2 BM_GenerateSquare/threads:2/view:20 real_ms | View-20 square generated: 2 threads' speed-up over one | >=1.8 | x | #23 | 2 cores
gb.store2 BM_LoadSquareFromRegionFiles/threads:1/literal:0 real_ms / gb.store2 BM_LoadSquareFromRegionFiles/threads:2/literal:0 real_ms | View-20 square loaded: 2 threads' speed-up over one | >=1.8 | x | #23 | 2 cores
gb.store1 BM_GridSetUp/1 real_ms | Grid set-up, view 20 (records and meshes kept) | <2 | ms | #23 | 1 core
gb.store1 BM_GridSetUp/0 real_ms | Grid set-up, view 20, freed and made again (before) | - | ms | #23 | 1 core
gb.storeN BM_ShiftByOneRow/threads:0 real_ms | Row shift of the view-20 square (mean) | <=10 | ms | #7 | all cores
gb.storeN BM_ShiftByOneRow/threads:0 longest_ms | Row shift of the view-20 square (longest) | - | ms | #7 | all cores
gb.store1 BM_Save400ModifiedChunks real_ms | 400 modified chunks saved | <=100 | ms | #7 | 1 core
gb.store1 BM_Save400ModifiedChunks real_ms | 400 modified chunks saved | <=19.35 | ms | #17 (1.5 x 12.9 ms) | 1 core
gb.save1 BM_ShutDownSave real_ms | Shut-down save (settings, 400 chunks, a sync a file) | - | ms | #17 | 1 core
gb.auto BM_AutosaveWhileWalking update_longest_ms | Longest walking frame during an autosave, view 20 | <8 | ms | #21 | all cores
gb.auto BM_AutosaveFrames autosave_longest_ms | Autosave's main-thread time, worst frame | <=1 | ms | #21 | all cores
gb.auto BM_AutosaveFrames autosave_median_ms | Autosave's main-thread time, median frame | - | ms | #21 | all cores
gb.auto BM_AutosaveFrames play_ms_to_commit | 400 chunks autosaved: play time until safe on disk | <1000 | ms | #21 | all cores
gb.auto BM_AutosaveFrames play_ms_to_end | 400 chunks autosaved: play time until written through | - | ms | #21 | all cores
replay view12.speed | Replay speed (--fast), view 12 | >=10 | x real time | #22 | game, all cores
replay view20.speed | Replay speed (--fast), view 20 | - | x real time | #22 | game, all cores
replay view12.bytes_per_frame | Replay size a frame (100 KB a minute at 60 fps) | <=27.8 | bytes | #22 | game
replay view12.kb_per_minute | Replay size a minute, at the frame rate played | - | KB | #22 | game
gb.fps min:BM_RenderScene/12/* fps | Frames a second, view 12, 1024 x 768 under Xvfb | >=30 | fps | #8 | all cores
gb.fps min:BM_RenderScene/20/* fps | Frames a second, view 20, 1024 x 768 under Xvfb | >=30 | fps | #8 (set at view 12) | all cores
gb.fps max:BM_RenderScene/12/* cpu_ms_outside_gl | CPU time a frame outside GL, view 12 | <2 | ms | #8 | all cores
gb.fps max:BM_RenderScene/20/* cpu_ms_outside_gl | CPU time a frame outside GL, view 20 | <2 | ms | #8 | all cores
game view12.fps | Frames a second in the real game, view 12 | >=30 | fps | #8 | game, all cores
game view20.fps | Frames a second in the real game, view 20 | >=30 | fps | #8 (set at view 12) | game, all cores
game view20.longest_frame_ms | Longest frame of 3 s of play in the real game, view 20 | - | ms | | game, all cores
gb.items1 BM_doItems100 real_us | doItems, 100 items lying | <200 | us | #13 | 1 core
gb.items1 BM_doItems100Falling real_us | doItems, 100 items falling | <200 | us | #13 | 1 core
gb.items1 BM_doFurnaces1000 real_us | doFurnaces, 1000 burning furnaces | <500 | us | #13 | 1 core
gb.queue1 BM_RequestIntoQueueOf10000 real_ns | Block update request into a queue of 10,000 | <1000 | ns | #14 | 1 core
gb.queue1 BM_SweepOf10000StoneCells real_ms | Sweep of 10,000 queued stone cells | <5 | ms | #14 | 1 core
gb.queue1 BM_SweepOf10000DeepWaterCells real_ms | Sweep of 10,000 queued deep water cells | <5 | ms | #14 | 1 core
gb.queue1 BM_FloodOverFlatFloor64 real_ms | Water flood over a 64 x 64 floor until settled | - | ms | #14 | 1 core
gb.ent1 BM_FallingBlocksFrame real_us | 500 falling blocks, one frame | - | us | #14 | 1 core
gb.ent1 BM_ArrowsFrame real_us | 500 arrows, one frame | - | us | #14 | 1 core
game view12.rss_mib | Memory held in play, view 12 (resident) | - | MiB | #24 | game
game view20.rss_mib | Memory held in play, view 20 (resident) | - | MiB | #24 | game
game view20.peak_rss_mib | Memory at its peak until then, view 20 | - | MiB | #24 | game
game view20.startup_ms | Start-up to the main menu (launcher closed to first menu frame) | - | ms | #24 | game, all cores
game view20.premain_ms | Start-up before main (libraries loaded) | - | ms | #24 | game
EOF
)

OUT="$BUILD/perf-report"
if [ "$NAMES_ONLY" = 1 ]; then
    OUT=$(mktemp -d "${TMPDIR:-/tmp}/quarrion-report-names-XXXXXX")
fi

# The table, from the values and the notes of a run in $OUT.
print_table() {
    [ -s "$OUT/values.kv" ] || { echo "report: no values in $OUT" >&2; exit 2; }
    perl -e '
    my ($out, $targets, $meta) = @ARGV; my %v;
    open my $h, "<", "$out/values.kv" or die; while (<$h>) { $v{$1} = $2 if /^(\S.*) (\S+)$/; }
    sub value { my ($run, $name, $field) = split " ", shift; $field //= "";
        return $v{"$run|$name|$field"} unless $name =~ /^(min|max):(.*)/;
        my ($how, $pat) = ($1, quotemeta $2); $pat =~ s/\\\*/.*/g; my @x;
        for (keys %v) { my ($r, $n, $f) = split /\|/; push @x, $v{$_} if $r eq $run && $f eq $field && $n =~ /^$pat$/; }
        return undef unless @x; @x = sort { $a <=> $b } @x; return $how eq "min" ? $x[0] : $x[-1]; }
    sub fmt { my $x = shift; my $a = abs $x;
        return sprintf($a >= 100 ? "%.0f" : $a >= 10 ? "%.1f" : $a >= 1 ? "%.2f" : $a == 0 ? "0" : "%.3g", $x); }
    print "## Performance report\n\n$meta\n\n| Figure | Measured | Target | Set by | Run | |\n|---|---:|---|---|---|---|\n";
    my ($rows, $missed, $absent) = (0, 0, 0);
    for (split /\n/, $targets) {
        my ($src, $fig, $t, $unit, $issue, $run) = map { s/^\s+|\s+$//gr } split /\|/, $_, -1;
        my ($p, $q) = split m{ / }, $src;
        my $x = value($p);
        if (defined $q) { my $d = value($q); $x = defined $x && $d ? $x / $d : undef; }
        $rows++;
        my $u = $unit eq "" ? "" : " $unit";
        my ($tshown, $mark) = ("none set", "");
        if ($t ne "-") {
            my ($op, $n) = $t =~ /^(<=|>=|<|>)\s*([-\d.]+)$/ or die "report: bad target \"$t\" for $fig\n";
            $tshown = ($op eq "<" ? "under" : $op eq "<=" ? "at most" : $op eq ">" ? "over" : "at least") . " $n$u";
            if (!defined $x) { $mark = "not measured"; $absent++; }
            elsif ($op eq "<" ? $x < $n : $op eq "<=" ? $x <= $n : $op eq ">" ? $x > $n : $x >= $n) { $mark = "met"; }
            else { $mark = "**MISSED**"; $missed++; }
        }
        printf "| %s | %s | %s | %s | %s | %s |\n", $fig, defined $x ? fmt($x) . $u : "not measured", $tshown, $issue, $run, $mark;
    }
    print "\n$rows figures; $missed targets missed", ($absent ? "; $absent targets not measured" : ""), ".\n";
    ' "$OUT" "$TARGETS" "$(cat "$OUT/meta.txt" 2>/dev/null)" | tee "$BUILD/perf-report.md"
}

# --names: every benchmark figure's name against the names its run lists
# (RUN.names, written by gb below in this mode).
check_names() {
    perl -e '
    my ($out, $targets) = @ARGV; my (%names, $bad);
    for my $f (glob "$out/gb.*.names") {
        my ($run) = $f =~ m{/(gb\.[^/]+)\.names$}; open my $h, "<", $f or die;
        while (<$h>) { chomp; s{/(real_time|iterations:\d+|min_time:[\d.]+|repeats:\d+)}{}g; $names{$run}{$_} = 1; } }
    for (split /\n/, $targets) {
        my ($src, $fig) = map { s/^\s+|\s+$//gr } split /\|/, $_, -1;
        for my $v (split m{ / }, $src) {
            my ($run, $name) = split " ", $v;
            next if $run eq "game" || $run eq "replay";
            my @known = keys %{ $names{$run} // {} };
            my $ok;
            if ($name =~ /^(min|max):(.*)/) { (my $pat = quotemeta $2) =~ s/\\\*/.*/g; $ok = grep { /^$pat$/ } @known; }
            else { $ok = $names{$run}{$name}; }
            next if $ok;
            print STDERR "report: \"$fig\" names $name, which $run does not run\n"; $bad = 1;
        }
    }
    exit($bad ? 1 : 0);
    ' "$OUT" "$TARGETS"
}

if [ "$TABLE_ONLY" = 1 ]; then print_table; exit 0; fi

rm -rf "$OUT"
mkdir -p "$OUT"
export SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null
started=$(date +%s)
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
note() { echo "report: $*" >&2; }

# --- Cores for the pinned runs: the least busy over half a second ---
pick_cores() {
    perl -e '
        my ($want, $allowed) = @ARGV; my %ok;
        for (split /,/, $allowed) { my ($a, $b) = split /-/; $b //= $a; $ok{$_} = 1 for $a .. $b; }
        sub snap { my %s; open my $f, "<", "/proc/stat" or die;
            while (<$f>) { next unless /^cpu(\d+)\s+(.*)/; my @v = split " ", $2; my $t = 0; $t += $_ for @v;
                $s{$1} = [$t, $v[3] + $v[4]]; }
            return \%s; }
        my $a = snap(); select(undef, undef, undef, 0.5); my $b = snap();
        my %idle = map { $_ => ($b->{$_}[1] - $a->{$_}[1]) / (($b->{$_}[0] - $a->{$_}[0]) || 1) } keys %$b;
        my @c = sort { $idle{$b} <=> $idle{$a} } grep { $ok{$_} } keys %idle;
        print join(",", sort { $a <=> $b } @c[0 .. $want - 1]), "\n";' "$1" "$(taskset -pc $$ | sed 's/.*: //')"
}
if [ -n "${PERF_CORE:-}" ]; then
    CORE1=${PERF_CORE%%,*}
    CORE2=$PERF_CORE
    [[ "$CORE2" == *,* ]] || CORE2="$CORE1,$(( CORE1 == 0 ? 1 : CORE1 - 1 ))"
else
    CORE1=$(pick_cores 1)
    CORE2=$(pick_cores 2)
fi

REPS=5
GAME_RUNS=3
MIN_TIME=0.3
if [ "$QUICK" = 1 ]; then REPS=1; GAME_RUNS=1; MIN_TIME=0.1; fi

# gb RUN PIN PROGRAM REPS [options...]: one Google Benchmark program, its
# JSON kept as RUN.json. PIN: a taskset core list, or "all".
gb() {
    local run="$1" pin="$2" prog="$3" reps="$4"
    shift 4
    local cmd=("$prog" --benchmark_repetitions="$reps" --benchmark_min_time="$MIN_TIME"
               --benchmark_out="$OUT/$run.json" --benchmark_out_format=json "$@")
    [ "$pin" = all ] || cmd=(taskset -c "$pin" "${cmd[@]}")
    if [ "$NAMES_ONLY" = 1 ]; then
        # The names it would run, as the filter given leaves them.
        local filter=() a
        for a in "$@"; do [[ "$a" == --benchmark_filter=* ]] && filter=("$a"); done
        "$prog" --benchmark_list_tests=true "${filter[@]}" >"$OUT/$run.names" 2>/dev/null ||
            note "$run: $(basename "$prog") did not list its benchmarks"
        return 0
    fi
    note "$run: $(basename "$prog") on ${pin/all/all cores}, $reps repetition(s)"
    # From the output directory: whatever a benchmark writes stays there.
    if ! (cd "$OUT" && "${cmd[@]}") >"$OUT/$run.txt" 2>&1; then
        note "$run: $(basename "$prog") failed (see $OUT/$run.txt)"
    fi
}
# The programs that open a window, under a private X server of our own.
XVFB_PID=""
trap '[ -z "$XVFB_PID" ] || kill "$XVFB_PID" 2>/dev/null || true' EXIT
gbx() {
    if [ "$NAMES_ONLY" = 1 ]; then gb "$@"; return; fi
    if [ -z "$XVFB_PID" ]; then
        Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp 3>"$OUT/display" >"$OUT/xvfb.log" 2>&1 &
        XVFB_PID=$!
        local i
        for i in $(seq 100); do [ -s "$OUT/display" ] && break; sleep 0.1; done
    fi
    [ -s "$OUT/display" ] || { note "$1: Xvfb gave no display"; return 0; }
    DISPLAY=":$(head -n1 "$OUT/display")" gb "$@"
}

B="$BUILD/bench"
# Repetitions that take long (paced frames, 3 s cases) are fewer.
FEW=$(( REPS > 3 ? 3 : REPS ))
gb gb.queue1 "$CORE1" "$B/blocks_queue_bench" "$REPS"
gb gb.chunk1 "$CORE1" "$B/chunk_bench" "$REPS"
gb gb.ent1 "$CORE1" "$B/entities_bench" "$REPS"
gb gb.items1 "$CORE1" "$B/items_bench" "$REPS"
gb gb.mobs1 "$CORE1" "$B/mobs_bench" "$REPS"
gb gb.spawn "$CORE1" "$B/mob_spawn_bench" 1
gb gb.gen1 "$CORE1" "$B/worldgen_bench" "$REPS"
gb gb.mesh1 "$CORE1" "$B/light_mesh_bench" "$REPS"
gb gb.store1 "$CORE1" "$B/world_store_bench" "$REPS" --benchmark_filter='GridSetUp|threads:1/|Save400'
gb gb.store2 "$CORE2" "$B/world_store_bench" "$REPS" \
    --benchmark_filter='(GenerateSquare|LoadSquareFromRegionFiles)/threads:[12]/(view:20|literal:0)'
gb gb.storeN all "$B/world_store_bench" "$REPS" --benchmark_filter='threads:0'
gb gb.save1 "$CORE1" "$B/save_bench" "$REPS"
gb gb.walk all "$B/player_walk_bench" "$REPS"
gb gb.auto all "$B/autosave_bench" "$FEW"
gbx gb.ui1 "$CORE1" "$B/ui_world_bench" "$REPS"
gbx gb.fps all "$BUILD/tests/render/render_fps" "$FEW"

if [ "$NAMES_ONLY" = 1 ]; then
    rc=0; check_names || rc=1
    rm -rf "$OUT"; exit "$rc"
fi

note "the real game: $GAME_RUNS session(s) at each of views 12 and 20"
"$HERE/game_timing.sh" "$BUILD" "$GAME_RUNS" >"$OUT/game.kv" 2>"$OUT/game.txt" ||
    note "game_timing.sh failed (see $OUT/game.txt)"
note "the replay speed (about 2 minutes)"
if "$HERE/replay_speed.sh" "$BUILD" >"$OUT/replay.txt" 2>"$OUT/replay.err"; then
    perl -ne 'print "view$1.speed $2\nview$1.kb_per_minute $3\nview$1.bytes_per_frame $4\n"
        if /^view (\d+): .* ([\d.]+) times real time \(.*\); the replay \d+ bytes, ([\d.]+) KB a minute, ([\d.]+) bytes a frame/' \
        "$OUT/replay.txt" >"$OUT/replay.kv"
else
    note "replay_speed.sh failed (see $OUT/replay.err)"
fi

# --- The values: each benchmark's repetitions reduced to medians (times as
# real_* and cpu_* in ns, us and ms, counters as they are) and the scripts'
# key-value lines, into values.kv as "RUN|NAME|FIELD VALUE" ---
perl -MJSON::PP -e '
    my ($out) = @ARGV; my %vals;
    sub median { my @s = sort { $a <=> $b } @_; my $n = @s; return $n % 2 ? $s[$n / 2] : ($s[$n / 2 - 1] + $s[$n / 2]) / 2; }
    my %scale = (ns => 1, us => 1e3, ms => 1e6, s => 1e9);
    my %skip = map { $_ => 1 } qw(name run_name run_type repetitions repetition_index threads iterations real_time
        cpu_time time_unit family_index per_family_instance_index label aggregate_name aggregate_unit error_occurred error_message);
    for my $f (glob "$out/gb.*.json") {
        my ($run) = $f =~ m{/(gb\.[^/]+)\.json$};
        open my $h, "<", $f or next; local $/; my $j = eval { decode_json(<$h>) } or next;
        my %runs;
        for my $b (@{ $j->{benchmarks} }) {
            next if ($b->{run_type} // "iteration") ne "iteration" || $b->{error_occurred};
            (my $name = $b->{run_name} // $b->{name}) =~ s{/(real_time|iterations:\d+|min_time:[\d.]+|repeats:\d+)}{}g;
            my $ns = $scale{ $b->{time_unit} // "ns" };
            for my $u (qw(ns us ms)) {
                push @{ $runs{$name}{"real_$u"} }, $b->{real_time} * $ns / $scale{$u};
                push @{ $runs{$name}{"cpu_$u"} }, $b->{cpu_time} * $ns / $scale{$u};
            }
            for my $k (keys %$b) { push @{ $runs{$name}{$k} }, $b->{$k} unless $skip{$k} || ref $b->{$k}; }
        }
        for my $n (keys %runs) { $vals{"$run|$n|$_"} = median(@{ $runs{$n}{$_} }) for keys %{ $runs{$n} }; }
    }
    for my $kv ("game", "replay") {
        open my $h, "<", "$out/$kv.kv" or next; my %list;
        while (<$h>) { push @{ $list{$1} }, $2 if /^(\S+) ([-\d.eE+]+)$/; }
        $vals{"$kv|$_|"} = median(@{ $list{$_} }) for keys %list;
    }
    open my $o, ">", "$out/values.kv" or die; print $o "$_ $vals{$_}\n" for sort keys %vals;
' "$OUT"

# --- The table ---
meta="$(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git -C "$HERE" rev-parse --short HEAD 2>/dev/null || echo unknown)"
meta+=", $( [ "$QUICK" = 1 ] && echo "quick: one repetition" || echo "medians of $REPS repetitions ($FEW for the paced and 3 s cases)")"
meta+=", $GAME_RUNS session(s) of the real game a view; pinned runs on core $CORE1 (two cores: $CORE2)"
meta+="; $(nproc) cores, load average $load_before at the start and $(cut -d' ' -f1-3 /proc/loadavg) at the end"
meta+=" (a loaded machine stretches the wall-clock figures, the multi-threaded ones most); $(( $(date +%s) - started )) s."
echo "$meta" >"$OUT/meta.txt"
print_table

