#!/usr/bin/env bash
# The game starts in a fresh run directory, opens its window, ends on the
# window's close request, and leaves the default settings and the final
# position behind.
source "$(dirname "$0")/lib.sh"

q_init
q_make_run_dir
q_start_game
wid=$(q_wait_window "Quarrion beta3.1")

# The helpers later tests rely on: input that the menus ignore, a
# screenshot of the whole screen and a pixel read from it.
q_mousemove 5 5
q_key w
q_game_running || q_fail "the game ended after a key press"
q_screenshot "$Q_TMP/shot.png"
q_expect_eq "$(identify -format '%w %h' "$Q_TMP/shot.png")" "1024 768" "screenshot size"
[[ "$(q_pixel "$Q_TMP/shot.png" 512 384)" =~ ^[0-9]+,[0-9]+,[0-9]+$ ]] || q_fail "pixel read"

q_close_window "$wid"
q_wait_exit

settings="$Q_RUN/Data/settings"
[ -f "$settings" ] || q_fail "Data/settings was not written"
q_expect_eq "$(stat -c %s "$settings")" 40 "size of Data/settings"
# keys w s a d q, gameMode 2, mipmapping and both inversions 0, padding 0,
# difficulty 1, randomTicks 1, sensitivity 0.05f, the launcher choices 0.
expected="7773616471""02""000000""000000""00000001""00000001""3d4ccccd"
expected+="00000000""00000000""00000000""00000000"
q_expect_eq "$(q_hex "$settings")" "$expected" "bytes of Data/settings"

# No game was started, so no slot got anything.
for s in 0 1 2 3 4; do
    [ -z "$(ls -A "$Q_RUN/game$s")" ] || q_fail "game$s is not empty: $(ls -A "$Q_RUN/game$s")"
done

[ -f "$Q_RUN/log.txt" ] || q_fail "log.txt was not created"
q_expect_eq "$(tail -n 3 "$Q_RUN/log.txt")" "xpos = 520.00 zpos = 520.00
feet pos(y) 118.50
yrot = 0.00 xrot = 0.00" "last lines of log.txt"
q_expect_eq "$(tail -c 1 "$Q_RUN/log.txt" | q_hex /dev/stdin)" "0a" "final newline of log.txt"
q_log "ok"
