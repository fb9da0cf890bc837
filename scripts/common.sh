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

# The Linux tools that users run, built for speed in build/release (the Debug tree in build/linux
# is the tests').
releaseTools=(tools/aerostat-config/aerostat-config tools/aerostat-sim/aerostat-sim)

buildReleaseTools() {
    cmake --preset release >/dev/null
    local tool targets=()
    for tool in "${releaseTools[@]}"; do
        targets+=("$(basename "$tool")")
    done
    cmake --build --preset release --target "${targets[@]}"
}

# The benchmark programs in the Release tree: bench.sh runs them, and test.sh builds them so that
# a change elsewhere cannot leave them failing to compile unnoticed.
benchTargets=(aerostat-bench aerostat-sim-bench aerostat-ini-peak aerostat-write-ini aerostat-sim)

buildBenchmarks() {
    cmake --preset release -DAEROSTAT_BENCH=ON >/dev/null
    cmake --build --preset release -j2 --target "${benchTargets[@]}"
}

# The hardening runs: Clang with its sanitizers and libFuzzer, and the benchmarks' peers.
hardeningPackages=(clang-14 libclang-rt-14-dev)
benchPackages=(libbenchmark-dev libinih-dev libsimpleini-dev pkg-config time valgrind jq)

# The C++ flags of each sanitized tree: build-asan also carries libFuzzer's coverage, so that its
# fuzz targets and its tests share one build.
sanitizerFlags() {
    local common="-fno-sanitize-recover=all -fno-omit-frame-pointer"
    case "$1" in
    asan) echo "-fsanitize=address,undefined,fuzzer-no-link $common" ;;
    tsan) echo "-fsanitize=thread $common" ;;
    *) echo "unknown sanitized tree: $1" >&2; return 1 ;;
    esac
}

# Configures build-NAME (asan or tsan) with Clang 14 and builds only the targets named.
buildSanitized() {
    local name="$1"
    shift
    local flags
    flags="$(sanitizerFlags "$name")"
    cmake -S "$repoRoot" -B "$repoRoot/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++-14 -DAEROSTAT_WERROR=ON "-DCMAKE_CXX_FLAGS=$flags" >/dev/null
    cmake --build "$repoRoot/build-$name" -j2 --target "$@"
}
