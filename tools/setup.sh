#!/usr/bin/env bash
# Installs what the calculator needs on Debian 12, builds it and then either
# starts it on the bundled sample game database ("run") or runs every test
# twice, in a plain build and in a build with the address and
# undefined-behaviour sanitizers ("test").
set -euo pipefail

mode=${1:-run}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VORKUL2_BUILD_DIR:-$here/build}
sanitized=${VORKUL2_SANITIZE_BUILD_DIR:-$here/build-sanitize}
jobs=${VORKUL2_JOBS:-$(nproc)}

case "$mode" in
  run|test) ;;
  *)
    echo "usage: $0 [run|test]" >&2
    exit 2
    ;;
esac

# Free Pascal's compiler and chm units build the help compiler, which compiles
# the help file (and the tests' own one); libchm-bin's tools read it in a test.
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev
  unixodbc unixodbc-dev odbcinst libsqliteodbc sqlite3 libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev libchm-dev libchm-bin
  fp-compiler fp-units-fcl fp-units-misc
  fonts-dejavu-core
)

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

if [ "$mode" = run ]; then
  # Only what the program needs: itself, its folder and its help file.
  cmake --build "$build" --parallel "$jobs" --target program
  exec "$build/bin/vorkul2calc" "${@:2}"
fi

cmake --build "$build" --parallel "$jobs"
plain=0
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 600 || plain=$?

# The same tests under the sanitizers: undefined behaviour stops the test,
# leaks are reported at its end, and any report fails it. Only the tests are
# built there: no benchmarks, no help file (its tests read the plain build's).
# The build runs the test programs too (to list their tests), so it gets the
# same settings.
sanitize=(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS=suppressions=$here/tools/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake -S "$here" -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVORKUL2_BENCH=OFF -DVORKUL2_HELPFILE=OFF "-DVORKUL2_TEST_HELPFILE=$build/bin/vorkul2calc.chm" \
  "-DCMAKE_CXX_FLAGS=${sanitize[*]}" \
  "-DCMAKE_EXE_LINKER_FLAGS=${sanitize[*]}" \
  "-DCMAKE_SHARED_LINKER_FLAGS=${sanitize[*]}"
cmake --build "$sanitized" --parallel "$jobs"
checked=0
QT_QPA_PLATFORM=offscreen ctest --test-dir "$sanitized" --output-on-failure --parallel "$jobs" --timeout 600 || checked=$?

[ "$plain" -eq 0 ] || echo "The tests failed in $build." >&2
[ "$checked" -eq 0 ] || echo "The tests failed under the sanitizers in $sanitized." >&2
[ "$plain" -eq 0 ] && [ "$checked" -eq 0 ]
