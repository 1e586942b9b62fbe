# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
# Desktop integration and packaging: the menu entry, the icons and the AppStream metadata that
# `cmake --install` puts next to the executable, and the Debian package CPack builds from all of
# it. The Windows build has its own rules and packages (PackagingWindows.cmake).

set(_dist ${PROJECT_SOURCE_DIR}/dist)
set(CPACK_PACKAGE_NAME hesap)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small calculator with a Turkish user interface")
set(CPACK_STRIP_FILES ON)
# The year of the copyright lines (LICENSE, the packages' copyright and notices).
set(HESAP_COPYRIGHT_YEAR 2026)
if(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/PackagingWindows.cmake)
    return()
endif()

configure_file(${_dist}/${HESAP_APP_ID}.metainfo.xml.in ${HESAP_APP_ID}.metainfo.xml @ONLY)
install(FILES ${_dist}/${HESAP_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/${HESAP_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32)
    install(FILES ${_dist}/icons/hesap-${size}.png RENAME hesap.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${_dist}/icons/hesap-32.svg RENAME hesap.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The manual page, in English and in Turkish, compressed as Debian does it: gzip -9n (no name, no
# time stamp), so that the same sources give the same files.
set(_doc ${PROJECT_BINARY_DIR}/doc)
set(_manuals)
foreach(page hesap.1:man1 hesap.tr.1:tr/man1)
    string(REPLACE ":" ";" page "${page}")
    list(GET page 0 source)
    list(GET page 1 section_dir)
    set(compressed ${_doc}/${section_dir}/hesap.1.gz)
    add_custom_command(OUTPUT ${compressed}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${_doc}/${section_dir}
                       COMMAND ${CMAKE_COMMAND} -E copy ${_dist}/man/${source} ${_doc}/${section_dir}/hesap.1
                       COMMAND gzip -9nf ${_doc}/${section_dir}/hesap.1
                       DEPENDS ${_dist}/man/${source} VERBATIM)
    list(APPEND _manuals ${compressed})
    install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/${section_dir})
endforeach()

# An install writes the list of what it installed into the build folder, CPack's own install the
# same file: where `sudo cmake --install` made it, root's, the user's next cpack cannot write it.
# Made at configure time, it is the user's, and an install as root writes into it.
foreach(_manifest install_manifest.txt install_manifest_debian.txt)
    if(NOT EXISTS ${PROJECT_BINARY_DIR}/${_manifest})
        file(TOUCH ${PROJECT_BINARY_DIR}/${_manifest})
    endif()
endforeach()

# Qt comes from the system's library directory: the installed program needs no search path.
set_target_properties(hesap PROPERTIES INSTALL_RPATH "")

set(HESAP_PACKAGE_MAINTAINER "Hesap Maintainers <hesap@example.org>"
    CACHE STRING "The Debian package's maintainer")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_CONTACT "${HESAP_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION "Hesap adds, subtracts and multiplies two whole numbers as
16-bit integers and divides them, in one small window with Turkish captions and
messages.")
# Debian spells the version upstream-revision: 1.0.0.0-1.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.example.org/")
# The libraries come from dpkg-shlibdeps; the window's faces (Liberation Serif, URW's Z003) and
# Qt's Turkish texts are loaded at run time, so their packages are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-urw-base35, qt6-translations-l10n")
# Qt's wayland platform, for a Wayland desktop that does not bring it already: without it the
# window goes through XWayland (docs/wayland.md weighs the two).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
# What Debian asks of every package besides the program: the copyright file in its machine-readable
# format and the Debian changelog; and lintian's note on the one tag that does not apply here.
# They belong to the package only, not to a `cmake --install`.
configure_file(${_dist}/debian/copyright.in ${_doc}/copyright @ONLY)
# The changelog entry is dated with the release (HESAP_RELEASE_EPOCH), in RFC 5322's form.
set(_epoch $ENV{SOURCE_DATE_EPOCH})
set(ENV{SOURCE_DATE_EPOCH} ${HESAP_RELEASE_EPOCH})
string(TIMESTAMP HESAP_RELEASE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(ENV{SOURCE_DATE_EPOCH} ${_epoch})
configure_file(${_dist}/debian/changelog.in ${_doc}/changelog.Debian @ONLY)
add_custom_command(OUTPUT ${_doc}/changelog.Debian.gz
                   COMMAND gzip -9nkf ${_doc}/changelog.Debian
                   DEPENDS ${_doc}/changelog.Debian VERBATIM)
add_custom_target(package_documents ALL DEPENDS ${_manuals} ${_doc}/changelog.Debian.gz)
install(FILES ${_doc}/copyright ${_doc}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME}
        COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${_dist}/debian/lintian-overrides RENAME ${CPACK_PACKAGE_NAME}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides COMPONENT debian EXCLUDE_FROM_ALL)
# The package is the whole install plus those.
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/" "${PROJECT_BINARY_DIR};${PROJECT_NAME};debian;/")
include(CPack)
