#!/usr/bin/env bash
# A soak: seeded random play input (walking, sprinting, sneaking, jumping,
# flight, mouse look, both buttons held and clicked, the wheel, quick-slot
# keys, throwing, the item panels with random clicks and drags, Escape and
# the menus, the time and home keys) driven into the game on a known world
# with stocked slots, for one minute (ten under QUARRION_LONG=1) after a
# fixed tour of the game's states. Then: no
# sanitizer report, the game still running and closing normally on the
# close request, its memory after the warm-up not grown by more than
# SOAK_RSS_LIMIT_KIB, and the slot loading again.
#
#   Q_SOAK_SEED=N    another sequence of input (the seed is printed)
#   Q_SOAK_SECS=N    the length of the play in seconds, the tour's within
#                    it (one under 120 s is played after the tour)
#
# On failure the temp dir keeps soak.replay (the game's recording of the
# play, replayable with ./quarrion --replay) beside the game's files.
source "$(dirname "$0")/lib.sh"

SOAK_SEED=${Q_SOAK_SEED:-24031}
SOAK_SECS=${Q_SOAK_SECS:-60}
if [ -z "${Q_SOAK_SECS:-}" ] && [ "${QUARRION_LONG:-0}" != 0 ]; then SOAK_SECS=600; fi
# The first minute is the warm-up: a fixed tour first (warmup_tour) that
# meets what random play may meet only late, then random play until the
# minute is up; the level is the median RSS of the half minute after it.
# A short soak plays its time after the tour, the first quarter of it the
# rest of the warm-up, and takes quarters for the levels.
SOAK_WARMUP_SECS=60
SOAK_LEVEL_SECS=30
if [ "$SOAK_SECS" -lt 120 ]; then SOAK_LEVEL_SECS=$((SOAK_SECS / 4)); fi

q_init
q_make_run_dir
# A sanitizer build keeps freed memory away from reuse in a quarantine of
# up to 256 MiB, which would show as growth: a small one still catches a
# use of memory freed shortly before. (At 16 MiB, the meshes passing
# through it moved the half-minute levels by up to 10 MiB.)
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=4"
# Growth allowed from the warm-up's end to the end of the play. After the
# tour, ten minutes grew by 3 to 9.5 MiB in Release (more the more rounds
# the machine played, most of it in the first five minutes) and by 0 to
# 4 MiB in the sanitizer build; one minute by -1 to 2.5 MiB in either. None of it is a leak the heap
# profiler finds: the terrain tile caches of the generating threads (a
# thread's 1.5 MiB made as it first generates, and filled as the play
# reaches further) and the heap's high-water mark. A leak of 25 KiB a
# second (a kilobyte or two a frame here) passes the ten-minute limits.
if [ "$SOAK_SECS" -lt 120 ]; then
    SOAK_RSS_LIMIT_KIB=$((8 * 1024))
elif grep -qa __asan_init "$QUARRION_RUN_DIR/quarrion"; then
    SOAK_RSS_LIMIT_KIB=$((8 * 1024))
else
    SOAK_RSS_LIMIT_KIB=$((12 * 1024))
fi

q_log "seed $SOAK_SEED, $SOAK_SECS s of play (Q_SOAK_SEED=$SOAK_SEED to repeat)"
t0=$(q_now_us)
since() { echo "$(( ($(q_now_us) - t0) / 1000000 ))s"; }
soak_fail() {
    [ -f "$Q_RUN/game0/replay" ] && [ ! -f "$Q_TMP/soak.replay" ] && cp "$Q_RUN/game0/replay" "$Q_TMP/soak.replay"
    # A "Load Game" of the menus starts a new recording; the one before it.
    [ -f "$Q_RUN/game0/replay.prev" ] && [ ! -f "$Q_TMP/soak.replay.prev" ] && cp "$Q_RUN/game0/replay.prev" "$Q_TMP/soak.replay.prev"
    q_log "seed $SOAK_SEED; the play's recording: $Q_TMP/soak.replay (cd $Q_TMP/run && ./quarrion --replay ../soak.replay)"
    [ -s "$Q_TMP/actions.txt" ] && { q_log "last actions:"; tail -n 8 "$Q_TMP/actions.txt" | sed 's/^/    /' >&2; }
    q_fail "$@"
}
sanitizer_check() {
    if grep -Eq "Sanitizer|runtime error:" "$Q_TMP/game.err" "$Q_RUN/log.txt" 2>/dev/null; then
        q_log "sanitizer report:"; grep -E -A30 "Sanitizer|runtime error:" "$Q_TMP/game.err" | head -n 60 | sed 's/^/    /' >&2
        soak_fail "a sanitizer report $1"
    fi
}

# The game ended on its own: its report, its status.
game_gone() {
    local rc=0
    wait "$Q_GAME_PID" || rc=$?
    Q_GAME_PID=""
    sanitizer_check "as the game ended (status $rc)"
    soak_fail "the game ended with status $rc $1"
}

# The known world: seed 777's grass plain, the player and the spawn point
# standing on it, quick slots of things to place, light, pour, eat and
# dig with, wood, ladders, a door and a bed in the inventory.
q_fixed_world_slot0 777 52.5
f="$Q_RUN/game0/gamedata"
q_put_f32 "$f" 18028 16384.5; q_put_f32 "$f" 18032 52.5; q_put_f32 "$f" 18036 16384.5
k=0
for s in $((1 | 63 << 16)) $((38 | 3 << 16)) 1080 1051 69 $((120 | 15 << 16)) $((1060 | 9 << 16)) 1033 1050 $((12 | 31 << 16)); do
    q_put_u32 "$f" $((18160 + 4 * k)) "$s"; k=$((k + 1))
done
k=0
for s in $((17 | 7 << 16)) $((110 | 7 << 16)) 125 135 $((1049 | 3 << 16)) 1028; do
    q_put_u32 "$f" $((18040 + 4 * k)) "$s"; k=$((k + 1))
done

q_start_slot0
q_wait_play "$Q_TMP/play.png" 90
q_log "in play after $(since)"

RANDOM=$SOAK_SEED
rnd() { echo $(( $1 + RANDOM % ($2 - $1 + 1) )); }  # rnd LO HI, both included
PACE=$(q_paced 1)

# What the screen shows: play (the crosshair), the death screen (the top
# bevel of "Respawn", between the rows of the other menus), a menu with a
# button in the first row (the top bevel of "Back To Game" on the main
# menu, but the options and controls have one there too), the item panels
# (inventory slot 6's grey) or something else (the key capture, a frame
# caught in between).
screen_state() {
    local px p q
    q_screenshot "$Q_TMP/state.png"
    q=""
    for p in 505,368 512,352 450,164 392,638; do
        q+="%[fx:int(255*p{$p}.r+0.5)],%[fx:int(255*p{$p}.g+0.5)],%[fx:int(255*p{$p}.b+0.5)] "
    done
    px=$(convert "$Q_TMP/state.png" -format "$q" info:)
    set -- $px
    if [ "$1" = 255,255,255 ]; then echo play
    elif [ "$2" = 224,224,224 ]; then echo dead
    elif [ "$3" = 224,224,224 ]; then echo menu
    elif [ "$4" = 160,160,160 ]; then echo panels
    else echo other; fi
}
# Waits up to T seconds (scaled) for screen_state to show STATE.
wait_state() {
    local want="$1" end s=""; end=$(q_deadline "$2")
    while :; do
        q_game_running || game_gone "while waiting for $want"
        s=$(screen_state)
        [ "$s" = "$want" ] && return 0
        q_past "$end" && return 1
        sleep 0.2
    done
}
# Back to play from wherever the input left the game: "Respawn" on the
# death screen, 'e' from the panels and every menu.
# Each step waits for the screen to leave the state it acted on, so that a
# slow frame does not get the same key twice.
to_play() {
    local end s; end=$(q_deadline 60)
    while :; do
        q_game_running || game_gone "during the input"
        s=$(screen_state)
        [ "$s" = play ] && return 0
        if q_past "$end"; then
            cp "$Q_TMP/state.png" "$Q_TMP/stuck.png"
            # Where a hung game is: its stacks, when a debugger is at hand.
            if command -v gdb >/dev/null 2>&1; then
                gdb -p "$Q_GAME_PID" -batch -ex "thread apply all bt" >"$Q_TMP/stuck-stacks.txt" 2>&1 || true
                q_log "the game's main thread (all in stuck-stacks.txt):"
                sed -n '/^Thread 1 /,/^\[Inferior/p' "$Q_TMP/stuck-stacks.txt" | head -n 30 | sed 's/^/    /' >&2
            fi
            soak_fail "no way back to play within $(q_secs 60)s; last seen: $s (stuck.png)"
        fi
        if [ "$s" = dead ]; then
            xdotool mousemove 512 368 sleep 0.1 mousedown 1 sleep 0.05 mouseup 1
        else
            q_key e
        fi
        local e2; e2=$(q_deadline 5)
        while ! q_past "$e2" && [ "$(screen_state)" = "$s" ]; do sleep 0.2; done
    done
}

# A burst of play: a few random actions sent as one xdotool command.
play_burst() {
    local args=() n i a t dx dy keys k
    n=$(rnd 2 6)
    for i in $(seq 1 "$n"); do
        a=$(rnd 0 99); t=$(awk -v r="$(rnd 2 15)" -v p="$PACE" 'BEGIN { printf "%.2f", r / 10 * p }')
        if [ "$a" -lt 25 ]; then
            # Walking with any of the movement keys, jump and sneak.
            keys=()
            for k in w a s d space Shift_L; do [ "$(rnd 0 2)" = 0 ] && keys+=("$k"); done
            [ ${#keys[@]} -gt 0 ] || keys=(w)
            args+=(keydown "${keys[@]}" sleep "$t" keyup "${keys[@]}")
        elif [ "$a" -lt 30 ]; then
            args+=(key w sleep 0.08 keydown w sleep "$t" keyup w)             # sprint
        elif [ "$a" -lt 48 ]; then
            dx=$(rnd -300 300); dy=$(rnd -120 120)                           # look
            while [ "$dx" -ne 0 ] || [ "$dy" -ne 0 ]; do
                local sx=$(( dx > 4 ? 4 : (dx < -4 ? -4 : dx) )) sy=$(( dy > 4 ? 4 : (dy < -4 ? -4 : dy) ))
                args+=(mousemove_relative -- "$sx" "$sy" sleep 0.004)
                dx=$((dx - sx)); dy=$((dy - sy))
            done
        elif [ "$a" -lt 60 ]; then
            args+=(mousedown 1 sleep "$t" mouseup 1)                          # mine, hit
        elif [ "$a" -lt 69 ]; then
            args+=(mousedown 3 sleep "$(q_paced 0.4)" mouseup 3)             # place, use
        elif [ "$a" -lt 71 ]; then
            args+=(click 2)
        elif [ "$a" -lt 75 ]; then
            args+=(click --repeat "$(rnd 1 3)" "$(rnd 4 5)")                   # wheel
        elif [ "$a" -lt 83 ]; then
            args+=(key "$(rnd 0 9)")                                        # quick slot
        elif [ "$a" -lt 87 ]; then
            args+=(key q)                                                   # throw
        elif [ "$a" -lt 93 ]; then
            args+=(key f)                                                   # flight
            k=$([ "$(rnd 0 1)" = 0 ] && echo x || echo z)
            args+=(keydown "$k" sleep "$t" keyup "$k")
        elif [ "$a" -lt 96 ]; then
            args+=(key h)                                                   # time
        elif [ "$a" -lt 98 ]; then
            args+=(key t)                                                   # home
        else
            args+=(key F3)
        fi
        args+=(sleep 0.05)
    done
    echo "$(stamp)s play: ${args[*]}" | cut -c1-400 >>"$Q_TMP/actions.txt"
    xdotool "${args[@]}"
}

# The item panels: 'e', random left and right clicks and drags over them
# (the inventory, character, crafting panels, the "Crafting" button, the
# palette in creative mode), then 'e' again.
panels_round() {
    echo "$(stamp)s panels" >>"$Q_TMP/actions.txt"
    q_key e
    wait_state panels 20 || return 0  # to_play sorts out where it went
    panels_seen=$((panels_seen + 1))
    local i n x y args=()
    n=$(rnd 4 14)
    for i in $(seq 1 "$n"); do
        if [ "$(rnd 0 2)" = 0 ]; then x=$(rnd 0 1023); y=$(rnd 0 767)
        else x=$(rnd 250 780); y=$(rnd 150 740); fi
        case $(rnd 0 5) in
            0|1|2) args+=(mousemove "$x" "$y" sleep 0.1 mousedown 1 sleep 0.05 mouseup 1) ;;
            3) args+=(mousemove "$x" "$y" sleep 0.1 mousedown 3 sleep 0.05 mouseup 3) ;;
            4) args+=(mousemove "$x" "$y" sleep 0.1 mousedown 1 sleep 0.05
                      mousemove "$(rnd 250 780)" "$(rnd 150 740)" sleep 0.1 mouseup 1) ;;
            5) args+=(mousemove 545 352 sleep 0.1 mousedown 1 sleep 0.05 mouseup 1) ;;  # "Crafting"
        esac
        args+=(sleep "$(q_paced 0.15)")
    done
    echo "  clicks: ${args[*]}" | cut -c1-400 >>"$Q_TMP/actions.txt"
    xdotool "${args[@]}"
    q_key e
}

# Escape (the game saves), then a random walk through the menus by rows
# that are safe from every menu the walk may be on: never "Exit" (main
# row 3) nor a "New Game" of another slot; back to play by "Back To Game"
# or 'e'.
menu_click() { q_click_menu_row "$1"; sleep "$(q_paced 0.4)"; }
menus_round() {
    echo "$(stamp)s menus" >>"$Q_TMP/actions.txt"
    q_key Escape
    wait_state menu 60 || return 0
    menus_seen=$((menus_seen + 1))
    local r
    case $(rnd 0 5) in
        0) echo "  back" >>"$Q_TMP/actions.txt"; menu_click 0 ;;
        1) echo "  options, controls" >>"$Q_TMP/actions.txt"
           menu_click 2; menu_click 0
           for r in $(seq 1 "$(rnd 1 3)"); do
               case $(rnd 0 4) in
                   0) menu_click 0; q_key w ;;   # "Set Forward", given its own key
                   1) menu_click 4; q_key q ;;   # "Set Throw"
                   2) menu_click 5 ;;            # invert X
                   3) menu_click 6 ;;            # invert Y
                   4) menu_click 7 ;;            # sensitivity
               esac
               sleep "$(q_paced 0.3)"
           done
           menu_click 8 ;;                       # "Back" to the options
        2) echo "  options, gameplay" >>"$Q_TMP/actions.txt"
           menu_click 2; menu_click 1
           menu_click "$(rnd 0 2)" ;;            # mode, difficulty, block ticks
        3) echo "  options, graphics" >>"$Q_TMP/actions.txt"
           menu_click 2; menu_click 2
           menu_click 0 ;;                       # mipmapping
        4) echo "  start game, back" >>"$Q_TMP/actions.txt"
           menu_click 1; menu_click 5 ;;
        5) if [ "$(rnd 0 3)" = 0 ]; then
               echo "  start game, load slot 0" >>"$Q_TMP/actions.txt"
               menu_click 1; menu_click 0
               wait_state play 90 || true
           else
               echo "  options, back" >>"$Q_TMP/actions.txt"
               menu_click 2
           fi ;;
    esac
    # From a sub-menu 'e' goes straight back to play.
}

# Seconds since the start of the play, for the actions and RSS logs.
stamp() { echo $(( ($(q_now_us) - start) / 1000000 )); }
# The warm-up's tour: every drawing state and every one-off use of memory
# that random play may meet only late, met once before the level is
# taken, so that what is measured after it is growth and not a first
# meeting. A screenshot (F2: once its big copies are freed the C library
# keeps blocks of that size in the heap instead of mapping them apart),
# the info lines, the night, the panels and the crafting panel, the menus
# (each options page), and a load of the slot
# (the world read again, the recording started anew). Each step is taken
# from the state it needs; one missed on a slow frame is only a weaker
# warm-up.
tour_panels() {
    q_key e
    wait_state panels 20 || return 0
    xdotool mousemove 545 352 sleep 0.1 mousedown 1 sleep 0.05 mouseup 1 sleep "$(q_paced 0.4)" \
        mousemove 300 500 sleep 0.1 mousedown 1 sleep 0.05 mouseup 1 sleep "$(q_paced 0.3)" \
        mousemove 300 500 sleep 0.1 mousedown 1 sleep 0.05 mouseup 1 sleep "$(q_paced 0.3)"
    q_key e
}
tour_menu() {
    to_play
    q_key Escape
    wait_state menu 60
}
warmup_tour() {
    echo "$(stamp)s tour" >>"$Q_TMP/actions.txt"
    q_key F3
    xdotool keydown w sleep "$(q_paced 1)" keyup w
    q_key F2
    local i
    for i in $(seq 1 12); do q_key h; sleep "$(q_paced 0.15)"; done
    xdotool keydown s sleep "$(q_paced 1)" keyup s
    q_key F3
    tour_panels
    if tour_menu; then
        menu_click 2; menu_click 0; menu_click 8                 # controls, "Back"
        menu_click 1; menu_click 3                               # gameplay, "Back"
        menu_click 2; menu_click 1                               # graphics, "Back"
        menu_click 3                                             # "Back"
        menu_click 1; menu_click 0                               # load slot 0
        wait_state play 90 || true
    fi
    to_play
    echo "$(stamp)s tour done" >>"$Q_TMP/actions.txt"
}

# RSS of the game in KiB.
rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$Q_GAME_PID/status" 2>/dev/null || echo 0; }

: >"$Q_TMP/actions.txt"
: >"$Q_TMP/rss.txt"
start=$(q_now_us)
rounds=0 panels_seen=0 menus_seen=0
# RSS twice a second, with the seconds since the start of the play.
( while [ -r "/proc/$Q_GAME_PID/status" ]; do
      echo "$(( ($(q_now_us) - start) / 1000000 )) $(rss_kib)"; sleep 0.5
  done >>"$Q_TMP/rss.txt" ) &
sampler=$!
warmup_tour
tour_secs=$(stamp)
q_log "the warm-up's tour took ${tour_secs}s"
# A long soak's time holds the tour and its warm-up is its first minute
# (10 s past the tour at least); a short one plays its time after the
# tour, the first quarter of it the rest of the warm-up.
if [ "$SOAK_SECS" -lt 120 ]; then
    end=$(($(q_now_us) + SOAK_SECS * 1000000))
    SOAK_WARMUP_SECS=$((tour_secs + SOAK_LEVEL_SECS))
else
    end=$((start + SOAK_SECS * 1000000))
    [ "$SOAK_WARMUP_SECS" -ge $((tour_secs + 10)) ] || SOAK_WARMUP_SECS=$((tour_secs + 10))
fi
while [ "$(q_now_us)" -lt "$end" ]; do
    to_play
    sanitizer_check "during play"
    # Mostly play; the panels and the menus in every sixth round and now
    # and then besides.
    a=$(rnd 0 99)
    case $((rounds % 6)) in 1) a=80 ;; 3) a=90 ;; esac
    if [ "$a" -lt 80 ]; then play_burst
    elif [ "$a" -lt 90 ]; then panels_round
    elif [ "$a" -lt 99 ]; then menus_round
    else echo "$(stamp)s F2" >>"$Q_TMP/actions.txt"; q_key F2; fi
    rounds=$((rounds + 1))
done
# A slow machine may have spent the time on few rounds: the panels and
# the menus at least once each.
if [ "$panels_seen" -eq 0 ]; then to_play; panels_round; fi
if [ "$menus_seen" -eq 0 ]; then to_play; menus_round; fi
to_play
kill "$sampler" 2>/dev/null; wait "$sampler" 2>/dev/null || true
sanitizer_check "during play"
q_game_running || game_gone "before the end of the play"

# The close request saves and ends the game with status 0.
q_close_window "$wid"
exit_end=$(q_deadline 90)
while q_game_running && ! q_past "$exit_end"; do sleep 0.2; done
q_game_running && soak_fail "the game did not end within $(q_secs 90)s of the close request"
rc=0; wait "$Q_GAME_PID" || rc=$?
Q_GAME_PID=""
cp "$Q_RUN/game0/replay" "$Q_TMP/soak.replay"
cp "$Q_RUN/game0/replay.prev" "$Q_TMP/soak.replay.prev"
[ "$rc" -eq 0 ] || { sanitizer_check "at shut-down"; soak_fail "the game exited with status $rc"; }
sanitizer_check "at shut-down"
grep -q "^feet pos(y)" "$Q_RUN/log.txt" || soak_fail "shut-down did not run"

[ "$panels_seen" -gt 0 ] && [ "$menus_seen" -gt 0 ] ||
    soak_fail "the input never reached the panels ($panels_seen) or the menus ($menus_seen) in $rounds rounds"

# Memory: the level at the end of the warm-up against the level at the
# end, each the median of the samples over SOAK_LEVEL_SECS (meshes and
# buffers come and go by a few MiB from one sample to the next).
level() {
    awk -v a="$1" -v b="$2" '$1 >= a && $1 < b { print $2 }' "$Q_TMP/rss.txt" | sort -n |
        awk '{ v[n++] = $1 } END { print (n ? v[int((n - 1) / 2)] : 0) }'
}
read -r base_t base < <(awk -v w="$SOAK_WARMUP_SECS" '$1 >= w { print; exit }' "$Q_TMP/rss.txt")
read -r last_t last < <(tail -n1 "$Q_TMP/rss.txt")
base_level=$(level "$SOAK_WARMUP_SECS" $((SOAK_WARMUP_SECS + SOAK_LEVEL_SECS)))
end_level=$(level $((last_t - SOAK_LEVEL_SECS + 1)) $((last_t + 1)))
[ "${base:-0}" -gt 0 ] && [ "$base_level" -gt 0 ] && [ "$end_level" -gt 0 ] || soak_fail "no RSS samples after the warm-up"
growth=$((end_level - base_level))
q_log "rounds $rounds (panels $panels_seen, menus $menus_seen); RSS $((base / 1024)) MiB at ${base_t}s, $((last / 1024)) MiB at ${last_t}s; level $base_level KiB after the warm-up, $end_level KiB at the end: growth $growth KiB, limit $SOAK_RSS_LIMIT_KIB KiB"
[ "$growth" -le "$SOAK_RSS_LIMIT_KIB" ] ||
    soak_fail "RSS grew by $growth KiB after the warm-up (limit $SOAK_RSS_LIMIT_KIB KiB); samples in $Q_TMP/rss.txt"

# The slot loads again.
: >"$Q_TMP/game.err"
q_start_slot0
# A player who died just before the close comes back to the death screen.
loaded() { local v; v=$(screen_state); [ "$v" = dead ] && v=play; echo "$v"; }
q_wait_until "the slot to load into play or the death screen" 90 'v == "play"' loaded
to_play
grep -q "Could not load game" "$Q_RUN/log.txt" && soak_fail "the slot did not load: $(grep "Could not load" "$Q_RUN/log.txt")"
q_close_window "$wid"
q_wait_exit 90
sanitizer_check "on loading the slot again"
q_log "ok after $(since)"
