#!/usr/bin/env bash
# Start-up survives a missing Data directory and a log file it cannot
# open, and the close request still ends the game normally.
source "$(dirname "$0")/lib.sh"

q_init

# case: no Data directory at all. The settings cannot be read or written.
# Either the game runs on the defaults and ends on the close request, or a
# part that needs its data files ends start-up with its one log line; both
# end with status 0.
q_make_run_dir "$Q_TMP/nodata"
rm -rf "$Q_RUN/Data"
q_start_game
wid=$(q_wait_window_or_exit "Quarrion beta3.1")
if [ -n "$wid" ]; then
    q_close_window "$wid"
    q_wait_exit
    grep -q "^yrot = 0.00 xrot = 0.00$" "$Q_RUN/log.txt" || q_fail "final position missing from log.txt"
else
    q_wait_exit
    # Sound start-up, before the parts that end start-up, logs its own
    # failure and goes on silently.
    log=$(grep -v -x -e "sound error." -e "Error loading wav file." "$Q_RUN/log.txt" || true)
    case "$log" in
        "Could not allocate memory." | "Could not init ui." | "Could not create chunks.") ;;
        *) q_fail "start-up ended without its failure line; log.txt: '$log'" ;;
    esac
fi
[ ! -e "$Q_RUN/Data" ] || q_fail "a Data directory appeared"

# case: log.txt cannot be opened (a directory of that name stops root too).
# Every log line is dropped; a game that got its window still writes the
# settings at the end.
q_make_run_dir "$Q_TMP/nolog"
mkdir "$Q_RUN/log.txt"
q_start_game
wid=$(q_wait_window_or_exit "Quarrion beta3.1")
if [ -n "$wid" ]; then
    q_close_window "$wid"
    q_wait_exit
    q_expect_eq "$(stat -c %s "$Q_RUN/Data/settings")" 40 "size of Data/settings"
else
    q_wait_exit
fi
[ -d "$Q_RUN/log.txt" ] || q_fail "log.txt is no longer the directory it was"
q_log "ok"
