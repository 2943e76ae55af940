#!/usr/bin/env bash
# Crashes one store outcome at every point where SQLite waits for the disk, in turn: each
# fdatasync and fsync (the journal, the file, the folder) and each unlink (the journal's, the
# commit itself) of the whole run, start-up and close included, by strace's fault injection
# (SIGKILL on entering the call). After each crash the store, opened again, must hold exactly
# the state before the outcome or exactly the state after it, and be whole.
#   crash_sync.sh SIM OP SCENARIO
# SCENARIO: victory (a campaign slot resumed at its last wave, won: end, fangs, slot, unlocks),
# defeat (the same slot with one life), buy-tower, raise-spell (the upgrade tree's purchases,
# slot 4's share included), delete-slot (the slot screen's deletion).
set -u
SIM=$1
OP=$2
SCENARIO=$3

command -v strace >/dev/null || { echo "crash_sync: strace is missing (scripts/setup.sh installs it)" >&2; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "crash_sync $SCENARIO: $*" >&2; exit 1; }

# A campaign slot on playa with one tower stored, its battle in progress: the first wave start.
export BRIMHOLD_DOCUMENTS=$dir/base
echo "500 place 1 4 6" > "$dir/guion.txt"
BATTLE=(--level playa --mode campaign --slot 1 --speed 4 --step 50)
"$SIM" "${BATTLE[@]}" --script "$dir/guion.txt" --max-minutes 0.2 >/dev/null 2>"$dir/prep.err"
[[ $? == 3 ]] || fail "preparing the slot failed: $(tail -3 "$dir/prep.err")"

case $SCENARIO in
    victory)
        # At the start of the last wave, with lives to spare: the wave is won whatever passes.
        "$OP" set 1 oleada=24 vidas=100000 2>/dev/null || fail "cannot set the slot"
        RUN=("$SIM" "${BATTLE[@]}" --resume) ;;
    defeat)
        "$OP" set 1 oleada=3 vidas=1 2>/dev/null || fail "cannot set the slot"
        RUN=("$SIM" "${BATTLE[@]}" --resume) ;;
    buy-tower | raise-spell | delete-slot)
        # The fangs of a won playa to spend, or a slot worth deleting.
        "$OP" set 1 oleada=24 vidas=100000 2>/dev/null || fail "cannot set the slot"
        "$SIM" "${BATTLE[@]}" --resume >/dev/null 2>"$dir/prep.err" || fail "the victory before the purchase failed"
        case $SCENARIO in
            buy-tower) RUN=("$OP" buy-tower 1 magia) ;;
            raise-spell) RUN=("$OP" raise-spell 1 tiempo 1) ;;
            delete-slot) RUN=("$OP" delete-slot 1) ;;
        esac ;;
    *) fail "unknown scenario" ;;
esac

volcar() {   # the store in $1 as text; fails when opening it found damage
    BRIMHOLD_DOCUMENTS=$1 "$OP" dump 2>"$dir/dump.err" || return 1
    ! grep -qi "not a usable\|kept it as\|in memory\|failed" "$dir/dump.err"
}
volcar "$dir/base" >"$dir/antes" || fail "the prepared store cannot be read: $(cat "$dir/dump.err")"

# The run uncrashed, and the calls it makes, counted.
rm -rf "$dir/run" && cp -a "$dir/base" "$dir/run"
BRIMHOLD_DOCUMENTS=$dir/run strace -f -qq -o "$dir/calls" -e trace=fdatasync,fsync,unlink "${RUN[@]}" \
    >"$dir/out" 2>"$dir/err" || fail "the uncrashed run failed: $(tail -3 "$dir/err")"
case $SCENARIO in
    victory) grep -q '"result":"victory"' "$dir/out" || fail "the battle was not won: $(tail -1 "$dir/out")" ;;
    defeat) grep -q '"result":"defeat"' "$dir/out" || fail "the battle was not lost: $(tail -1 "$dir/out")" ;;
esac
volcar "$dir/run" >"$dir/despues" || fail "the store after the run cannot be read: $(cat "$dir/dump.err")"
cmp -s "$dir/antes" "$dir/despues" && fail "the outcome changed nothing in the store"

points=0 before=0 after=0
for call in fdatasync fsync unlink; do
    n=$(grep -c "^[0-9]* *$call(" "$dir/calls")
    for ((k = 1; k <= n; k++)); do
        rm -rf "$dir/run" && cp -a "$dir/base" "$dir/run"
        # In a subshell, so that the shell's "Killed" report goes nowhere.
        (BRIMHOLD_DOCUMENTS=$dir/run strace -f -qq -o /dev/null -e trace=$call -e inject=$call:signal=KILL:when=$k \
            "${RUN[@]}" >/dev/null 2>&1) 2>/dev/null
        rc=$?
        [[ $rc == 137 ]] || fail "$call $k: the run was not killed there (exit $rc)"
        points=$((points + 1))
        volcar "$dir/run" >"$dir/tras" || fail "$call $k: the store is damaged: $(cat "$dir/dump.err")"
        if cmp -s "$dir/tras" "$dir/antes"; then
            before=$((before + 1))
        elif cmp -s "$dir/tras" "$dir/despues"; then
            after=$((after + 1))
        else
            diff "$dir/antes" "$dir/tras" | head -20 >&2
            fail "$call $k: the store holds part of the outcome"
        fi
    done
done
(( before > 0 && after > 0 )) || fail "$points crash points, $before before and $after after: the crashes missed the commit"
echo "crash_sync $SCENARIO: $points crash points ($(grep -c '^[0-9]* *fdatasync(' "$dir/calls") fdatasync," \
     "$(grep -c '^[0-9]* *fsync(' "$dir/calls") fsync, $(grep -c '^[0-9]* *unlink(' "$dir/calls") unlink);" \
     "$before left the store as before the outcome, $after as after it, none in between"
