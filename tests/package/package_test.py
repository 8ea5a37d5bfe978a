#!/usr/bin/env python3
"""Builds the Debian package from a build directory, unpacks it into a scratch root and
checks that everything a desktop needs is where it belongs, owned by root with the usual
modes, and the same byte for byte under any umask, that the package depends on the
package of every library the program links and names what it recommends and suggests,
that the version is the same wherever it shows, that the program is hardened and answers
--help and --version, and that lintian finds no error and no warning.

    package_test.py BUILD_DIR VERSION
"""
import configparser
import gzip
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

from checks import check, make_package, report, run

NAME = "vimborc-editor"
METAINFO_ID = "org.example.VimborcEditor"
# The modules the program opens when it shows a window, runs in a terminal and serves a
# screen reader, in the package's own library folder.
MODULES = (f"{NAME}-window.so", f"{NAME}-a11y.so", f"{NAME}-text.so")


def build_package(build, scratch):
    deb = make_package(build, scratch)
    if deb is None:
        return None
    arch = run("dpkg", "--print-architecture").strip()
    check(os.path.basename(deb) == f"{NAME}_{VERSION}_{arch}.deb", f"the package is {deb}")
    return deb


def control_fields(deb):
    fields = {}
    for line in run("dpkg-deb", "-f", deb).splitlines():
        if line and not line[0].isspace():
            key, _, value = line.partition(":")
            fields[key] = value.strip()
    return fields


def png_size(path):
    with open(path, "rb") as png:
        head = png.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


# The package owning each library the program names (its NEEDED entries), as dpkg knows it.
def library_packages(binary):
    needed = [line.split("[")[1].rstrip("]") for line in run("readelf", "-d", "-W", binary)
              .splitlines() if "(NEEDED)" in line]
    paths = {}
    for line in run("ldd", binary).splitlines():
        if "=>" in line and "/" in line:
            soname, _, where = line.partition("=>")
            paths[soname.strip()] = where.split()[0]
    packages = set()
    for soname in needed:
        path = paths.get(soname, "")
        owner = None
        for candidate in (path, os.path.realpath(path), "/usr" + path, path.removeprefix("/usr")):
            found = subprocess.run(["dpkg-query", "-S", candidate], capture_output=True, text=True)
            if path and found.returncode == 0:
                owner = found.stdout.split(":")[0]
                break
        check(owner is not None, f"no package owns {soname} ({path or 'not found'})")
        if owner:
            packages.add(owner)
    return packages


def check_control(deb):
    fields = control_fields(deb)
    check(fields.get("Package") == NAME, f"package name {fields.get('Package')}")
    check(fields.get("Version") == VERSION, f"version {fields.get('Version')}, want {VERSION}")
    check(re.fullmatch(r"[^<>@]+ <[^@ ]+@[^> ]+>", fields.get("Maintainer", "")) is not None,
          f"Maintainer is not a name and an address: {fields.get('Maintainer')}")
    depends = {d.split()[0]: d for d in fields.get("Depends", "").split(", ") if d}
    check("fonts-dejavu-core" in depends, f"no font dependency in {depends}")
    # The font cache built once for all users; the one file dialog the toolkit can load.
    check(fields.get("Recommends") == "fontconfig", f"Recommends: {fields.get('Recommends')}")
    check(fields.get("Suggests") == "libgtk2.0-0", f"Suggests: {fields.get('Suggests')}")
    # Computed dependencies carry the lowest version providing the symbols used.
    check("(>=" in depends.get("libc6", ""), f"libc6 without a computed version: {depends}")
    return depends


def module_folder():
    return f"usr/lib/{run('dpkg-architecture', '-qDEB_HOST_MULTIARCH').strip()}/{NAME}"


def check_files(root, listing):
    share = os.path.join(root, "usr/share")
    modules = {f"{module_folder()}/{module}" for module in MODULES}
    expected = {
        f"usr/bin/{NAME}",
        f"usr/share/applications/{NAME}.desktop",
        f"usr/share/icons/hicolor/scalable/apps/{NAME}.svg",
        f"usr/share/icons/hicolor/48x48/apps/{NAME}.png",
        f"usr/share/icons/hicolor/128x128/apps/{NAME}.png",
        f"usr/share/metainfo/{METAINFO_ID}.metainfo.xml",
        f"usr/share/mime/packages/{NAME}.xml",
        f"usr/share/man/man1/{NAME}.1.gz",
        f"usr/share/doc/{NAME}/copyright",
        f"usr/share/doc/{NAME}/changelog.gz",
    } | modules
    files = set()
    for line in listing.splitlines():
        mode, owner, *_, path = line.split()
        check(owner == "root/root", f"{path} owned by {owner}")
        check(mode in ("drwxr-xr-x", "-rw-r--r--", "-rwxr-xr-x"), f"{path} has mode {mode}")
        # Shared libraries are read, not run.
        if path.removeprefix("./") in modules:
            check(mode == "-rw-r--r--", f"{path} has mode {mode}")
        if not mode.startswith("d"):
            files.add(path.removeprefix("./"))
    check(files == expected, f"files {sorted(files ^ expected)} differ from the expected set")
    binary = os.path.join(root, "usr/bin", NAME)
    check(os.access(binary, os.X_OK), "the program is not executable")
    check(".debug_info" not in run("readelf", "-S", "-W", binary), "the program is not stripped")
    for size in (48, 128):
        icon = f"{share}/icons/hicolor/{size}x{size}/apps/{NAME}.png"
        check(png_size(icon) == (size, size), f"{icon}: {png_size(icon)}")
    with gzip.open(f"{share}/man/man1/{NAME}.1.gz", "rt") as page:
        title = next(line for line in page if line.startswith(".TH"))
    check(f'"{NAME} {VERSION}"' in title, f"the manual page's title line: {title.strip()}")
    with gzip.open(f"{share}/doc/{NAME}/changelog.gz", "rt") as changelog:
        lines = changelog.read().splitlines()
    check(lines[0].startswith(f"{NAME} ({VERSION}) "), f"the changelog's first line: {lines[0]}")
    trailer = re.compile(r" -- [^<>@]+ <[^@ ]+@[^> ]+>  "
                         r"\w{3}, \d\d \w{3} \d{4} \d\d:\d\d:\d\d [+-]\d{4}$")
    check(any(trailer.match(line) for line in lines), f"no signed trailer in the changelog: {lines}")
    return binary


# The desktop entry, the icon, the program and the metainfo name one another.
def check_names(root):
    share = os.path.join(root, "usr/share")
    metainfo = ElementTree.parse(f"{share}/metainfo/{METAINFO_ID}.metainfo.xml").getroot()
    check(metainfo.findtext("id") == METAINFO_ID, f"metainfo id {metainfo.findtext('id')}")
    releases = [release.get("version") for release in metainfo.iterfind("releases/release")]
    check(releases[:1] == [VERSION], f"the metainfo's newest release is {releases[:1]}")
    homepage = metainfo.findtext("url[@type='homepage']") or ""
    check(homepage.startswith("https://"), f"the metainfo's homepage is {homepage!r}")
    launchable = metainfo.findtext("launchable[@type='desktop-id']")
    entry_path = f"{share}/applications/{launchable}"
    check(os.path.isfile(entry_path), f"launchable {launchable} is not installed")
    if not os.path.isfile(entry_path):
        return
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(entry_path)
    desktop = entry["Desktop Entry"]
    program = desktop["Exec"].split()[0]
    check(os.path.isfile(f"{root}/usr/bin/{program}"), f"Exec={program} is not installed")
    check(metainfo.findtext("provides/binary") == program, "metainfo names another program")
    icon = desktop["Icon"]
    for place in ("scalable/apps/{}.svg", "48x48/apps/{}.png", "128x128/apps/{}.png"):
        path = f"{share}/icons/hicolor/" + place.format(icon)
        check(os.path.isfile(path), f"Icon={icon} has no {path}")


# The hardening the package claims: the stack protector's check is imported (the fortified
# functions and the read-only relocations lintian checks).
def check_hardening(binary):
    symbols = run("readelf", "--dyn-syms", "-W", binary)
    check("__stack_chk_fail" in symbols, "the program has no stack protector")


# --help and --version answer on standard output and exit 0, with neither display nor
# terminal (which would make the editor itself fail with status 1); two files are refused
# with status 2, and one starts the editor as ever.
def check_command_line(binary, home):
    def started(*arguments):
        return subprocess.run([binary, *arguments], capture_output=True, text=True, cwd=home,
                              stdin=subprocess.DEVNULL, env={"HOME": home, "PATH": "/usr/bin"})
    version = f"{NAME} {VERSION}\n"
    for flag in ("--version", "-V"):
        done = started(flag)
        check((done.returncode, done.stdout, done.stderr) == (0, version, ""),
              f"{flag}: status {done.returncode}, out {done.stdout!r}, err {done.stderr!r}")
    for flag in ("--help", "-h"):
        done = started("some.img", flag)
        check(done.returncode == 0 and done.stderr == "", f"{flag}: {done.returncode} {done.stderr!r}")
        check(done.stdout.startswith(f"Usage: {NAME} ") and f"See {NAME}(1)." in done.stdout
              and "VIMBORC_OUTPUT" in done.stdout and ".vimborc" in done.stdout,
              f"{flag} prints {done.stdout!r}")
    done = started("some.img", "other.img")
    check((done.returncode, done.stdout) == (2, "") and done.stderr ==
          f'{NAME}: more than one file: "some.img", "other.img"; the editor edits one file\n',
          f"two files: {done.returncode} {done.stderr!r}")
    done = started("some.img")
    check(done.returncode == 1 and "cannot open the X display" in done.stderr,
          f"with a FILE the editor does not start as ever: {done.returncode} {done.stderr!r}")


# What lintian still says at the information level stays: see cmake/DebianPackage.cmake.
def check_lintian(deb):
    lintian = shutil.which("lintian")
    check(lintian is not None, "lintian is not installed (scripts/install-deps.sh installs it)")
    if lintian is None:
        return
    done = subprocess.run([lintian, "--fail-on", "error,warning", deb], capture_output=True,
                          text=True)
    check(done.returncode == 0, f"lintian: {done.stdout.strip()}")


def main():
    build = sys.argv[1]
    with tempfile.TemporaryDirectory() as scratch:
        deb = build_package(build, scratch)
        if deb is None:
            return report()
        # The umask cpack runs under changes nothing in the package, byte for byte.
        for umask in (0o022, 0o077):
            other = make_package(build, os.path.join(scratch, f"umask-{umask:03o}"), umask)
            check(other and open(other, "rb").read() == open(deb, "rb").read(),
                  f"the package made under umask {umask:03o} differs")
        depends = check_control(deb)
        root = os.path.join(scratch, "root")
        run("dpkg-deb", "-x", deb, root)
        binary = check_files(root, run("dpkg-deb", "-c", deb))
        check_names(root)
        check_hardening(binary)
        home = os.path.join(scratch, "home")
        os.mkdir(home)
        check_command_line(binary, home)
        used = library_packages(binary)
        for module in MODULES:
            used |= library_packages(os.path.join(root, module_folder(), module))
        missing = used - {p.split(":")[0] for p in depends}
        check(not missing, f"Depends lacks {sorted(missing)}: {sorted(depends)}")
        check_lintian(deb)
    return report()


if __name__ == "__main__":
    VERSION = sys.argv[2]
    sys.exit(main())
