#!/usr/bin/env bash
# Installs the Debian packages the build needs when they are missing, then configures and builds.
# Usage: scripts/setup.sh [preset]   (default: "default"; "sanitize" builds the tests under ASan and UBSan,
# "clang" the tests with clang++ 14 under its ASan and UBSan, "fuzz" the libFuzzer harnesses of fuzz/)
set -euo pipefail
preset=${1:-default}
cd "$(dirname "$0")/.."

packages=(cmake g++ make libglm-dev nlohmann-json3-dev libtbb-dev libgtest-dev libgmock-dev libbenchmark-dev)
case "$preset" in
    clang | fuzz) packages+=(clang-14 libclang-rt-14-dev) ;;
esac
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
fi

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
