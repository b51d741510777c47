# What run.sh and test.sh share. Source it, with `root` set to the top of the repository.

step() {
  printf '\n==> %s\n' "$*"
}

is_debian_12() {
  [ -r /etc/os-release ] && (. /etc/os-release && [ "${ID:-}" = debian ] && [ "${VERSION_ID:-}" = 12 ])
}

missing_packages() {
  local package
  for package in $(sed 's/#.*//' "$root/tools/packages.txt"); do
    [[ "$(dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null)" == *?i\ * ]] || echo "$package"
  done
}

install_packages() {
  local missing as_root=()
  mapfile -t missing < <(missing_packages)
  [ ${#missing[@]} -gt 0 ] || return 0

  if ! is_debian_12; then
    echo "Packages are installed only on Debian 12. These, or their equivalents, are needed here:" >&2
    printf '  %s\n' "${missing[@]}" >&2
    echo "With them in place, build with: cmake --preset $1 && cmake --build --preset $1" >&2
    exit 1
  fi

  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "As root, run: apt-get install ${missing[*]}" >&2; exit 1; }
    as_root=(sudo)
  fi
  step "Installing ${missing[*]}"
  "${as_root[@]}" apt-get update
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install --yes --no-install-recommends "${missing[@]}"
}

# build PRESET: installs what is missing, then builds in build/PRESET.
build() {
  install_packages "$1"
  step "Building build/$1"
  (
    cd "$root"
    [ "build/$1/build.ninja" -nt CMakePresets.json ] || cmake --preset "$1"
    cmake --build --preset "$1"
  )
}
