"""The release package: the .deb that tools/build-package left in OUT_DIR (or the one named
by NOCTARIS_PACKAGE), unpacked with dpkg-deb -x, its fields and files checked, and its
programs and manual pages run from the unpacked tree.

usage: test_package.py OUT_DIR SOURCE_DIR
"""
import glob
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile

OUT, SOURCE = sys.argv[1], sys.argv[2]


def run(command, **kwargs):
    return subprocess.run(command, check=True, capture_output=True, text=True, **kwargs)


def source_text(*path):
    with open(os.path.join(SOURCE, *path), encoding="utf-8") as f:
        return f.read()


def project_version():
    return re.search(r"project\(noctaris VERSION (\S+)", source_text("CMakeLists.txt")).group(1)


def data_files():
    """The files the build installs from data/ (the list in cmake/packaging.cmake)."""
    listed = re.search(r"set\(NOCTARIS_DATA_FILES\s+([^)]*)\)",
                       source_text("cmake", "packaging.cmake")).group(1)
    return listed.split()


def words(text):
    return " ".join(text.split())


def licence_body(text, first_words):
    """A licence text from its first words on, as one line of words."""
    return words(text[text.index(first_words):])


def copyright_body(paragraph):
    """The text of a copyright file's field continuation lines, as one line of words."""
    return words(" ".join("" if line.strip() == "." else line for line in paragraph))


def gzip_header_is_bare(path):
    """gzip -n: no file name (flag bit 3) and a zero time stamp in the header."""
    with open(path, "rb") as f:
        header = f.read(10)
    return header[:2] == b"\x1f\x8b" and not header[3] & 0x08 and header[4:8] == b"\0\0\0\0"


def library_packages(program):
    """(soname, packages) of each shared library the program names as needed: the installed
    packages that hold a file of that name (libm.so.6 is in libc6 and, for 32 bits,
    libc6-i386)."""
    dynamic = run(["readelf", "-d", program]).stdout
    pairs = []
    for soname in re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", dynamic):
        found = subprocess.run(["dpkg", "-S", soname], capture_output=True, text=True).stdout
        owners = [line.split(":")[0] for line in found.splitlines()
                  if os.path.basename(line.split(": ", 1)[-1]) == soname]
        pairs.append((soname, owners))
    return pairs


def find_package():
    given = os.environ.get("NOCTARIS_PACKAGE")
    if given:
        return given
    found = glob.glob(os.path.join(OUT, "noctaris_*.deb"))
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
        deb = find_package()
        version = project_version()
        fields = {k: run(["dpkg-deb", "-f", deb, k]).stdout.strip()
                  for k in ["Package", "Version", "Depends", "Maintainer"]}
        check(fields["Package"] == "noctaris", "package name: %s" % fields["Package"])
        check(fields["Version"] == version, "version %s" % fields["Version"])
        depends = [d.strip().split(" ")[0] for d in fields["Depends"].split(",")]
        # dpkg-shlibdeps adds the C library and the terminfo library; python3 runs the tools.
        for needed in ["libc6", "libtinfo6", "python3"]:
            check(needed in depends, "depends on %s (%s)" % (needed, fields["Depends"]))
        check(re.fullmatch(r"[^<>]+ <[^@<>\s]+@[^@<>\s]+\.[a-z]+>", fields["Maintainer"]),
              "maintainer has a name and an address: %s" % fields["Maintainer"])

        root = os.path.join(scratch, "root")
        run(["dpkg-deb", "-x", deb, root])
        pages = ["noctaris.1", "noctaris-import.1"]
        expected = (["usr/bin/noctaris", "usr/bin/noctaris-import",
                     "usr/bin/noctaris-scope-simulator",
                     "usr/share/doc/noctaris/README.md", "usr/share/doc/noctaris/copyright",
                     "usr/share/doc/noctaris/changelog.gz", "usr/share/noctaris/name_table.py",
                     "usr/share/noctaris/catalog_columns.def"]
                    + ["usr/share/man/man1/%s.gz" % page for page in pages]
                    + ["usr/share/noctaris/" + name for name in data_files()])
        for path in expected:
            check(os.path.isfile(os.path.join(root, path)), "holds /" + path)
        for path in ["usr/bin/noctaris", "usr/bin/noctaris-import",
                     "usr/bin/noctaris-scope-simulator"]:
            check(os.access(os.path.join(root, path), os.X_OK), "/%s is executable" % path)
        # The licences are in the copyright file alone.
        strays = [os.path.relpath(os.path.join(folder, name), root)
                  for folder, _, names in os.walk(root) for name in names
                  if name.upper().startswith(("LICENSE", "LICENCE", "COPYING"))]
        check(not strays, "no separate licence file (%s)" % strays)

        # Every shared library the packaged program loads (expat once the INDI client is in
        # it) comes from a package it depends on.
        for soname, owners in library_packages(os.path.join(root, "usr/bin/noctaris")):
            check(any(owner in depends for owner in owners),
                  "depends on a package that holds %s (%s)" % (soname, " or ".join(owners)))

        for name in data_files():
            with open(os.path.join(SOURCE, "data", name), "rb") as a, \
                    open(os.path.join(root, "usr/share/noctaris", name), "rb") as b:
                check(a.read() == b.read(), "%s is the one in data/" % name)
        result = subprocess.run(["file", "-b", os.path.join(root, "usr/bin/noctaris")],
                                capture_output=True, text=True)
        check(", stripped" in result.stdout, "the program is stripped: %s" % result.stdout.strip())

        # Manual pages and changelog: gzip -9n of the files in the source tree.
        gzipped = [("man/%s" % page, "usr/share/man/man1/%s.gz" % page) for page in pages]
        gzipped.append(("packaging/changelog", "usr/share/doc/noctaris/changelog.gz"))
        for original, installed in gzipped:
            path = os.path.join(root, installed)
            if not os.path.isfile(path):
                continue  # reported above
            with gzip.open(path, "rt", encoding="utf-8") as f:
                check(f.read() == source_text(original), "/%s is %s" % (installed, original))
            check(gzip_header_is_bare(path), "/%s has no name or time in its header" % installed)
        changelog = source_text("packaging", "changelog")
        check(changelog.startswith("noctaris (%s) " % version),
              "the changelog's first entry is version %s" % version)

        # The copyright file: machine-readable, every licence in full, every data file named.
        copyright_text = source_text("packaging", "copyright")
        paragraphs = [p.splitlines() for p in copyright_text.strip().split("\n\n")]
        check(paragraphs[0][0] == "Format: https://www.debian.org/doc/packaging-manuals/"
              "copyright-format/1.0/", "copyright: the format line")
        licences = {p[0][len("License: "):]: copyright_body(p[1:]) for p in paragraphs
                    if p[0].startswith("License: ") and len(p) > 1}
        check(licences.get("Expat") == licence_body(source_text("LICENSE"), "Permission is"),
              "copyright: the program's licence is LICENSE word for word")
        check(licences.get("BSD-3-clause") == licence_body(
            source_text("data", "LICENSE.d3-celestial"), "Redistribution and use"),
              "copyright: the catalogue data's licence is data/LICENSE.d3-celestial")
        files = [p[0][len("Files: "):].split() for p in paragraphs if p[0].startswith("Files: ")]
        for name in data_files():
            check(any("data/" + name in f for f in files), "copyright: a paragraph for " + name)

        env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
        result = subprocess.run([os.path.join(root, "usr/bin/noctaris"), "--version"],
                                capture_output=True, text=True, env=env, timeout=30)
        check(result.returncode == 0 and result.stdout == "noctaris %s\n" % version,
              "unpacked noctaris --version: %r" % result.stdout)
        for tool, usage in [("noctaris-import", "usage: noctaris-import"),
                            ("noctaris-scope-simulator", "usage: noctaris-scope-simulator")]:
            if not os.path.isfile(os.path.join(root, "usr/bin", tool)):
                continue
            result = subprocess.run([os.path.join(root, "usr/bin", tool), "--help"],
                                    capture_output=True, text=True, timeout=30)
            check(result.returncode == 0 and result.stdout.startswith(usage),
                  "unpacked %s --help (%r)" % (tool, (result.stdout + result.stderr)[:200]))

        # A run of the installed import tool leaves nothing beside its modules that the
        # package manager does not know of.
        plain = {k: v for k, v in os.environ.items() if k != "PYTHONDONTWRITEBYTECODE"}
        result = subprocess.run([os.path.join(root, "usr/bin/noctaris-import"), "-"],
                                input="Name,RA,Dec\nM 13,16.7,36.5\n", capture_output=True,
                                text=True, env=plain, timeout=30)
        check(result.returncode == 0 and result.stdout.startswith("M 13 "),
              "unpacked noctaris-import converts a list (%r)" % (result.stdout + result.stderr))
        left = sorted(os.listdir(os.path.join(root, "usr/share/noctaris")))
        check("__pycache__" not in left, "nothing written beside the installed modules: %s" % left)

        for page in pages:
            path = os.path.join(root, "usr/share/man/man1/%s.gz" % page)
            if not os.path.isfile(path):
                continue
            result = subprocess.run(["man", "--warnings", "-l", path], capture_output=True,
                                    text=True, timeout=60,
                                    env=dict(os.environ, MANWIDTH="80", MAN_KEEP_FORMATTING=""))
            check(result.returncode == 0 and "SYNOPSIS" in result.stdout and result.stderr == "",
                  "man -l on the unpacked %s (stderr %r)" % (page, result.stderr))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print("%d failed" % len(failures))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
