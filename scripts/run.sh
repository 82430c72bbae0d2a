#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program. Arguments are passed
# on (a data file path).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec build/bin/kestrava2 "$@"
