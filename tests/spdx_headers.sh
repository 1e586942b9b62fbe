#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
# Every source file carries the SPDX licence lines: tools/spdx-headers --check over the files git
# does not ignore, tracked or not yet added. A file without them fails here; tools/spdx-headers
# adds them.
# Usage: spdx_headers.sh SOURCE_DIR
set -euo pipefail
source_dir=$1

source "$(dirname "$0")/scriptlib.sh"
require_tools git python3
git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1 || {
    echo "not a git checkout: nothing to list"
    exit 77
}
"$source_dir/tools/spdx-headers" --check || fail "run tools/spdx-headers and commit what it adds"
echo "every source file carries the licence lines"
