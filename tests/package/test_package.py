"""The Debian package: built with cpack from a build tree (or given in NOCTARIS_PACKAGE),
unpacked with dpkg-deb -x, and its program and manual page run from the unpacked tree.

usage: test_package.py BUILD_DIR SOURCE_DIR
"""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

BUILD, SOURCE = sys.argv[1], sys.argv[2]


def run(command, **kwargs):
    return subprocess.run(command, check=True, capture_output=True, text=True, **kwargs)


def project_version():
    with open(os.path.join(SOURCE, "CMakeLists.txt")) as f:
        return re.search(r"project\(noctaris VERSION (\S+)", f.read()).group(1)


def build_package(scratch):
    given = os.environ.get("NOCTARIS_PACKAGE")
    if given:
        return given
    out = os.path.join(scratch, "out")
    run(["cpack", "-G", "DEB", "--config", os.path.join(BUILD, "CPackConfig.cmake"), "-B", out])
    found = glob.glob(os.path.join(out, "*.deb"))
    assert len(found) == 1, found
    return found[0]


def main():
    scratch = tempfile.mkdtemp(prefix="noctaris-package-")
    failures = []

    def check(condition, what):
        print(("ok   " if condition else "FAIL ") + what)
        if not condition:
            failures.append(what)

    try:
        deb = build_package(scratch)
        version = project_version()
        fields = {k: run(["dpkg-deb", "-f", deb, k]).stdout.strip()
                  for k in ["Package", "Version", "Depends"]}
        check(fields["Package"] == "noctaris", "package name: %s" % fields["Package"])
        check(fields["Version"] == version, "version %s" % fields["Version"])
        depends = [d.strip().split(" ")[0] for d in fields["Depends"].split(",")]
        # dpkg-shlibdeps adds the C library, the terminfo library and expat (the INDI
        # client's XML reader); python3 is named.
        for needed in ["libc6", "libtinfo6", "libexpat1", "python3"]:
            check(needed in depends, "depends on %s (%s)" % (needed, fields["Depends"]))

        root = os.path.join(scratch, "root")
        run(["dpkg-deb", "-x", deb, root])
        expected = ["usr/bin/noctaris", "usr/share/noctaris/FULL.CAT",
                    "usr/share/noctaris/NAMES.TXT", "usr/share/noctaris/name_table.py",
                    "usr/share/noctaris/LICENSE.d3-celestial", "usr/share/man/man1/noctaris.1",
                    "usr/share/doc/noctaris/README.md", "usr/share/doc/noctaris/LICENSE"]
        if os.path.exists(os.path.join(SOURCE, "tools", "noctaris-import")):
            expected.append("usr/bin/noctaris-import")
        for path in expected:
            check(os.path.isfile(os.path.join(root, path)), "holds /" + path)
        for path in ["usr/bin/noctaris", "usr/bin/noctaris-import"]:
            if path in expected:
                check(os.access(os.path.join(root, path), os.X_OK), "/%s is executable" % path)
        with open(os.path.join(SOURCE, "data", "FULL.CAT"), "rb") as a, \
                open(os.path.join(root, "usr/share/noctaris/FULL.CAT"), "rb") as b:
            check(a.read() == b.read(), "the catalogue is the one in data/")

        env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
        result = subprocess.run([os.path.join(root, "usr/bin/noctaris"), "--version"],
                                capture_output=True, text=True, env=env, timeout=30)
        check(result.returncode == 0 and result.stdout == "noctaris %s\n" % version,
              "unpacked noctaris --version: %r" % result.stdout)

        page = os.path.join(root, "usr/share/man/man1/noctaris.1")
        result = subprocess.run(["man", "--warnings", "-l", page], capture_output=True,
                                text=True, env=dict(os.environ, MANWIDTH="80", MAN_KEEP_FORMATTING=""),
                                timeout=60)
        check(result.returncode == 0 and "SYNOPSIS" in result.stdout and result.stderr == "",
              "man -l on the unpacked page (stderr %r)" % result.stderr)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print("%d failed" % len(failures))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
