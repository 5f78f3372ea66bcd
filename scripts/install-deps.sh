#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing,
# and the npm package of the preview's browser test (playwright-core, at the
# exact version of tests/preview/package-lock.json). Chromium is Debian's;
# no browser is downloaded. (The Windows suite installs its cross toolchain
# and Wine itself.)
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake g++ make libgtest-dev libgmock-dev libbenchmark-dev python3
          binutils nlohmann-json3-dev libcli11-dev pkg-config clang)
# The browser test drives Debian's Chromium, or the one KZCSS_CHROMIUM names.
[[ -n ${KZCSS_CHROMIUM:-} ]] || packages+=(chromium)

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
# Node.js and npm may come from elsewhere than Debian's packages; any will do.
command -v node >/dev/null 2>&1 || missing+=(nodejs)
command -v npm >/dev/null 2>&1 || missing+=(npm)

if [[ ${#missing[@]} -gt 0 ]]; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "missing packages: ${missing[*]} (run this script as root to install them)" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# npm ls fails when the package is missing or not the locked version.
if ! (cd tests/preview && npm ls --depth=0 >/dev/null 2>&1); then
  (cd tests/preview && npm ci --no-audit --no-fund --loglevel=error)
fi
