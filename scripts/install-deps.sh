#!/usr/bin/env bash
# Installs the Debian packages a job needs, when missing.
#   scripts/install-deps.sh          everything the build and the tests need,
#                                    and the npm package of the browser tests
#                                    (playwright-core, at the exact version of
#                                    tests/preview/package-lock.json);
#   scripts/install-deps.sh --tool   only what the library and the kzcss
#                                    tool need: a compiler, CMake and the
#                                    tool's two libraries.
# Chromium is Debian's; no browser is downloaded. (The Windows suite
# installs its cross toolchain and Wine itself.) Without root, it installs
# nothing and says which packages are missing.
set -euo pipefail
cd "$(dirname "$0")/.."

tool_only=false
[[ ${1:-} == --tool ]] && tool_only=true

packages=(cmake g++ make nlohmann-json3-dev libcli11-dev)
if ! $tool_only; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev python3 binutils pkg-config clang)
  # The browser tests drive Debian's Chromium, or the one KZCSS_CHROMIUM names.
  [[ -n ${KZCSS_CHROMIUM:-} ]] || packages+=(chromium)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ! $tool_only; then
  # Node.js and npm may come from elsewhere than Debian's packages; any will do.
  command -v node >/dev/null 2>&1 || missing+=(nodejs)
  command -v npm >/dev/null 2>&1 || missing+=(npm)
fi

if [[ ${#missing[@]} -gt 0 ]]; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "missing packages: ${missing[*]} (install them, or run this script as root)" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

$tool_only && exit 0
# npm ls fails when the package is missing or not the locked version.
if ! (cd tests/preview && npm ls --depth=0 >/dev/null 2>&1); then
  (cd tests/preview && npm ci --no-audit --no-fund --loglevel=error)
fi
