#!/usr/bin/env bash
# Runs every end-to-end test of this directory N times, PAR at once, in each
# build directory given, to find the tests that fail under load:
#
#   tests/e2e/stress.sh N [PAR] [BUILD_DIR...]
#
# PAR defaults to 8, the build directories to build and build-asan (beside
# this directory's tests/). Q_STRESS_TESTS='menus spine' runs only those
# tests; Q_STRESS_OUT names the directory for the results (default a new
# one under $TMPDIR). Each run gets temp dirs of its own (its own TMPDIR and
# a build dir of links to the tools, so shots and files never collide);
# a passing run's files are removed, a failing run's are kept with its
# output. Ends with one line "NAME BUILD: K of N passed" per test and
# build; exits non-zero when any run failed. Not a CTest test (CTest takes
# only *_test.sh).
set -uo pipefail

usage() { echo "usage: $0 N [PAR] [BUILD_DIR...]" >&2; exit 2; }
[ $# -ge 1 ] && [[ "$1" =~ ^[1-9][0-9]*$ ]] || usage
N=$1; shift
PAR=8
if [ $# -ge 1 ]; then
    [[ "$1" =~ ^[1-9][0-9]*$ ]] || usage
    PAR=$1; shift
fi
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
BUILDS=()
if [ $# -ge 1 ]; then
    for b in "$@"; do BUILDS+=("$(cd "$b" && pwd)") || exit 2; done
else
    BUILDS=("$ROOT/build" "$ROOT/build-asan")
fi
TESTS=()
for t in "$HERE"/*_test.sh; do
    name=$(basename "$t" .sh)
    if [ -n "${Q_STRESS_TESTS:-}" ] && ! grep -qw -- "${name%_test}" <<<"${Q_STRESS_TESTS}" &&
        ! grep -qw -- "$name" <<<"${Q_STRESS_TESTS}"; then continue; fi
    TESTS+=("$name")
done
[ ${#TESTS[@]} -gt 0 ] || { echo "no tests to run" >&2; exit 2; }
for b in "${BUILDS[@]}"; do
    [ -x "$b/run/quarrion" ] && [ -x "$b/tests/wmclose" ] || { echo "$b is not a built tree (no run/quarrion or tests/wmclose)" >&2; exit 2; }
done
OUT=${Q_STRESS_OUT:-$(mktemp -d "${TMPDIR:-/tmp}/quarrion-stress.XXXXXX")}
mkdir -p "$OUT"

# One run: test $1 in build $2, run number $3; leaves rc and seconds in
# $OUT/<build>/<test>/<k>.result, the files under .../<k>/ when it failed.
run_one() {
    local name="$1" build="$2" k="$3" bname dir rc start
    bname=$(basename "$build")
    dir="$OUT/$bname/$name/$k"
    mkdir -p "$dir/tmp" "$dir/bin/tests"
    # The tests' helper programs (wmclose, wavfind, replaytool...).
    local tool
    for tool in "$build"/tests/*; do
        [ -f "$tool" ] && [ -x "$tool" ] && ln -s "$tool" "$dir/bin/tests/$(basename "$tool")"
    done
    local env=(QUARRION_RUN_DIR="$build/run" QUARRION_BUILD_DIR="$dir/bin" TMPDIR="$dir/tmp" SDL_VIDEODRIVER=x11)
    if grep -qs "QUARRION_SANITIZE:BOOL=ON" "$build/CMakeCache.txt"; then env+=(ASAN_OPTIONS=detect_leaks=0); fi
    start=$SECONDS
    # The same limit as CTest's; TERM lets the test's own clean-up end the game.
    env "${env[@]}" timeout -k 20 300 bash "$HERE/$name.sh" >"$dir/output.txt" 2>&1
    rc=$?
    echo "$rc $((SECONDS - start))" >"$dir.result"
    if [ "$rc" -eq 0 ]; then rm -rf "$dir"; fi
}

# Runs interleaved (run k of every test in every build before run k + 1),
# so that each test meets a mix of the others.
total=$((N * ${#BUILDS[@]} * ${#TESTS[@]})) started=0
echo "stress: ${#TESTS[@]} tests x ${#BUILDS[@]} builds x $N runs, $PAR at once; results in $OUT" >&2
for k in $(seq 1 "$N"); do
    for b in "${BUILDS[@]}"; do
        for name in "${TESTS[@]}"; do
            while [ "$(jobs -rp | wc -l)" -ge "$PAR" ]; do wait -n; done
            run_one "$name" "$b" "$k" &
            started=$((started + 1))
            echo "stress: started $started of $total ($name, $(basename "$b"), run $k)" >&2
        done
    done
done
wait

status=0
for b in "${BUILDS[@]}"; do
    bname=$(basename "$b")
    for name in "${TESTS[@]}"; do
        passed=0 longest=0 failed=""
        for k in $(seq 1 "$N"); do
            read -r rc secs <"$OUT/$bname/$name/$k.result" || { rc=missing; secs=0; }
            [ "$secs" -gt "$longest" ] && longest=$secs
            if [ "$rc" = 0 ]; then passed=$((passed + 1)); else failed="$failed $k(rc $rc)"; fi
        done
        line="$name $bname: $passed of $N passed (longest ${longest}s)"
        if [ -n "$failed" ]; then line="$line; failed runs:$failed, kept in $OUT/$bname/$name/"; status=1; fi
        echo "$line"
    done
done
exit $status
