#!/usr/bin/env bash
# The main job on a fresh machine: installs what the tool needs when it is
# missing (a compiler, CMake and the tool's two libraries), builds the
# library and the kzcss tool in build-example/, and converts the bundled
# example document style sheet the way a host keeps it (import, then
# export), printing the CSS. It also writes the preview of the same sheet,
# a page that draws each style the host receives, to
# build-example/preview.html and says where it is on standard error. Pass
# another CSS file to convert that instead.
set -euo pipefail
cd "$(dirname "$0")/.."
input=${1:-examples/document.css}

scripts/install-deps.sh --tool
cmake -S . -B build-example -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKZCSS_BUILD_TESTS=OFF \
  -DKZCSS_BUILD_BENCH=OFF >/dev/null
cmake --build build-example -j"$(nproc)" --target kzcss_tool >/dev/null
build-example/kzcss roundtrip "$input"
build-example/kzcss preview "$input" -o build-example/preview.html
echo "preview of $input: $(pwd)/build-example/preview.html (open it in a browser)" >&2
