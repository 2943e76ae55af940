#!/usr/bin/env bash
# Kills a headless skirmish with SIGKILL at random moments and checks the store after each
# kill: the slot and its towers are those of one wave start of the run, never half of one, and
# --resume carries on from exactly that wave start.
#   crash_guardado.sh SIM [KILLS] [SEED]
set -u
SIM=$1
KILLS=${2:-100}
SEED=${3:-1}
RANDOM=$SEED

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export BRIMHOLD_DOCUMENTS=$dir/docs
# Towers along the path, so that the stored rows matter once towers are built.
cat > "$dir/guion.txt" <<'EOF'
500 place 1 4 6
500 place 1 6 8
9000 place 2 9 6
20000 place 3 12 8
40000 place 1 15 6
EOF
ARGS=(--level playa --mode skirmish --waves 100 --step 40 --seed "$SEED" --script "$dir/guion.txt")

fail() { echo "crash test: $*" >&2; exit 1; }
field() { sed -n "s/.*\"$2\":\([a-z0-9-]*\).*/\1/p" <<<"$1"; }

# How long an uninterrupted battle takes here, to spread the kills over it.
t0=$(date +%s%N)
"$SIM" "${ARGS[@]}" >/dev/null 2>&1 || fail "an uninterrupted run failed"
total_us=$(( ($(date +%s%N) - t0) / 1000 ))
(( total_us > 0 )) || total_us=1

resume=()
resumed=0
expect=""        # the store after the previous kill, which the next resume must start from
for ((k = 1; k <= KILLS; k++)); do
    "$SIM" "${ARGS[@]}" "${resume[@]}" >"$dir/out" 2>"$dir/err" &
    pid=$!
    delay=$(( (RANDOM * 32768 + RANDOM) % total_us ))
    sleep "$(printf '%d.%06d' $((delay / 1000000)) $((delay % 1000000)))"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null

    first=$(grep -m1 '"wave"' "$dir/out")
    last=$(grep '"wave"' "$dir/out" | tail -1)
    # The resumed run starts at the wave the store held.
    if [[ -n $expect && -n $first ]]; then
        resumed=$((resumed + 1))
        [[ $(field "$first" wave) == $(( $(field "$expect" oleada) + 1 )) ]] || fail "kill $k: resumed at $first, store held $expect"
        [[ $(field "$first" gold) == $(field "$expect" oro) ]] || fail "kill $k: resumed gold $first, store held $expect"
        [[ $(field "$first" lives) == $(field "$expect" vidas) ]] || fail "kill $k: resumed lives $first, store held $expect"
        [[ $(field "$first" towers) == $(field "$expect" towers) ]] || fail "kill $k: resumed towers $first, store held $expect"
    fi

    store=$("$SIM" --inspect --slot 4 2>"$dir/inspect.err") || fail "kill $k: the store cannot be read"
    grep -qi "renamed\|not a usable\|in memory" "$dir/inspect.err" && fail "kill $k: the store was damaged: $(cat "$dir/inspect.err")"
    if [[ $(field "$store" encurso) == true ]]; then
        if [[ -n $last ]]; then
            # The writes run beside the frames, so the store may hold any wave start this run
            # printed (the last ones may not have reached the disk yet), or the next one,
            # committed just before the kill and not yet printed; that one whole.
            ol=$(field "$store" oleada)
            w=$(field "$last" wave)
            line=$(grep "^{\"wave\":$((ol + 1))," "$dir/out" | tail -1)
            if [[ -n $line ]]; then
                [[ $(field "$store" oro) == $(field "$line" gold) && $(field "$store" vidas) == $(field "$line" lives) &&
                   $(field "$store" towers) == $(field "$line" towers) ]] || fail "kill $k: store $store does not match $line"
            elif [[ $ol != "$w" ]]; then
                fail "kill $k: store $store, last wave start printed $last"
            fi
        fi
        expect=$store
        resume=(--resume)
    else
        # No battle in progress (none started yet, or it ended): nothing may be left stored.
        [[ $(field "$store" towers) == 0 ]] || fail "kill $k: towers stored without a battle in progress: $store"
        expect=""
        resume=()
    fi
done

# One last resume, run to its end.
"$SIM" "${ARGS[@]}" "${resume[@]}" >"$dir/out" 2>"$dir/err" || fail "the last resume failed: $(tail -3 "$dir/err")"
grep -q '"result"' "$dir/out" || fail "the last resume did not finish"
echo "crash test: $KILLS kills, every store whole; $resumed resumes checked against the store, each at its committed wave start"
