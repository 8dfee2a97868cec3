#!/usr/bin/env bash
# SIGTERM ends the game and saves as the close request does, also after a
# damaged gamedata (an eye far above the world, which once hung the first
# frame of play for good) was loaded: the player is on the spawn point.
source "$(dirname "$0")/lib.sh"

q_init
q_make_run_dir
# A known world with the spawn point on the grass plain: a clock-seeded
# spawn may lie on water, where the player sinks before the kill.
q_fixed_world_slot0 777 52.5
f="$Q_RUN/game0/gamedata"
q_put_f32 "$f" 18028 16384.5; q_put_f32 "$f" 18032 52.5; q_put_f32 "$f" 18036 16384.5
spawn_y=$(q_get_f32 "$f" 18032)
q_put_f32 "$f" 18020 300000

q_start_slot0
# In play once the quick slots show (the pad of slot 0, pink or grey).
p=""
for i in $(seq 1 240); do
    q_screenshot "$Q_TMP/play.png"
    p=$(q_pixel "$Q_TMP/play.png" 277 719)
    [ "$p" = "224,144,144" ] || [ "$p" = "160,160,160" ] && break
    q_game_running || q_fail "the game ended before play began"
    sleep 0.25
done
[ "$p" = "224,144,144" ] || [ "$p" = "160,160,160" ] || q_fail "no quick slots after 60s; last pixel $p"
sleep 1

kill -TERM "$Q_GAME_PID"
q_wait_exit 60
q_expect_eq "$(q_get_f32 "$f" 18020)" "$spawn_y" "saved eye height (the spawn point's)"
grep -qx "The player's position in gamedata is not in the world: moved to the spawn point." "$Q_RUN/log.txt" ||
    q_fail "no log line for the damaged position; log.txt: $(cat "$Q_RUN/log.txt")"
grep -q "^feet pos(y)" "$Q_RUN/log.txt" || q_fail "shut-down did not run; log.txt: $(cat "$Q_RUN/log.txt")"
q_log "ok"
