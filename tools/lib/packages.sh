# The Debian packages that building and testing need; installs the missing ones.
zorv_packages=(cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev
               g++-mingw-w64-i686 clang-14 libclang-rt-14-dev)

zorv_install_packages() {
  local missing=()
  for package in "${zorv_packages[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "== installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
}
