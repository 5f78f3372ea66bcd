#!/usr/bin/env bash
# The main job on a fresh machine: installs what is missing, builds the
# library and the kzcss tool, and converts the bundled example document
# style sheet the way a host keeps it (import, then export), printing the
# CSS. It also writes the preview of the same sheet, a page that draws each
# style the host receives, to build/preview.html and says where it is on
# standard error. Pass another CSS file to convert that instead.
set -euo pipefail
cd "$(dirname "$0")/.."
input=${1:-examples/document.css}

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target kzcss_tool >/dev/null
build/kzcss roundtrip "$input"
build/kzcss preview "$input" -o build/preview.html
echo "preview of $input: $(pwd)/build/preview.html (open it in a browser)" >&2
