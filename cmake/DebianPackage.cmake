# `make package`: a Debian package of what `cmake --install` puts in place, under /usr.
# The version is the project's; the libraries the program needs are computed from the
# binary by dpkg-shlibdeps. Only the font, which fontconfig opens by name at run time and
# no linker sees, is named by hand. The toolkit opens the desktop's file dialog from GTK
# when GTK is there, and its own otherwise.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vimborc-editor)
set(CPACK_PACKAGE_VENDOR "${VIMBORC_AUTHORS}")
set(CPACK_PACKAGE_CONTACT "${VIMBORC_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the resource file of an x86 PC emulator")
set(CPACK_PACKAGE_DESCRIPTION
    "A small window for the settings kept in .vimborc, the resource file of an
x86 PC emulator: memory, floppy drives, hard disk, CD-ROM, boot unit, log file,
timing values and ROM images, on three pages. OK writes a complete new resource
file and keeps the previous one as a backup. Without an X display the same
pages are drawn in the terminal.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Stripped as CPack strips: the .comment section, which holds the compiler's version, stays
# (lintian notes it, for information only).
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libgtk-3-0 | libgtk2.0-0")
include(CPack)
