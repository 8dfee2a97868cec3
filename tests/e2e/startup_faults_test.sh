#!/usr/bin/env bash
# Start-up survives a missing Data directory and a log file it cannot
# open, and the close request still ends the game normally.
source "$(dirname "$0")/lib.sh"

q_init

# case: no Data directory at all. The settings cannot be read or written;
# the game runs on the defaults and exits cleanly.
q_make_run_dir "$Q_TMP/nodata"
rm -rf "$Q_RUN/Data"
q_start_game
q_close_window "$(q_wait_window "Quarrion beta3.1")"
q_wait_exit
[ ! -e "$Q_RUN/Data" ] || q_fail "a Data directory appeared"
grep -q "^yrot = 0.00 xrot = 0.00$" "$Q_RUN/log.txt" || q_fail "final position missing from log.txt"

# case: log.txt cannot be opened (a directory of that name stops root too).
# Every log line is dropped; the settings are still written.
q_make_run_dir "$Q_TMP/nolog"
mkdir "$Q_RUN/log.txt"
q_start_game
q_close_window "$(q_wait_window "Quarrion beta3.1")"
q_wait_exit
q_expect_eq "$(stat -c %s "$Q_RUN/Data/settings")" 40 "size of Data/settings"
q_log "ok"
