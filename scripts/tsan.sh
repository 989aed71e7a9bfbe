#!/usr/bin/env bash
# Builds the page and framework tests with ThreadSanitizer in a build
# folder of their own (build-tsan/, beside build/) and runs them. Qt, WebKit
# and the system libraries are not instrumented: scripts/tsan.supp leaves
# out what happens inside them, so a report is about our own code. Qt's
# own locks and queues are invisible too: scripts/tsan_qmutex.cpp tells the
# sanitizer of QMutex, and the sanitizer build marks what our code hands
# over through Qt (app/framework/HandOverMark.h, ThreadEndMark.h).
#
#   scripts/tsan.sh            # build and run
#   scripts/tsan.sh -R pool    # only the tests matching a pattern
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-tsan
jobs=${JOBS:-$(nproc)}
flags="-fsanitize=thread -g -O1 -fno-omit-frame-pointer"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQK_WARNINGS_AS_ERRORS=OFF \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=thread" >/dev/null
# The programs of the page and framework tests (one per test folder), and
# what they run.
targets=$(cmake --build "$dir" --target help | sed -n 's/^\(tests_\(pages\|app_framework\)[A-Za-z0-9_]*\):.*/\1/p')
cmake --build "$dir" -j "$jobs" --target qk_app_folder standin_server $targets
# QMutex made visible to the sanitizer (see scripts/tsan_qmutex.cpp).
shim="$PWD/$dir/libqk_tsan_qmutex.so"
${CXX:-c++} -shared -fPIC -O1 -DQT_NO_VERSION_TAGGING $(pkg-config --cflags Qt5Core) \
  scripts/tsan_qmutex.cpp -o "$shim" -ldl
export LD_PRELOAD="$shim${LD_PRELOAD:+:$LD_PRELOAD}"
export TSAN_OPTIONS="suppressions=$PWD/scripts/tsan.supp halt_on_error=0 exitcode=66 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
cd "$dir"
pattern='^test_(pages|framework)_'
if [ "${1:-}" = -R ]; then
  pattern="$pattern.*$2"
fi
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" -R "$pattern"
