#!/usr/bin/env bash
# Runs a command with Wine: no debug output, no installer prompts (mscoree and mshtml off).
# With ZORV_WINEPREFIX set (tools/test-all makes one prefix for the whole run) the command
# shares that prefix and its server; otherwise it gets a fresh prefix in a temporary folder,
# with one wineserver kept up for the whole run, then stopped and the prefix removed.
#   with-wine.sh COMMAND [ARGUMENT...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../tools/lib/wine.sh"

# Wine's 32-bit loader is a 32-bit Linux program: where the kernel cannot run it and no
# emulator is registered for it, nothing of the Windows build can be run here. That is
# reported as a skip (exit 77), never as a pass; any other failure of Wine fails the test.
if ! probe=$(zorv_wine_32bit_probe); then
  echo "skipped: this machine cannot run 32-bit programs, which Wine's 32-bit loader is"
  echo "$probe"
  exit 77
fi

export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
zorv_wine_use_server

if [ -n "${ZORV_WINEPREFIX:-}" ]; then
  export WINEPREFIX=$ZORV_WINEPREFIX
  zorv_wine_make_prefix
  exec "$@"
fi

WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/zorv-wine-XXXXXX")
export WINEPREFIX
trap zorv_wine_remove_prefix EXIT
zorv_wine_make_prefix
"$@"
