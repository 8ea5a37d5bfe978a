# `make package`: a Debian package of what `cmake --install` puts in place, under /usr.
# The version is the project's; the libraries the program needs are computed from the
# binary by dpkg-shlibdeps. Only the font, which fontconfig opens by name at run time and
# no linker sees, is named by hand; fontconfig, which builds the font cache once for all
# users, is recommended. The toolkit opens GTK 2's file dialog when that library is there,
# and its own otherwise: it cannot use GTK 3's.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vimborc-editor)
set(CPACK_PACKAGE_VENDOR "${VIMBORC_AUTHORS}")
set(CPACK_PACKAGE_CONTACT "${VIMBORC_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VIMBORC_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${VIMBORC_SUMMARY_INLINE}")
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
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fontconfig)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS libgtk2.0-0)

# Two builds of one version make the same package, bit for bit: every time stamp in it is
# the release's, unless SOURCE_DATE_EPOCH says otherwise when cpack runs.
execute_process(COMMAND date -u -d ${VIMBORC_RELEASE_DATE} +%s
                OUTPUT_VARIABLE VIMBORC_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/PackageTime.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE}
     "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})\n"
     "  set(ENV{SOURCE_DATE_EPOCH} ${VIMBORC_RELEASE_EPOCH})\n"
     "endif()\n")
# The package's modes do not depend on the umask cpack runs under.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageFolderModes.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageMemberModes.cmake)
include(CPack)
