# The Debian packages that building and testing need; installs the missing ones.
zorv_packages=(cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev
               g++-mingw-w64-i686 clang-14 libclang-rt-14-dev clang-format-14 clang-tidy-14)

zorv_sudo() {
  if [ "$(id -u)" -ne 0 ]; then sudo "$@"; else "$@"; fi
}

zorv_missing_packages() {
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      echo "$package"
  done
}

zorv_install_packages() {
  local missing
  mapfile -t missing < <(zorv_missing_packages "${zorv_packages[@]}" "$@")
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "== installing: ${missing[*]}"
  zorv_sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive zorv_sudo apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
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
  zorv_sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive zorv_sudo apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
}
