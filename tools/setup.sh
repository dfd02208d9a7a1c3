#!/usr/bin/env bash
# Installs what the calculator needs on Debian 12, builds it and then either
# starts it on the bundled sample game database ("run") or runs every test ("test").
set -euo pipefail

mode=${1:-run}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VORKUL2_BUILD_DIR:-$here/build}

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libqt6sql6-odbc
  unixodbc unixodbc-dev odbcinst libsqliteodbc sqlite3 libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev libchm-dev
  fonts-dejavu-core
)
# The tests compile a small help file of their own to try the help viewer on.
[ "$mode" = test ] && packages+=(fp-utils)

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
cmake --build "$build" --parallel

case "$mode" in
  run)
    exec "$build/bin/vorkul2calc" "${@:2}"
    ;;
  test)
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 600
    ;;
  *)
    echo "usage: $0 [run|test]" >&2
    exit 2
    ;;
esac
