#!/usr/bin/python3
"""The resource file's type as a desktop meets it once the editor is installed: the files of
`cmake --install` in a temporary tree, the MIME and desktop databases built there as the
package's triggers build them, then asked as a file manager asks ("Open With").

    mime_test.py BUILD_DIR
"""
import configparser
import os
import subprocess
import sys
import tempfile
from xml.etree import ElementTree

TYPE = "text/x-vimborc"
ENTRY = "vimborc-editor.desktop"
FAILURES = []


def check(condition, text):
    if not condition:
        FAILURES.append(text)


def run(*command, env=None):
    done = subprocess.run(command, capture_output=True, text=True, env=env, timeout=60)
    check(done.returncode == 0 and not done.stderr.strip(),
          f"{' '.join(command)}: status {done.returncode}, {done.stderr.strip()!r}")
    return done.stdout


def main():
    build = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="mime-test-") as scratch:
        prefix = os.path.join(scratch, "usr")
        run("cmake", "--install", build, "--prefix", prefix)
        share = os.path.join(prefix, "share")
        home = os.path.join(scratch, "home")
        os.mkdir(home)
        env = {"PATH": f"{prefix}/bin:/usr/bin:/bin", "HOME": home,
               "XDG_DATA_HOME": os.path.join(home, "data"),
               "XDG_CONFIG_HOME": os.path.join(home, "config"),
               "XDG_DATA_DIRS": f"{share}:/usr/share"}
        package = os.path.join(share, "mime", "packages", "vimborc-editor.xml")
        run("xmllint", "--noout", package)
        # The tree is in the search path, so the database's builder has nothing to note.
        run("update-mime-database", os.path.join(share, "mime"), env=env)
        run("update-desktop-database", os.path.join(share, "applications"), env=env)

        # The entry and the metainfo declare the type the package installs.
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(os.path.join(share, "applications", ENTRY))
        desktop = entry["Desktop Entry"]
        check(desktop["Exec"].split()[1:] == ["%f"], f"Exec is {desktop['Exec']!r}")
        check(TYPE in desktop.get("MimeType", "").split(";"), f"MimeType: {desktop.get('MimeType')!r}")
        namespace = "{http://www.freedesktop.org/standards/shared-mime-info}"
        types = [t.get("type") for t in ElementTree.parse(package).iter(f"{namespace}mime-type")]
        check(types == [TYPE], f"the MIME file declares {types}")
        metainfo = ElementTree.parse(
            os.path.join(share, "metainfo", "org.example.VimborcEditor.metainfo.xml")).getroot()
        check(metainfo.findtext("provides/mediatype") == TYPE, "the metainfo provides no type")

        for name in (".vimborc", "pc1.vimborc"):
            path = os.path.join(home, name)
            with open(path, "w") as file:
                file.write("megs: 32\n")
            found = run("gio", "info", "-a", "standard::content-type", path, env=env)
            check(f"standard::content-type: {TYPE}" in found, f"{name} is not {TYPE}: {found!r}")
        offered = run("gio", "mime", TYPE, env=env)
        check(f"\t{ENTRY}" in offered.split("Registered applications:")[-1],
              f"gio does not offer the editor: {offered!r}")
        default = run("xdg-mime", "query", "default", TYPE, env=env).strip()
        check(default == ENTRY, f"xdg-mime's default is {default!r}")
    for failure in FAILURES:
        print(f"FAIL: {failure}", file=sys.stderr)
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
