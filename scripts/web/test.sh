#!/usr/bin/env bash
# The browser build's tests, after scripts/web.sh --test has built them: the unit suites that
# need no display, as wasm under node, then the smoke test of the page in headless chromium
# driven by touch.   scripts/web/test.sh WEB
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
WEB=$(realpath -m "$1")
jobs=${WEB_JOBS:-$(nproc)}
. "$here/env.sh"
t0=$SECONDS

# Left out under node, where there are no threads: the tests that hold the file from a second
# thread and one of the writer thread's own retry; and one whose fixture makes an FTS5 table
# (SQLite is built without its modules).
skip='TheFolderSyncIsSetEvenWhenTheFileIsLockedAtStartUp|ABusyFileHoldsUpNoCallAndTheOutcomeFollowsWholeOnceItIsFree'
skip+='|ALoadWaitsForAnotherProgramAndNeverTakesARefusedReadForAnEmptyStore'
skip+='|ObjectsThatCannotBeRebuiltMakeTheFileForeign'
ctest --test-dir "$WEB/game" -j "$jobs" --output-on-failure -E "^(GuardadoTest|EscritorTest)\.($skip)\$"
echo "web: unit suites under node passed ($((SECONDS - t0)) s)"

# playwright-core drives Debian's chromium; npm's cache stays in the build tree.
mkdir -p "$WEB/node"
cp "$root/tests/web/package.json" "$root/tests/web/package-lock.json" "$WEB/node/"
(cd "$WEB/node" && npm ci --cache "$WEB/npm-cache" --no-audit --no-fund --loglevel=error >/dev/null)
node "$root/tests/web/smoke.mjs" "$WEB/site" "$WEB/node"
echo "web: browser smoke test passed ($((SECONDS - t0)) s)"
