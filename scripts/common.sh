# Shared by build.sh, test.sh, bench.sh and fuzz.sh: installing what is missing and building the
# two trees. Source it; do not run it.

repoRoot="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Installs the Debian packages named that are not installed yet.
ensurePackages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    if ((${#missing[@]} == 0)); then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    local sudo=""
    if [[ $(id -u) -ne 0 ]]; then
        sudo="sudo"
    fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}

buildPackages=(cmake ninja-build g++ libgtest-dev g++-mingw-w64-x86-64-posix
    binutils-mingw-w64-x86-64 zip)

buildWindows() {
    cmake --preset windows >/dev/null
    cmake --build --preset windows
}

buildLinux() {
    cmake --preset linux >/dev/null
    cmake --build --preset linux
}
