# Wine for the runs of the 32-bit Windows build. Wine's 32-bit loader is a 32-bit Linux
# program; on a kernel that runs none, the user-mode emulator qemu-i386-static runs them,
# registered with the kernel's binfmt_misc for the run. The prefix is a 64-bit one, so Wine's
# own services run natively and only the 32-bit programs go through the emulator.

zorv_wine_binfmt_dir=/proc/sys/fs/binfmt_misc
zorv_wine_binfmt_name=zorv-qemu-i386
# The ELF header of a 32-bit x86 program or library, and the mask of the bytes that count.
zorv_wine_i386_magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
zorv_wine_i386_mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'

# Runs Wine's 32-bit loader once; prints why on failure.
zorv_wine_32bit_probe() {
  local loader=/usr/lib/wine/wine
  [ -x "$loader" ] || loader=$(command -v wine)
  "$loader" --version 2>&1
}

# The 64-bit server where it is installed (Debian keeps it in Wine's library folder).
zorv_wine_use_server() {
  if [ -x /usr/lib/wine/wineserver64 ]; then export WINESERVER=/usr/lib/wine/wineserver64; fi
}

zorv_wine_server() {
  "${WINESERVER:-wineserver}" "$@"
}

# Makes the prefix WINEPREFIX names with Wine's 64-bit loader (or starts its services again),
# with a persistent server, and with nothing attached to the output: Wine's background
# processes start here, so none of them holds on to the output of a test.
zorv_wine_make_prefix() {
  local loader=wine
  if [ -x /usr/lib/wine/wine64 ]; then loader=/usr/lib/wine/wine64; fi
  # A server already kept up for the prefix refuses a second one.
  zorv_wine_server -p >/dev/null 2>&1 || true
  "$loader" wineboot --init </dev/null >/dev/null 2>&1
}

zorv_wine_remove_prefix() {
  zorv_wine_server -k 2>/dev/null || true
  zorv_wine_server -w 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}

# Whether an enabled handler of binfmt_misc already takes 32-bit x86 programs.
zorv_wine_has_i386_handler() {
  local entry magic
  for entry in "$zorv_wine_binfmt_dir"/*; do
    case ${entry##*/} in register | status) continue ;; esac
    grep -qx enabled "$entry" 2>/dev/null || continue
    magic=$(sed -n 's/^magic //p' "$entry" 2>/dev/null)
    [ "${magic:0:10}" = 7f454c4601 ] && [ "${magic:36:4}" = 0300 ] && return 0
  done
  return 1
}

zorv_wine_mounted_binfmt=0
zorv_wine_registered=0
zorv_wine_skip_reason=""

# Sets up what the Wine runs need where 32-bit programs cannot run: binfmt_misc mounted and
# the emulator registered for 32-bit x86 programs (only where no handler exists). Leaves
# zorv_wine_skip_reason set where that is impossible. zorv_wine_undo_emulation undoes it.
zorv_wine_set_up_emulation() {
  command -v wine >/dev/null || { zorv_wine_skip_reason="Wine is not installed"; return 0; }
  zorv_wine_32bit_probe >/dev/null && return 0
  if [ "$(id -u)" -ne 0 ]; then
    zorv_wine_skip_reason="this machine runs no 32-bit programs, and only root can register an emulator"
    return 0
  fi
  local emulator
  emulator=$(command -v qemu-i386-static) ||
    { zorv_wine_skip_reason="qemu-i386-static is not installed"; return 0; }
  if [ ! -e "$zorv_wine_binfmt_dir/register" ]; then
    if ! mount -t binfmt_misc binfmt_misc "$zorv_wine_binfmt_dir" 2>/dev/null; then
      zorv_wine_skip_reason="this machine runs no 32-bit programs, and binfmt_misc cannot be mounted"
      return 0
    fi
    zorv_wine_mounted_binfmt=1
  fi
  if ! zorv_wine_has_i386_handler; then
    if ! printf '%s' ":$zorv_wine_binfmt_name:M::$zorv_wine_i386_magic:$zorv_wine_i386_mask:$emulator:F" \
           >"$zorv_wine_binfmt_dir/register" 2>/dev/null; then
      zorv_wine_skip_reason="the emulator cannot be registered with binfmt_misc"
      zorv_wine_undo_emulation
      return 0
    fi
    zorv_wine_registered=1
    echo "== registered $emulator for 32-bit programs for this run"
  fi
  if ! zorv_wine_32bit_probe >/dev/null; then
    zorv_wine_skip_reason="Wine's 32-bit loader does not run even through the emulator"
  fi
}

zorv_wine_undo_emulation() {
  if [ "$zorv_wine_registered" = 1 ]; then
    echo -1 >"$zorv_wine_binfmt_dir/$zorv_wine_binfmt_name" 2>/dev/null || true
    zorv_wine_registered=0
  fi
  if [ "$zorv_wine_mounted_binfmt" = 1 ]; then
    umount "$zorv_wine_binfmt_dir" 2>/dev/null || true
    zorv_wine_mounted_binfmt=0
  fi
}
