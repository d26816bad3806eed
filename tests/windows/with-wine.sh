#!/usr/bin/env bash
# Runs a command with a fresh Wine of its own: a new WINEPREFIX in a temporary folder, no
# debug output, no installer prompts (mscoree and mshtml off), and one wineserver kept up
# for the whole run, then stopped and the prefix removed.
#   with-wine.sh COMMAND [ARGUMENT...]
set -euo pipefail

# Wine's 32-bit loader and server are 32-bit Linux programs: a kernel built or started without
# 32-bit support cannot run them, and then nothing of the Windows build can be run here. That
# is reported as a skip (exit 77), never as a pass; any other failure of Wine fails the test.
if ! probe=$(wineserver --version 2>&1) && grep -q "Exec format error" <<<"$probe"; then
  echo "skipped: this machine's kernel cannot run 32-bit programs, which Wine's 32-bit loader is"
  echo "$probe"
  exit 77
fi

WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/zorv-wine-XXXXXX")
export WINEPREFIX
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

finish() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}
trap finish EXIT

# A persistent server, and the prefix built before the first case with nothing attached to
# its output: Wine's own background processes start here, so none of them holds on to the
# output of a case.
wineserver -p
wine wineboot --init </dev/null >/dev/null 2>&1

"$@"
