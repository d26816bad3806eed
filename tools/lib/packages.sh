# The Debian packages that building and testing need, one list per purpose; installs the
# missing ones. The development server needs only the compiler and the build tools; the tests,
# the Windows build, the fuzz targets and the checks need the rest.
zorv_devserver_packages=(cmake ninja-build g++)
zorv_test_packages=(libgtest-dev libgmock-dev libbenchmark-dev g++-mingw-w64-i686 clang-14
                    libclang-rt-14-dev clang-format-14 clang-tidy-14)

zorv_sudo() {
  if [ "$(id -u)" -ne 0 ]; then sudo "$@"; else "$@"; fi
}

# Another package install on the machine holds dpkg's lock, or the package lists' lock while it
# updates them; these wait up to ten minutes for it instead of stopping at once.
zorv_apt_install() {
  zorv_sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y \
    -qq --no-install-recommends "$@" >/dev/null
}

# apt-get has no wait for the lists' lock: the update is tried again while another holds it.
zorv_apt_update() {
  local errors waited=0
  until errors=$(zorv_sudo env LC_ALL=C apt-get update -qq 2>&1 >/dev/null); do
    if [[ $errors != *"Could not get lock"* ]] || [ $waited -ge 600 ]; then
      printf '%s\n' "$errors" >&2
      return 1
    fi
    [ $waited -gt 0 ] || echo "== waiting for another package install to release the lists' lock"
    sleep 5
    waited=$((waited + 5))
  done
  [ -z "$errors" ] || printf '%s\n' "$errors" >&2
}

zorv_missing_packages() {
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      echo "$package"
  done
}

# zorv_install_packages PACKAGE...: installs those of the packages that are missing.
zorv_install_packages() {
  local missing
  mapfile -t missing < <(zorv_missing_packages "$@")
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "== installing: ${missing[*]}"
  zorv_apt_update
  zorv_apt_install "${missing[@]}"
}

# Wine runs the 32-bit Windows build: the 32-bit wine32 needs the i386 architecture; wine64
# runs Wine's own services natively, and qemu-user-static's emulator runs the 32-bit
# programs where the kernel runs none.
zorv_wine_packages=(wine wine32:i386 wine64 qemu-user-static)

zorv_install_wine() {
  local missing
  mapfile -t missing < <(zorv_missing_packages "${zorv_wine_packages[@]}")
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "== installing: ${missing[*]}"
  dpkg --print-foreign-architectures | grep -qx i386 || zorv_sudo dpkg --add-architecture i386
  zorv_apt_update
  zorv_apt_install "${missing[@]}"
}
