"""Debian's package checker on the release package: `lintian -I` must show no error, warning
or informational tag. A tag may only be silenced in packaging/lintian-overrides, each override
with a one-line reason on the line above it.

usage: test_lintian.py OUT_DIR SOURCE_DIR    (OUT_DIR holds the .deb tools/build-package made)
"""
import glob
import os
import re
import subprocess
import sys

# A tag line: "E: noctaris: tag-name [pointer]". Notes ("N:") and lintian's own notice about
# running as root are not tags.
TAG = re.compile(r"^([EWIPXC]): \S+: (\S+)")


def tags_in(output):
    return [line for line in output.splitlines() if TAG.match(line)]


def override_faults(text):
    """Overrides without a reason: each override needs exactly one '#' line right above it."""
    faults = []
    lines = text.splitlines()
    for number, line in enumerate(lines, 1):
        if not line.strip() or line.startswith("#"):
            continue
        above = lines[number - 2] if number >= 2 else ""
        above_that = lines[number - 3] if number >= 3 else ""
        if not above.startswith("#") or len(above.lstrip("# ").strip()) == 0:
            faults.append("line %d has no reason above it: %s" % (number, line))
        elif above_that.startswith("#"):
            faults.append("line %d: the reason takes more than one line" % number)
    return faults


def self_test():
    """The filters catch what they must and let the rest through."""
    sample = ("running with root privileges is not recommended!\n"
              "N: a note\n"
              "E: noctaris: no-copyright-file\n"
              "W: noctaris: no-manual-page [usr/bin/noctaris-import]\n"
              "I: noctaris: hardening-no-bindnow [usr/bin/noctaris]\n")
    assert [TAG.match(t).group(2) for t in tags_in(sample)] == [
        "no-copyright-file", "no-manual-page", "hardening-no-bindnow"], tags_in(sample)
    assert override_faults("# why\nnoctaris: tag-a\n\n# why not\nnoctaris: tag-b\n") == []
    assert len(override_faults("noctaris: tag-a\n")) == 1
    assert len(override_faults("# why\n#\nnoctaris: tag-a\n")) == 1
    assert len(override_faults("# reason one\n# and two\nnoctaris: tag-a\n")) == 1


def main():
    out, source = sys.argv[1], sys.argv[2]
    self_test()
    failures = []
    with open(os.path.join(source, "packaging", "lintian-overrides")) as f:
        failures += override_faults(f.read())

    found = glob.glob(os.path.join(out, "noctaris_*.deb"))
    assert len(found) == 1, found
    result = subprocess.run(["lintian", "-I", "--fail-on", "error,warning,info", found[0]],
                            capture_output=True, text=True, timeout=600)
    sys.stdout.write(result.stdout)
    sys.stdout.write(result.stderr)
    tags = tags_in(result.stdout) + tags_in(result.stderr)
    failures += ["lintian: " + tag for tag in tags]
    if result.returncode != 0 and not tags:
        failures.append("lintian exited with status %d" % result.returncode)
    for failure in failures:
        print("FAIL " + failure)
    print("%d failed" % len(failures))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
