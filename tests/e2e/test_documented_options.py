"""The options --help lists are the options the README and the manual list: in the usage
lines, in the README's option table, and in the manual's synopsis and its OPTIONS section,
where each option is an entry of its own (a .TP before it)."""
import os
import re
import subprocess
import sys

from tmux_harness import SOURCE, run_tests

BINARY = sys.argv[1]
OPTION = re.compile(r"(?<![\w-])(--?[a-z][a-z-]*)")
LONG = re.compile(r"(?<![\w-])(--[a-z][a-z-]*)")


def help_text():
    return subprocess.run([BINARY, "--help"], capture_output=True, text=True,
                          check=True).stdout


def help_options():
    """The options of --help's Options block: each line that starts with an option."""
    block = help_text().split("\nOptions:\n", 1)[1].split("\n\n", 1)[0]
    return {name for line in block.splitlines() if re.match(r"  -", line)
            for name in OPTION.findall(line.split("  ", 2)[1])}


def usage_options(text):
    """The long options a usage text names (it leaves out the short forms)."""
    return set(LONG.findall(text))


def long_help_options():
    return {name for name in help_options() if name.startswith("--")}


def readme():
    with open(os.path.join(SOURCE, "README.md")) as f:
        return f.read()


def manual():
    with open(os.path.join(SOURCE, "man", "noctaris.1")) as f:
        return f.read()


def unescaped(roff):
    return roff.replace("\\-", "-")


def test_help_usage_lists_every_option():
    usage = help_text().split("\n\n", 1)[0].split("\nSky", 1)[0]
    assert usage_options(usage) == long_help_options(), usage


def test_readme_usage_and_table_list_the_options_of_help():
    section = readme().split("\n## Command line\n", 1)[1].split("\n## ", 1)[0]
    usage = section.strip("\n").split("\n\n", 1)[0]  # the indented block under the heading
    assert usage_options(usage) == long_help_options(), usage
    table = {name for line in section.splitlines() if line.startswith("| `-")
             for name in OPTION.findall(line.split("|")[1])}
    assert table == help_options(), table ^ help_options()


def test_manual_synopsis_and_entries_list_the_options_of_help():
    page = manual()
    synopsis = unescaped(page.split(".SH SYNOPSIS\n", 1)[1].split(".SH ", 1)[0])
    assert usage_options(synopsis) == long_help_options(), synopsis
    section = page.split(".SH OPTIONS\n", 1)[1].split("\n.SH ", 1)[0].splitlines()
    entries = set()
    for i, line in enumerate(section):
        if not re.match(r"\.B[IR]? +\\-", line):
            continue
        names = OPTION.findall(unescaped(line).split('"')[0] + unescaped(line).split('"')[-1])
        if i > 0 and section[i - 1] == ".TP":
            entries.update(names)
        else:
            # An option named in running text is fine; one that opens a paragraph of its own
            # without .TP runs into the entry above it.
            assert not line.startswith(".BI"), "no .TP before %r" % line
    assert entries == help_options(), entries ^ help_options()


run_tests([test_help_usage_lists_every_option,
           test_readme_usage_and_table_list_the_options_of_help,
           test_manual_synopsis_and_entries_list_the_options_of_help])
