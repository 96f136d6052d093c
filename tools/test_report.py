#!/usr/bin/env python3
"""Reads ctest's JUnit file and prints a count, then every failed test with its
whole output, so a failure can be read without opening the log.

    test_report.py build/logs/tests.xml SECONDS LOGFILE
Exits 1 when a test failed or the file is missing."""
import sys
import xml.etree.ElementTree as ET


def main() -> int:
    path, seconds, log = sys.argv[1], sys.argv[2], sys.argv[3]
    try:
        root = ET.parse(path).getroot()
    except (OSError, ET.ParseError) as err:
        print(f"tests: no results ({err}); see {log}")
        return 1
    passed, skipped, failed = 0, 0, []
    for case in root.iter("testcase"):
        status = case.get("status", "")
        if case.find("failure") is not None or status == "fail":
            failed.append(case)
        elif case.find("skipped") is not None or status in ("notrun", "disabled"):
            skipped += 1
        else:
            passed += 1
    for case in failed:
        out = case.find("system-out")
        text = (out.text or "") if out is not None else ""
        print()
        print(f"==== FAILED: {case.get('name')} ({float(case.get('time', 0)):.1f} s)")
        print(text.rstrip() or "(no output)")
        print(f"==== end of {case.get('name')}")
    total = passed + skipped + len(failed)
    if failed:
        print()
    line = f"tests: {passed} passed, {len(failed)} failed"
    if skipped:
        line += f", {skipped} skipped"
    # The count alone on its line ("N passed, N failed[, N skipped]"), as CI reads it.
    print(line)
    print(f"tests: {total} in all, in {seconds} s")
    for case in failed:
        print(f"  failed: {case.get('name')}")
    print(f"the whole output is in {log}")
    return 1 if failed or total == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
