#!/usr/bin/env python3
"""Runs scripts/check-includes on a small tree with known findings.

    check_includes_fixture.py CHECK_INCLUDES

The tree is written to a temporary folder: allowed includes of every kind,
and four that break a rule: platform/ into core/, a Q_OS_WIN test in core/,
one feature into another that is not listed for it, and one tool into
another tool. The check must fail and name exactly those lines.
"""

import os
import subprocess
import sys
import tempfile

TREE = {
    "platform/net/socket.h": '#pragma once\n#include "platform/net/address.h"\n',
    "platform/net/socket.cpp": (
        '#include "platform/net/socket.h"\n'
        '#include "socket_helpers.h"\n'
        "\n"
        '#include "core/util/digits.h"\n'  # line 4: platform/ must not reach core/
        '#include "socket.moc"\n'
    ),
    "platform/net/socket_helpers.h": "#pragma once\n#ifdef Q_OS_WIN\n#endif\n",
    "platform/net/address.h": "#pragma once\n",
    "core/util/digits.h": '#pragma once\n#include "platform/net/socket.h"\n',
    "core/util/digits.cpp": (
        '#include "core/util/digits.h"\n'
        "\n"
        "#if defined(Q_OS_WIN)\n"  # line 3: only platform/ and app/ may test it
        "#endif\n"
    ),
    "features/devices/device.h": '#pragma once\n#include "core/util/digits.h"\n',
    "features/connection/engine.cpp": '#include "features/devices/device.h"\n#include "platform/net/socket.h"\n',
    "features/shell/window.cpp": '#include "features/shell/window.h"\n#include "features/devices/device.h"\n',
    "ui/tokens/theme.cpp": '#include "core/util/digits.h"\n',
    "app/main.cpp": '#include "features/connection/engine.h"\n#include "ui/tokens/theme.h"\n#ifdef Q_OS_WIN\n#endif\n',
    "tools/shot/main.cpp": '#include "tools/shot/shot.h"\n#include "ui/tokens/theme.h"\n',
    "tools/other/main.cpp": '#include "tools/shot/shot.h"\n',
    "tests/unit/tst_engine.cpp": '#include "tools/shot/shot.h"\n#include "app/main.h"\n',
    "build/generated/platform/leak.cpp": '#include "core/util/digits.h"\n',
}

EXPECTED = [
    "platform/net/socket.cpp:4:",
    "core/util/digits.cpp:3:",
    "features/shell/window.cpp:2:",
    "tools/other/main.cpp:1:",
]


def main():
    script = sys.argv[1]
    with tempfile.TemporaryDirectory() as root:
        for path, text in TREE.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        run = subprocess.run([sys.executable, script, root], capture_output=True, text=True)
    print(run.stdout, end="")
    print(run.stderr, end="", file=sys.stderr)
    reported = [line.split(" ", 1)[0] for line in run.stdout.splitlines()]
    ok = True
    if run.returncode != 1:
        print(f"FAIL: exit status {run.returncode}, expected 1", file=sys.stderr)
        ok = False
    if sorted(reported) != sorted(EXPECTED):
        print(f"FAIL: reported {reported}, expected {EXPECTED}", file=sys.stderr)
        ok = False
    if ok and "core/util/digits.h" not in run.stdout:
        print("FAIL: the finding does not name the included file", file=sys.stderr)
        ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
