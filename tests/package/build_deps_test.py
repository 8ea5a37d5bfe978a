#!/usr/bin/env python3
"""Checks that scripts/install-deps.sh names what a build uses: every file the build
tree's compiler, linker, tools and tests use, outside the tree, must belong to a package
that installing the named sets on a minimal Debian system (its essential packages and apt)
brings in, by their dependencies as dpkg records them.

    build_deps_test.py listed SOURCE_DIR BUILD_DIR
        the build tree, which has the tests, against all the sets;
    build_deps_test.py program-only SOURCE_DIR BUILD_DIR
        a copy of the source, in a folder of another name, configured with
        BUILD_TESTING=OFF and built, against the build and package sets only; its
        Debian package must also be the build tree's, bit for bit.

Files a test script runs by name (tmux, xdotool) are not seen here; the tests fail
plainly without them. Files under /usr/local come from no package and are passed over.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

from checks import check, make_package, report, run


def listed_packages(source, sets):
    return set(run(os.path.join(source, "scripts/install-deps.sh"), "--list", *sets).split())


# The installed packages, each with what it needs (the first installed alternative of each
# dependency, or the packages providing it), and the essential ones.
def installed_graph():
    form = "${db:Status-Abbrev}\t${Package}\t${Essential}\t${Pre-Depends}, ${Depends}\t${Provides}\n"
    rows = [line.split("\t") for line in run("dpkg-query", "-W", "-f", form).splitlines()]
    rows = [row for row in rows if row[0].startswith("ii")]
    installed = {row[1] for row in rows}
    providers = {}
    for row in rows:
        for provided in filter(None, (p.split()[0] for p in row[4].split(", ") if p)):
            providers.setdefault(provided, set()).add(row[1])

    def name(alternative):
        return re.split(r"[ :(]", alternative.strip(), maxsplit=1)[0]

    needs = {}
    for _, package, _, depends, _ in rows:
        chosen = set()
        for dependency in filter(None, (d.strip() for d in depends.split(","))):
            for alternative in map(name, dependency.split("|")):
                if alternative in installed or alternative in providers:
                    chosen |= {alternative} if alternative in installed else providers[alternative]
                    break
        needs[package] = chosen
    essential = {row[1] for row in rows if row[2] == "yes"}
    return needs, essential


def closure(needs, roots):
    seen, todo = set(), list(roots)
    while todo:
        package = todo.pop()
        if package not in seen:
            seen.add(package)
            todo.extend(needs.get(package, ()))
    return seen


# The absolute paths a build tree uses outside itself: the headers each object included
# (ninja's dependency log), the libraries and tools on its command lines, and what its
# tests run.
def used_files(build, inside):
    text = run("ninja", "-C", build, "-t", "deps") + open(os.path.join(build, "build.ninja")).read()
    shown = subprocess.run(["ctest", "--show-only=json-v1"], cwd=build, capture_output=True,
                           text=True).stdout
    if shown.startswith("{"):
        for test in json.loads(shown).get("tests", []):
            text += "\n" + " ".join(test.get("command") or [])
    paths = set()
    for token in re.findall(r"(?<![\w.$-])/(?:usr|lib|bin|etc)/[^\s\"';:$]+", text):
        path = os.path.normpath(token)
        local = path.startswith("/usr/local/")  # installed by hand, from no package
        if os.path.isfile(path) and not local and not any(path.startswith(d + "/") for d in inside):
            paths.add(path)
    return paths


# The package owning each path; a path dpkg does not know is tried resolved, and across
# the merged /usr.
def owners(paths):
    owner = {}
    for line in subprocess.run(["dpkg-query", "-S", *sorted(paths)], capture_output=True,
                               text=True).stdout.splitlines():
        packages, _, path = line.partition(": ")
        if path in paths:
            owner[path] = {p.split(":")[0] for p in packages.split(", ")}
    for path in paths - owner.keys():
        real = os.path.realpath(path)
        for candidate in {real, "/usr" + real, real.removeprefix("/usr"),
                          "/usr" + path, path.removeprefix("/usr")} - {path}:
            found = subprocess.run(["dpkg-query", "-S", candidate], capture_output=True,
                                   text=True)
            if found.returncode == 0:
                owner[path] = {found.stdout.split(":")[0]}
                break
    return owner


def check_tree(source, build, sets, inside):
    needs, essential = installed_graph()
    brought = closure(needs, essential | {"apt"} | listed_packages(source, sets))
    paths = used_files(build, inside)
    check(len(paths) > 100, f"{build}: only {len(paths)} files seen, the scan is broken")
    owner = owners(paths)
    unowned = sorted(paths - owner.keys())
    check(not unowned, f"no package owns {unowned[:10]}")
    missing = {}
    for path, packages in owner.items():
        if not packages & brought:
            missing.setdefault(", ".join(sorted(packages)), path)
    for packages, path in sorted(missing.items()):
        check(False, f"{path} is from {packages}, which the sets {sets} do not bring in")


# The source's files: in a checkout what git lists (tracked and not ignored); in a
# release tarball, which has no .git and whose builders need no git, every file but the
# build trees at its top.
def source_files(source):
    if os.path.exists(os.path.join(source, ".git")) and shutil.which("git"):
        listed = run("git", "-C", source, "ls-files", "-co", "--exclude-standard", "-z")
        return [name for name in listed.split("\0") if name]
    names = []
    for folder, subfolders, files in os.walk(source):
        if folder == source:
            subfolders[:] = [d for d in subfolders if not d.startswith("build")]
        names += [os.path.relpath(os.path.join(folder, f), source) for f in files]
    return names


def build_copy(source, build, scratch):
    copy = os.path.join(scratch, "another-checkout")
    for name in source_files(source):
        if os.path.isfile(os.path.join(source, name)):
            os.makedirs(os.path.dirname(os.path.join(copy, name)), exist_ok=True)
            shutil.copy2(os.path.join(source, name), os.path.join(copy, name))
    check(os.path.isfile(os.path.join(copy, "CMakeLists.txt")), "the copy has no CMakeLists.txt")
    cache = open(os.path.join(build, "CMakeCache.txt")).read()

    def cached(key):
        found = re.search(rf"^{key}:\w+=(.*)$", cache, re.M)
        return found.group(1) if found else ""
    out = os.path.join(copy, "out")
    run("cmake", "-S", copy, "-B", out, "-G", "Ninja", "-DBUILD_TESTING=OFF",
        f"-DCMAKE_BUILD_TYPE={cached('CMAKE_BUILD_TYPE')}",
        f"-DCMAKE_C_COMPILER={cached('CMAKE_C_COMPILER')}",
        f"-DCMAKE_CXX_COMPILER={cached('CMAKE_CXX_COMPILER')}")
    run("cmake", "--build", out, "-j", "4")  # the tests around it run meanwhile
    check(not os.path.exists(os.path.join(out, "tests")), "BUILD_TESTING=OFF still builds tests")
    return copy, out


def main():
    mode, source, build = sys.argv[1:4]
    if mode == "listed":
        check_tree(source, build, ["build", "package", "run", "test"], [source, build])
    else:
        with tempfile.TemporaryDirectory() as scratch:
            copy, out = build_copy(source, build, scratch)
            check_tree(source, out, ["build", "package"], [copy])
            ours = make_package(build, os.path.join(scratch, "ours"))
            theirs = make_package(out, os.path.join(scratch, "theirs"))
            same = ours and theirs and open(ours, "rb").read() == open(theirs, "rb").read()
            check(same, "two checkouts built different packages")
    return report()


if __name__ == "__main__":
    sys.exit(main())
