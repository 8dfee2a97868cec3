# Helpers for end-to-end tests that drive the real game under X.
#
# Source it from tests/e2e/<name>_test.sh:
#
#   source "$(dirname "$0")/lib.sh"
#   q_init                       # own Xvfb, temp dir, cleanup on exit
#   q_make_run_dir               # fresh run dir: quarrion, Data/, game0..game4
#   q_start_game                 # starts it there
#   wid=$(q_wait_window "Quarrion beta3.1")   # passes the launcher (Return)
#   q_key Escape; q_click 1 512 384; q_screenshot "$Q_TMP/a.png"
#   q_pixel "$Q_TMP/a.png" 10 10     # -> 127,127,255
#   q_close_window "$wid"; q_wait_exit
#
# Environment (set by tests/CMakeLists.txt): QUARRION_RUN_DIR (the built run
# directory), QUARRION_BUILD_DIR (for tools such as wmclose).
# Q_KEEP=1 keeps the temp dir; Q_USE_DISPLAY=1 uses $DISPLAY instead of a
# private Xvfb (for watching a test). Sound goes to the sound library's
# silent output unless ALSOFT_DRIVERS or ALSOFT_CONF is set (tests that
# record the mix point ALSOFT_CONF at a wave writer, see q_record_sound).
#
# Checks wait for the state they look at (q_wait_until and the q_wait_*
# forms below): they poll until a deadline, then fail naming what was
# awaited, for how long and the value last seen. Deadlines are multiplied
# by Q_TIME_FACTOR, by default 3 when the game is the sanitizer build (it
# runs several times slower) and 1 otherwise.
#
# What keeps a test from failing now and then (CI may be 2 loaded cores,
# the sanitizer build a few frames a second):
# - A known world. A New Game is seeded from the clock: its spawn may be
#   on water (the player sinks), in a wood, on a slope. Make the world with
#   q_fixed_world_slot0 SEED EYE (seed 777: a grass plain, ground row 50
#   round the spawn column, eye 52.5 standing on it; or dropped from the
#   default 90 and q_wait_landed), then patch the gamedata (quick slots at
#   18160, the spawn point at 18028) before q_start_slot0. Do not set the
#   seed by hand: the first world's region files and structures would stay.
# - Wait on the state, never sleep and look once: q_wait_play before any
#   input meant for play, q_wait_game_menu / q_wait_slots / a caption's
#   q_wait_crop_change before a click meant for a panel (over a game the
#   main menu's first button shows the face q_wait_slots looks for: wait
#   for the caption at the top to change instead), q_wait_file and
#   q_wait_log for files and log lines, q_wait_landed for a player at rest.
#   A sleep only paces input (a key held, a button held with q_paced).
# - The game's state in its files: Escape writes the gamedata (the eye at
#   18016, the dimension at 18264; q_save_and_resume, q_eye_from_save),
#   region files hold the changed chunks (q_blocks, q_region_block). They
#   are exact where a screenshot is not; look at the screen for what only
#   the screen shows, and keep the screenshot in the failure. A region
#   file written proves no trip or save of the test's own: the autosave
#   writes them too, 25 s of play after the last Escape (a slow run gets
#   there); make sure with the saved gamedata.
# - Distances walked or flown for a fixed time depend on the frame times
#   (a frame over a second counts as half a second): where the test needs
#   the player somewhere, move, save and read the eye until it is there.
#   One long frame also moves a walking body two cells at once, past a
#   portal's cell or over a platform's edge: sneak (shift held) to walk
#   into a cell or along an edge (a sneaking body does not jump a gap).
#   Flight moves 30 cells a second: a height reached by taps of a key is
#   a matter of luck on a slow build; land on something instead.
# - Turn with q_look / q_aim only: they keep every pixel of motion (see
#   q_look). The yaw is not saved, so it is tracked (Q_YAW_PX) from 0 at a
#   load; the pitch is reset against its stop (q_reset_pitch). After a
#   grab (play entered or resumed) the game drops nine motion events:
#   q_save_and_resume sends ones that cancel out for them.
# - A press and release within one frame may never reach the game: hold a
#   button for q_paced 0.4 (q_use).
# - Try it under load before committing: Q_STRESS_TESTS=NAME
#   tests/e2e/stress.sh 4 4 build build-asan (see stress.sh).

set -euo pipefail

Q_NAME=$(basename "${0%.sh}")
Q_TMP=""
Q_RUN=""
Q_GAME_PID=""
Q_XVFB_PID=""
Q_WMCLOSE="${QUARRION_BUILD_DIR:-}/tests/wmclose"

q_log() { echo "[$Q_NAME] $*" >&2; }

# Reports the failure with what the game left behind, and ends the test.
q_fail() {
    q_log "FAIL: $*"
    if [ -n "$Q_RUN" ] && [ -f "$Q_RUN/log.txt" ]; then
        q_log "log.txt:"; sed 's/^/    /' "$Q_RUN/log.txt" >&2 || true
    fi
    for f in "$Q_TMP/game.out" "$Q_TMP/game.err"; do
        if [ -s "$f" ]; then q_log "$(basename "$f") (last lines):"; tail -n 20 "$f" | sed 's/^/    /' >&2; fi
    done
    exit 1
}

q_cleanup() {
    local rc=$?
    if [ -n "$Q_GAME_PID" ] && kill -0 "$Q_GAME_PID" 2>/dev/null; then
        kill "$Q_GAME_PID" 2>/dev/null || true
        sleep 0.2
        kill -9 "$Q_GAME_PID" 2>/dev/null || true
    fi
    if [ -n "$Q_XVFB_PID" ]; then kill "$Q_XVFB_PID" 2>/dev/null || true; fi
    if [ -n "$Q_TMP" ]; then
        if [ "${Q_KEEP:-0}" = 1 ] || [ $rc -ne 0 ]; then
            q_log "files kept in $Q_TMP"
        else
            rm -rf "$Q_TMP"
        fi
    fi
    exit $rc
}

# Starts a private X server on a free display (Xvfb picks the number, so
# tests can run in parallel), makes the temp dir and installs the cleanup.
q_init() {
    [ -n "${QUARRION_RUN_DIR:-}" ] || q_fail "QUARRION_RUN_DIR is not set"
    [ -x "$QUARRION_RUN_DIR/quarrion" ] || q_fail "no game at $QUARRION_RUN_DIR/quarrion"
    if [ -z "${Q_TIME_FACTOR:-}" ]; then
        Q_TIME_FACTOR=1
        if grep -qa __asan_init "$QUARRION_RUN_DIR/quarrion"; then Q_TIME_FACTOR=3; fi
    fi
    Q_TMP=$(mktemp -d "${TMPDIR:-/tmp}/quarrion-$Q_NAME.XXXXXX")
    trap q_cleanup EXIT
    trap 'exit 130' INT TERM
    export SDL_VIDEODRIVER=x11
    # Quiet and the same on every machine, sound card or not.
    if [ -z "${ALSOFT_DRIVERS:-}" ] && [ -z "${ALSOFT_CONF:-}" ]; then export ALSOFT_DRIVERS=null; fi
    if [ "${Q_USE_DISPLAY:-0}" = 1 ] && [ -n "${DISPLAY:-}" ]; then return 0; fi
    local fdfile="$Q_TMP/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp \
        3>"$fdfile" >"$Q_TMP/xvfb.log" 2>&1 &
    Q_XVFB_PID=$!
    local end; end=$(q_deadline 20)
    until [ -s "$fdfile" ]; do
        kill -0 "$Q_XVFB_PID" 2>/dev/null || q_fail "Xvfb did not start: $(cat "$Q_TMP/xvfb.log")"
        q_past "$end" && q_fail "Xvfb gave no display number within $(q_secs 20)s"
        sleep 0.05
    done
    export DISPLAY=":$(head -n1 "$fdfile")"
}

# Makes a fresh run directory $Q_TMP/run (or the one given) holding a copy
# of the game and Data/ and empty slots game0..game4, so tests do not
# disturb each other or the built run directory.
q_make_run_dir() {
    Q_RUN="${1:-$Q_TMP/run}"
    mkdir -p "$Q_RUN"
    cp "$QUARRION_RUN_DIR/quarrion" "$Q_RUN/"
    rm -rf "$Q_RUN/Data"
    cp -r "$QUARRION_RUN_DIR/Data" "$Q_RUN/Data"
    rm -f "$Q_RUN/Data/settings"
    local s
    for s in 0 1 2 3 4; do rm -rf "$Q_RUN/game$s"; mkdir "$Q_RUN/game$s"; done
}

# Makes the game's sound go to the wave file FILE (absolute) through the
# sound library's wave writer, for the games started after it. The file
# is complete once the game has ended normally.
q_record_sound() {
    local conf="$Q_TMP/alsoft.conf"
    printf '[general]\ndrivers = wave\nchannels = stereo\nfrequency = 44100\nsample-type = int16\n[wave]\nfile = %s\n' \
        "$1" >"$conf"
    unset ALSOFT_DRIVERS
    export ALSOFT_CONF="$conf"
}

# Looks for the effect Data/NAME.wav in the recording FILE; prints
# "score S at T left L right R" (tests/e2e/wavfind.cpp). S near 1 means
# the effect is there; L and R are the channels' energies over it.
q_find_sound() {
    local tool="${QUARRION_BUILD_DIR:-}/tests/wavfind"
    [ -x "$tool" ] || q_fail "wavfind not built at $tool"
    "$tool" "$1" "$QUARRION_RUN_DIR/Data/$2.wav" || q_fail "could not read the recording $1"
}

# Starts the game in $Q_RUN (stdout/stderr into $Q_TMP/game.out, .err).
q_start_game() {
    [ -n "$Q_RUN" ] || q_fail "q_make_run_dir first"
    (cd "$Q_RUN" && exec ./quarrion) >"$Q_TMP/game.out" 2>"$Q_TMP/game.err" &
    Q_GAME_PID=$!
}

q_game_running() { [ -n "$Q_GAME_PID" ] && kill -0 "$Q_GAME_PID" 2>/dev/null; }

# Passes the launcher window WID as a user would: Return on it presses the
# default button, "Launch Game". The pointer goes to the window's centre
# first (focus follows the pointer), which is the centre of the screen.
q_pass_launcher() {
    local geo x y w h i
    geo=$(xdotool getwindowgeometry --shell "$1" 2>/dev/null) || return 0
    x=$(sed -n 's/^X=//p' <<<"$geo"); y=$(sed -n 's/^Y=//p' <<<"$geo")
    w=$(sed -n 's/^WIDTH=//p' <<<"$geo"); h=$(sed -n 's/^HEIGHT=//p' <<<"$geo")
    xdotool mousemove $((x + w / 2)) $((y + h / 2))
    sleep 0.1
    xdotool key Return
    # Wait for it to go, so that a second Return cannot reach the game.
    local end; end=$(q_deadline 3)
    until q_past "$end"; do
        xdotool search --name "^Quarrion Launcher\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
}

# Prints the id of the first window whose name is exactly CAPTION, waiting
# up to TIMEOUT seconds (default 30, scaled). A launcher window met on the way is
# passed with Return, which starts the game as its "Launch Game" does.
# Fails if the game ends first.
q_wait_window() { _q_find_window "$1" "${2:-30}" 0; }

# As q_wait_window, but prints nothing (and succeeds) when the game ends
# before the window appears; q_wait_exit then collects its status.
q_wait_window_or_exit() { _q_find_window "$1" "${2:-30}" 1; }

_q_find_window() {
    local caption="$1" exit_ok="$3" wid="" lwid="" end timeout
    timeout=$(q_secs "$2"); end=$(q_deadline "$2")
    while :; do
        wid=$(xdotool search --name "^${caption}\$" 2>/dev/null | head -n1 || true)
        if [ -n "$wid" ]; then echo "$wid"; return 0; fi
        if [ "$caption" != "Quarrion Launcher" ]; then
            lwid=$(xdotool search --name "^Quarrion Launcher\$" 2>/dev/null | head -n1 || true)
            if [ -n "$lwid" ]; then q_pass_launcher "$lwid"; fi
        fi
        if [ -n "$Q_GAME_PID" ] && ! q_game_running; then
            [ "$exit_ok" = 1 ] && return 0
            q_fail "the game ended before a window named '$caption' appeared"
        fi
        q_past "$end" && break
        sleep 0.1
    done
    q_fail "no window named '$caption' after ${timeout}s"
}

# Sends the window's close request (WM_DELETE_WINDOW), as a title bar's
# close button does.
q_close_window() {
    [ -x "$Q_WMCLOSE" ] || q_fail "wmclose not built at $Q_WMCLOSE"
    "$Q_WMCLOSE" "$1" || q_fail "could not send the close request to $1"
}

# Waits up to TIMEOUT seconds (default 30, scaled) for the game to end and
# checks that it exited with status 0; kills it and fails otherwise.
q_wait_exit() {
    local timeout end rc
    timeout=$(q_secs "${1:-30}"); end=$(q_deadline "${1:-30}")
    while :; do
        if ! q_game_running; then
            rc=0; wait "$Q_GAME_PID" || rc=$?
            Q_GAME_PID=""
            [ "$rc" -eq 0 ] || q_fail "the game exited with status $rc"
            return 0
        fi
        q_past "$end" && break
        sleep 0.1
    done
    q_fail "the game did not end within ${timeout}s"
}

# Input. Focus follows the pointer (there is no window manager) and the
# game window sits at 0,0, so screen and window coordinates agree.
q_key() { xdotool key --delay 30 "$@"; }                  # q_key w Escape F3
q_keydown() { xdotool keydown "$@"; }
q_keyup() { xdotool keyup "$@"; }
q_mousemove() { xdotool mousemove "$1" "$2"; }           # absolute
# Small steps: one large relative move can be clipped at the screen edge.
q_mousemove_relative() {
    local dx="$1" dy="$2" steps="${3:-10}" i
    for i in $(seq 1 "$steps"); do
        xdotool mousemove_relative -- $((dx / steps)) $((dy / steps))
        sleep 0.02
    done
}
# q_click BUTTON [X Y]: 1 left, 2 middle, 3 right.
q_click() {
    if [ $# -ge 3 ]; then xdotool mousemove "$2" "$3"; sleep 0.05; fi
    xdotool click "$1"
}
q_mousedown() { xdotool mousedown "$1"; }
q_mouseup() { xdotool mouseup "$1"; }

# Captures the whole virtual screen (the GL content included) into FILE.
q_screenshot() { import -window root "$1" || q_fail "screenshot failed"; }

# Prints pixel (X, Y) of image FILE as R,G,B (0..255).
q_pixel() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r+0.5)],%[fx:int(255*p{$2,$3}.g+0.5)],%[fx:int(255*p{$2,$3}.b+0.5)]" info:
}
# q_wait_for_pixel FILE "X Y" R,G,B [TIMEOUT]: takes screenshots into FILE
# until pixel (X, Y) shows R,G,B, for up to TIMEOUT seconds (default 30);
# fails when it never does or the game ends.
q_wait_for_pixel() {
    q_wait_shot "pixel $2 to show $3" "${4:-30}" "$1" "v == \"$3\"" q_pixel $2
}
# Checksum of the W x H + X + Y region $2 of image $1: equal when the
# region's pixels are.
q_crop_sum() { convert "$1" -crop "$2" +repage -format "%#" info:; }
# Mean red minus mean green (netherrack and lava above 0.03) and mean blue
# minus mean red (the clear sky about 0.5; grass, dirt, stone and the
# nether's darkness 0 or below) of region $2 of image $1.
q_redness() { convert "$1" -crop "$2" +repage -format "%[fx:mean.r-mean.g]" info:; }
q_blueness() { convert "$1" -crop "$2" +repage -format "%[fx:mean.b-mean.r]" info:; }
# Prints pixel (X, Y) in ImageMagick's own notation, e.g. srgb(127,127,255).
q_pixel_raw() { convert "$1" -format "%[pixel:p{$2,$3}]" info:; }

# --- Waiting on state ---
# q_paced T: T seconds of input pacing (a button held, a turn's steps),
# longer by half Q_TIME_FACTOR's excess for a slow build's longer frames.
q_paced() { awk -v t="$1" -v f="${Q_TIME_FACTOR:-1}" 'BEGIN { printf "%.3f\n", t * (1 + f) / 2 }'; }
# q_secs T: T seconds scaled by Q_TIME_FACTOR (whole seconds, at least 1).
q_secs() { awk -v t="$1" -v f="${Q_TIME_FACTOR:-1}" 'BEGIN { s = int(t * f + 0.999); print (s < 1 ? 1 : s) }'; }
# q_deadline T prints the clock (microseconds) T scaled seconds from now;
# q_past END says whether it has gone by.
q_now_us() { local t=$EPOCHREALTIME; echo "${t/./}"; }
q_deadline() { echo $(( $(q_now_us) + $(q_secs "$1") * 1000000 )); }
q_past() { [ "$(q_now_us)" -ge "$1" ]; }

# q_poll_until TIMEOUT PRED CMD...: runs CMD, which prints a value, until
# the awk condition PRED holds for it (the value is v: 'v > 0.03',
# 'v == "160,160,160"'), every Q_POLL seconds (0.25) for up to TIMEOUT
# scaled seconds. 0 when it held; 1 at the deadline or when the game
# ended (Q_ENDED=1). Leaves the last value in Q_SEEN and the seconds
# waited in Q_WAITED. A CMD that fails counts as a value not yet right.
Q_SEEN=""; Q_WAITED=0; Q_ENDED=0
q_poll_until() {
    local timeout="$1" pred="$2" start end v
    shift 2
    start=$(q_now_us); end=$(q_deadline "$timeout")
    Q_SEEN=""; Q_ENDED=0
    while :; do
        if ! v=$("$@" 2>"$Q_TMP/wait.err"); then v="($1 failed: $(tr '\n' ' ' <"$Q_TMP/wait.err" | cut -c1-200))"; fi
        Q_SEEN=$v
        Q_WAITED=$(( ($(q_now_us) - start + 500000) / 1000000 ))
        awk -v v="$v" "BEGIN { exit !($pred) }" && return 0
        q_past "$end" && return 1
        if [ -n "$Q_GAME_PID" ] && ! q_game_running; then Q_ENDED=1; return 1; fi
        sleep "${Q_POLL:-0.25}"
    done
}
# The failure of a wait for DESC that q_poll_until gave up (SHOT: the
# screenshot last measured, kept with the temp dir).
_q_wait_failed() {
    local where=""
    [ -n "${2:-}" ] && where=" (screenshot $2)"
    if [ "$Q_ENDED" = 1 ]; then
        q_fail "the game ended while waiting ${Q_WAITED}s for $1; last seen: '$Q_SEEN'$where"
    fi
    q_fail "waited ${Q_WAITED}s for $1; last seen: '$Q_SEEN'$where"
}
# q_wait_until DESC TIMEOUT PRED CMD...: q_poll_until, failing with DESC.
#   q_wait_until "the save to show the dimension" 20 'v == 1' q_get_i32 "$gd" 18264
q_wait_until() {
    local desc="$1"; shift
    q_poll_until "$@" || _q_wait_failed "$desc"
}
# q_poll_shot TIMEOUT FILE PRED MEASURE ARGS...: takes screenshots into
# FILE until MEASURE FILE ARGS... prints a value for which PRED holds;
# q_wait_shot DESC TIMEOUT FILE PRED MEASURE ARGS... fails with DESC.
#   q_wait_shot "netherrack underfoot" 30 "$Q_TMP/b.png" 'v > 0.03' q_redness 1024x90+0+580
_q_shot_measure() { local f="$1" m="$2"; shift 2; q_screenshot "$f" && "$m" "$f" "$@"; }
q_poll_shot() { local t="$1" f="$2" p="$3"; shift 3; q_poll_until "$t" "$p" _q_shot_measure "$f" "$@"; }
q_wait_shot() {
    local desc="$1" t="$2" f="$3" p="$4"; shift 4
    q_poll_until "$t" "$p" _q_shot_measure "$f" "$@" || _q_wait_failed "$desc" "$f"
}
# Forms for the usual measures (DESC TIMEOUT FILE, then what is measured):
# q_wait_redness / q_wait_blueness DESC TIMEOUT FILE REGION PRED;
# q_wait_colour_count DESC TIMEOUT FILE "X Y W H" R,G,B PRED (the pixels
# of that colour in the box); q_wait_crop_change DESC TIMEOUT FILE REGION
# REF (region's pixels no longer those of screenshot REF).
q_wait_redness() { q_wait_shot "$1" "$2" "$3" "$5" q_redness "$4"; }
q_wait_blueness() { q_wait_shot "$1" "$2" "$3" "$5" q_blueness "$4"; }
q_wait_colour_count() { q_wait_shot "$1" "$2" "$3" "$6" q_count_colour $4 "$5"; }
q_wait_crop_change() {
    local ref; ref=$(q_crop_sum "$5" "$4")
    q_wait_shot "$1" "$2" "$3" "v != \"$ref\"" q_crop_sum "$4"
}
# q_poll_steady TIMEOUT FILE REGION: screenshots into FILE until REGION
# shows the same pixels in two shots in a row (the view caught up with
# the last input, the chunks drawn); 1 at the deadline.
_q_steady() {
    local now prev=""
    now=$(q_crop_sum "$1" "$2")
    [ -f "$Q_TMP/steady.prev" ] && prev=$(cat "$Q_TMP/steady.prev")
    echo "$now" >"$Q_TMP/steady.prev"
    [ "$now" = "$prev" ] && echo steady || echo changing
}
q_poll_steady() { rm -f "$Q_TMP/steady.prev"; q_poll_shot "$1" "$2" 'v == "steady"' _q_steady "$3"; }
# q_wait_log DESC TIMEOUT REGEX: until a line of log.txt matches REGEX
# (grep -E); the last line of the log is what was seen.
_q_log_match() {
    grep -Eq -- "$1" "$Q_RUN/log.txt" 2>/dev/null && { echo found; return; }
    echo "last line '$(tail -n1 "$Q_RUN/log.txt" 2>/dev/null)'"
}
q_wait_log() { q_wait_until "$1" "$2" 'v == "found"' _q_log_match "$3"; }
# The game's own states, as seen on screen: the main menu of a fresh start
# (the " Start Game " face), the slots (slot 0's button face), the main
# menu over a game (the top bevel of "Back To Game"), play (the pad of
# quick slot 0, pink or grey) and play with no panel open (the crosshair).
q_wait_start_menu() { q_wait_for_pixel "${1:-$Q_TMP/menu.png}" "430 228" "160,160,160" "${2:-30}"; }
q_wait_slots() { q_wait_for_pixel "${1:-$Q_TMP/slots.png}" "446 190" "160,160,160" "${2:-20}"; }
q_wait_game_menu() { q_wait_for_pixel "${1:-$Q_TMP/menu.png}" "450 164" "224,224,224" "${2:-20}"; }
q_wait_play() {
    q_wait_shot "play (the pad of quick slot 0)" "${2:-60}" "${1:-$Q_TMP/play.png}" \
        'v == "224,144,144" || v == "160,160,160"' q_pixel 277 719
}
q_wait_crosshair() { q_wait_for_pixel "${1:-$Q_TMP/play.png}" "505 368" "255,255,255" "${2:-20}"; }

# Fails unless "$1" equals "$2"; $3 says what was compared.
q_expect_eq() {
    [ "$1" = "$2" ] || q_fail "${3:-value}: expected '$2', got '$1'"
}

# Prints FILE as one string of lowercase hex byte pairs.
q_hex() { od -An -v -tx1 "$1" | tr -d ' \n'; }

# --- Menus ---
# Menu buttons are centred in rows 48 pixels apart; row 0 (the first
# button, "Back To Game" on the main menu) has its centre at y 180 on the
# 1024 x 768 screen.
q_menu_row_y() { echo $((180 + 48 * $1)); }
# q_click_menu_row ROW [X]: a left press and release on a menu row.
q_click_menu_row() {
    local y; y=$(q_menu_row_y "$1")
    xdotool mousemove "${2:-512}" "$y"; sleep 0.1
    xdotool mousedown 1; sleep 0.05; xdotool mouseup 1
}
# Prints how many pixels of the W x H box at (X, Y) of FILE are exactly
# R,G,B.
q_count_colour() {
    convert "$1" -crop "$4x$5+$2+$3" +repage -fill black +opaque "rgb($6)" -fill white -opaque "rgb($6)" \
        -format "%[fx:int(mean*w*h+0.5)]" info:
}
# Waits up to TIMEOUT seconds (default 60, scaled) until FILE exists.
_q_exists() { if [ -e "$1" ]; then echo yes; else echo no; fi; }
q_wait_file() { Q_POLL=0.1 q_wait_until "the file $1" "${2:-60}" 'v == "yes"' _q_exists "$1"; }

# --- Worlds set up through the slot's files ---
# Settings for a creative game (mode byte 5 = 1), sensitivity 0.05 degrees
# per pixel of mouse motion, into the run dir's Data/settings.
q_settings_creative() {
    local hex="7773616471""01""000000""000000""00000001""00000001""3d4ccccd""00000000""00000000""00000000""00000000"
    printf "$(sed 's/../\\x&/g' <<<"$hex")" >"$Q_RUN/Data/settings"
}
# From the main menu: " Start Game ", then slot 0 (new or load), each
# clicked once it is on screen. Sets wid.
q_start_slot0() {
    q_start_game
    wid=$(q_wait_window "Quarrion beta3.1")
    q_wait_start_menu
    q_click_menu_row 1
    q_wait_slots
    q_click_menu_row 0
}
# A new world in slot 0, left through the window's close request once play
# has begun: the slot then holds its gamedata, ready to be patched.
q_new_world_slot0() {
    q_start_slot0
    q_wait_file "$Q_RUN/game0/gamedata" 60
    q_wait_play
    q_close_window "$wid"
    q_wait_exit 60
}

q_put_u32() { perl -e 'print pack("N", $ARGV[0])' "$3" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none; }
q_put_f32() { perl -e 'print pack("f>", $ARGV[0])' "$3" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none; }
q_get_f32() { perl -e 'open F, "<", $ARGV[0] or die; binmode F; seek F, $ARGV[1], 0; read F, $b, 4; printf "%.3f\n", unpack("f>", $b)' "$1" "$2"; }
q_get_i32() { perl -e 'open F, "<", $ARGV[0] or die; binmode F; seek F, $ARGV[1], 0; read F, $b, 4; print unpack("l>", $b), "\n"' "$1" "$2"; }

# q_fixed_world_slot0 SEED [EYE]: a new world in slot 0 made into a known
# one: seed SEED, no structures, none of the first world's chunks kept, and
# the player over the spawn column with the eye at EYE (default 90: dropped
# from high; with seed 777 the ground there is row 50, so 52.5 stands on
# it). A clock-seeded world may put the spawn in a wood, on a slope or on
# water.
q_fixed_world_slot0() {
    q_new_world_slot0
    local d="$Q_RUN/game0"
    q_put_u32 "$d/gamedata" 4 "$1"
    dd if=/dev/zero of="$d/structures1" bs="$(stat -c %s "$d/structures1")" count=1 conv=notrunc status=none
    rm -f "$d"/region.*
    q_put_f32 "$d/gamedata" 18016 16384.5; q_put_f32 "$d/gamedata" 18020 "${2:-90}"; q_put_f32 "$d/gamedata" 18024 16384.5
}

# q_region_block FILE X Y Z: the block at cell (X, Y, Z) as stored in
# region file FILE, or "none" when the file does not hold the cell's chunk.
q_region_block() {
    local file="$1" x="$2" y="$3" z="$4" cx cz entry off
    [ -f "$file" ] || { echo none; return; }
    cx=$((x / 16)); cz=$((z / 16)); entry=$(((cx % 32) * 32 + cz % 32))
    off=$((16#$(od -An -v -tx1 -j $((4 * entry)) -N 4 "$file" | tr -d ' \n')))
    [ "$off" -ne 0 ] || { echo none; return; }
    od -An -tu1 -j $((off + 16 + (x % 16) * 1536 + y * 16 + z % 16)) -N 1 "$file" | tr -d ' \n'
}

# q_blocks PREFIX X0 X1 Y0 Y1 Z0 Z1: the blocks of the box (bounds
# included) as stored in the region files PREFIX.<rx>.<rz> (e.g.
# game0/region), one "x y z id" line per cell; id -1 where the chunk is in
# no file.
q_blocks() {
    perl -e '
        my ($p, $x0, $x1, $y0, $y1, $z0, $z1) = @ARGV; my %img;
        sub chunk { my ($cx, $cz) = @_; my $k = "$cx,$cz";
            return $img{$k} if exists $img{$k};
            my $f = sprintf("%s.%d.%d", $p, int($cx / 32), int($cz / 32)); my $d;
            if (open(my $h, "<", $f)) { binmode $h; read($h, my $hd, 4096);
                my $off = unpack("N", substr($hd, 4 * (($cx % 32) * 32 + $cz % 32), 4));
                if ($off) { seek($h, $off + 16, 0); read($h, $d, 16 * 96 * 16); } }
            return $img{$k} = $d; }
        for my $x ($x0..$x1) { for my $y ($y0..$y1) { for my $z ($z0..$z1) {
            my $d = chunk(int($x / 16), int($z / 16));
            my $id = defined $d ? ord(substr($d, ($x % 16) * 1536 + $y * 16 + $z % 16, 1)) : -1;
            print "$x $y $z $id\n"; } } }' "$@"
}

# Turns the view by DX, DY pixels of mouse motion (0.05 degrees each with
# q_settings_creative), in steps of at most 4 pixels so that the server's
# pointer acceleration never scales them. With the mouse grabbed, SDL
# moves the pointer back to the window's centre only when it has come
# within 8 pixels of an edge, and only when the game next reads its
# events: steps sent on while a slow frame keeps it from that would be
# clipped at the edge and lost. So the steps go in batches that end where
# the pointer enters that border, and each next batch waits until the game
# has taken the pointer back. A pointer found in the border with no motion
# of ours pending (left there by a click) is nudged a pixel towards the
# centre every 3 s (scaled), the nudge counted as part of the turn. The
# window is the screen (1024 x 768 at 0,0). Q_LOOK_PAUSE=0.003 turns
# faster, for turns that end against the pitch's stop anyway.
_q_pointer() { xdotool getmouselocation --shell 2>/dev/null | sed -n 's/^[XY]=//p' | tr '\n' ' '; }
_q_pointer_free() {  # "free" once the pointer is out of SDL's 8-pixel border
    local x y; read -r x y <<<"$(_q_pointer)"
    if [ -n "$y" ] && [ "$x" -ge 8 ] && [ "$x" -le $((1024 - 8)) ] && [ "$y" -ge 8 ] && [ "$y" -le $((768 - 8)) ]; then
        echo free
    else
        echo "pointer at ${x:-?},${y:-?}"
    fi
}
q_look() {
    local dx="$1" dy="$2" args=() sx sy pause x y nudges
    pause=${Q_LOOK_PAUSE:-$(q_paced 0.004)}
    while [ "$dx" -ne 0 ] || [ "$dy" -ne 0 ]; do
        nudges=0
        until Q_POLL=0.02 q_poll_until 3 'v == "free"' _q_pointer_free; do
            [ "$nudges" -lt 8 ] || _q_wait_failed "the game to take the view's motion (SDL to move the pointer back from the edge)"
            read -r x y <<<"$(_q_pointer)"
            sx=$(( x < 8 ? 1 : (x > 1024 - 8 ? -1 : 0) )); sy=$(( y < 8 ? 1 : (y > 768 - 8 ? -1 : 0) ))
            xdotool mousemove_relative -- "$sx" "$sy"
            dx=$((dx - sx)); dy=$((dy - sy)); nudges=$((nudges + 1))
        done
        read -r x y <<<"$(_q_pointer)"
        args=()
        while [ "$dx" -ne 0 ] || [ "$dy" -ne 0 ]; do
            sx=$(( dx > 4 ? 4 : (dx < -4 ? -4 : dx) )); sy=$(( dy > 4 ? 4 : (dy < -4 ? -4 : dy) ))
            args+=(mousemove_relative -- "$sx" "$sy" sleep "$pause")
            dx=$((dx - sx)); dy=$((dy - sy)); x=$((x + sx)); y=$((y + sy))
            [ "$x" -lt 8 ] || [ "$x" -gt $((1024 - 8)) ] || [ "$y" -lt 8 ] || [ "$y" -gt $((768 - 8)) ] && break
        done
        xdotool "${args[@]}"
    done
    sleep 0.3
}

# Aiming from a known eye. q_eye_from_save reads the eye position that the
# last save (Escape) wrote into Q_EYE; q_reset_pitch looks straight down
# (the pitch stops at 90 degrees; its first motion events also absorb the
# ones the game drops after grabbing the mouse). q_aim X Y Z then turns
# the view onto the world point, the yaw tracked from 0 at load, 20 pixels
# a degree.
Q_EYE=""; Q_YAW_PX=0; Q_PITCH_PX=0
q_eye_from_save() {
    local f="$Q_RUN/game0/gamedata"
    Q_EYE="$(q_get_f32 "$f" 18016) $(q_get_f32 "$f" 18020) $(q_get_f32 "$f" 18024)"
}
q_reset_pitch() { Q_LOOK_PAUSE=0.003 q_look 0 2400; Q_PITCH_PX=1800; }
q_aim() {
    local d
    d=$(perl -e 'my ($ex, $ey, $ez, $x, $y, $z, $yaw, $pitch) = @ARGV;
        my ($dx, $dy, $dz) = ($x - $ex, $y - $ey, $z - $ez);
        my $a = atan2($dx, -$dz) * 180 / 3.14159265358979;
        my $p = atan2(-$dy, sqrt($dx * $dx + $dz * $dz)) * 180 / 3.14159265358979;
        my $ya = int($a * 20 + ($a < 0 ? -0.5 : 0.5)) - $yaw;
        $ya -= 7200 while $ya > 3600; $ya += 7200 while $ya < -3600;
        printf "%d %d\n", $ya, int($p * 20 + ($p < 0 ? -0.5 : 0.5)) - $pitch;' $Q_EYE "$1" "$2" "$3" "$Q_YAW_PX" "$Q_PITCH_PX")
    set -- $d
    q_look "$1" "$2"
    Q_YAW_PX=$((Q_YAW_PX + $1)); Q_PITCH_PX=$((Q_PITCH_PX + $2))
}
# The right button held for a few frames (a press and release drained in
# one frame never reach the placing code; a slow build's frames are longer).
q_use() { q_mousedown 3; sleep "$(q_paced 0.4)"; q_mouseup 3; sleep 0.4; }
# Escape saves the game (player data and modified chunks); the main menu's
# "Back To Game" returns to play with the view as it was. The game drops
# the first nine motion events after grabbing the mouse: ten small ones
# that cancel out are sent for them, so that at most a pixel is lost.
q_save_and_resume() {
    # The menu shows once the save is written.
    q_key Escape
    q_wait_game_menu "$Q_TMP/menu.png"
    q_eye_from_save
    q_click_menu_row 0
    # Sent before the game is back in play, they would be taken by the menu
    # and the view's own motion dropped instead: wait for the quick slots
    # (the pad of slot 0, pink or grey; the menu shows its background).
    local i args=()
    q_wait_play "$Q_TMP/resume.png" 20
    sleep 0.2
    for i in 1 2 3 4 5; do args+=(mousemove_relative -- 0 1 sleep 0.01 mousemove_relative -- 0 -1 sleep 0.01); done
    xdotool "${args[@]}"
}
# Saves until the player has come to rest standing on a block (the eye
# 1.5 above a whole row, the same in two saves), for up to 60 s (scaled).
q_wait_landed() {
    local prev="" y end
    end=$(q_deadline 60)
    until q_past "$end"; do
        q_save_and_resume
        y=$(awk '{ print $2 }' <<<"$Q_EYE")
        if [ "$y" = "$prev" ] && [ "${y#*.}" = 500 ]; then return 0; fi
        prev=$y
        sleep 0.5
    done
    return 1
}
