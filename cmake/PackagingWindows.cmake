# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
# The Windows program and its packages. hesap.exe carries its icon, its application manifest and
# its version information; the install puts beside it what it loads and nothing more: the Qt DLLs
# it links, the windows platform plugin and the style plugin, the MinGW runtime, the calligraphic
# substitute for Monotype Corsiva, Qt's Turkish translation, and in licences/ the licences and
# notices of all of it. CPack packs that one folder twice: as a portable zip and as an NSIS
# installer.

# hesap.exe's resources: its icon, its application manifest and its version information, which
# names the makers as the about lines do and the licence.
enable_language(RC)
set(HESAP_ICO ${_dist}/icons/hesap.ico)
set(HESAP_MANIFEST ${PROJECT_BINARY_DIR}/hesap.exe.manifest)
configure_file(${_dist}/windows/hesap.exe.manifest.in ${HESAP_MANIFEST} @ONLY)
set(HESAP_LEGAL_COPYRIGHT "Telif hakkı (C) ${HESAP_COPYRIGHT_YEAR} ${HESAP_ABOUT_NAME}; \
GNU GPL 3 ya da sonrası (GPL-3.0-or-later)")
# In a resource script's string a backslash escapes and a double quote is written twice.
foreach(text ABOUT_NAME LEGAL_COPYRIGHT)
    string(REPLACE "\\" "\\\\" _escaped "${HESAP_${text}}")
    string(REPLACE "\"" "\"\"" _escaped "${_escaped}")
    set(HESAP_${text}_RC "${_escaped}")
endforeach()
configure_file(${_dist}/hesap.rc.in hesap.rc @ONLY)
target_sources(hesap PRIVATE ${PROJECT_BINARY_DIR}/hesap.rc)
# The script names the icon and the manifest by path, which windres reports no dependency on.
set_source_files_properties(${PROJECT_BINARY_DIR}/hesap.rc TARGET_DIRECTORY hesap PROPERTIES
                            OBJECT_DEPENDS "${HESAP_ICO};${HESAP_MANIFEST}")

foreach(library Core Gui Widgets)
    install(FILES $<TARGET_FILE:Qt6::${library}> DESTINATION .)
endforeach()
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
# The plugin holding the windowsvista style, Qt's default on Windows.
set(_style_plugin Qt6::QModernWindowsStylePlugin)
install(FILES $<TARGET_FILE:${_style_plugin}> DESTINATION styles)

# The compiler's own runtime, stripped on the way: Debian ships it with its symbols.
set(_runtime_dir ${PROJECT_BINARY_DIR}/mingw-runtime)
set(_runtime_dlls)
foreach(dll libgcc_s_dw2-1.dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE _found OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${_found}" OR NOT EXISTS "${_found}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${dll} is")
    endif()
    add_custom_command(OUTPUT ${_runtime_dir}/${dll}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${_runtime_dir}
                       COMMAND ${CMAKE_STRIP} --strip-unneeded -o ${_runtime_dir}/${dll} ${_found}
                       DEPENDS ${_found} VERBATIM)
    list(APPEND _runtime_dlls ${_runtime_dir}/${dll})
endforeach()
add_custom_target(mingw_runtime ALL DEPENDS ${_runtime_dlls})
install(FILES ${_runtime_dlls} DESTINATION .)

# Windows has Times New Roman but no Monotype Corsiva: URW's Z003 takes its place, from Debian's
# fonts-urw-base35 at build time (HESAP_SUBSTITUTE_FONT); its licence goes into licences/ with the
# others.
if(NOT HESAP_SUBSTITUTE_FONT)
    message(FATAL_ERROR "Z003 comes from Debian's fonts-urw-base35: install it")
endif()
install(FILES ${HESAP_SUBSTITUTE_FONT} DESTINATION fonts)

# licences/: Hesap's licence, Qt's, the font's and one file of the third-party notices, written by
# tools/windows/licences from Debian's licence texts and the attribution files of the Qt source
# that was built. That source is the Debian source package tools/windows/build-qt keeps beside
# the Qt it built; it follows the Qt the build is configured with, also in an existing build folder.
set(HESAP_QT_SOURCE_PACKAGE "${QT6_INSTALL_PREFIX}.source")
file(GLOB _qt_orig "${HESAP_QT_SOURCE_PACKAGE}/qt6-base_*.orig.tar.*")
if(NOT _qt_orig)
    message(FATAL_ERROR "No Qt source package in ${HESAP_QT_SOURCE_PACKAGE}: the Windows "
                        "packages carry the notices of the Qt that was built. Run tools/windows/build-qt.")
endif()
find_program(HESAP_PYTHON3 python3 REQUIRED)
set(_licences ${PROJECT_BINARY_DIR}/licences)
# The installer's licence page, in UTF-16 with its byte-order mark: the encoding of a text that
# every NSIS reads right. CPack wants it when it is configured.
set(HESAP_INSTALLER_LICENCE ${PROJECT_BINARY_DIR}/installer-licence.txt)
configure_file(${_dist}/windows/installer-licence.txt.in installer-licence-utf8.txt @ONLY)
execute_process(COMMAND ${HESAP_PYTHON3} -c [[
import pathlib, sys
text = pathlib.Path(sys.argv[1]).read_text(encoding="utf-8").replace("\n", "\r\n")
pathlib.Path(sys.argv[2]).write_bytes(("\ufeff" + text).encode("utf-16-le"))
]] ${PROJECT_BINARY_DIR}/installer-licence-utf8.txt ${HESAP_INSTALLER_LICENCE}
                COMMAND_ERROR_IS_FATAL ANY)
# The files always there; the licence texts that only some components need (the Apache licence
# of Qt's MIME database) join them, and the whole folder is
# installed. The components that are in none of the DLLs are listed, with the rule that leaves
# each out, for the packages test (tests/wine/packages.sh) to check.
set(_licence_files)
foreach(file Hesap GPL-3 LGPL-3 AGPL-3 Z003-font THIRD-PARTY-NOTICES)
    list(APPEND _licence_files ${_licences}/${file}.txt)
endforeach()
set(HESAP_QT_LEFT_OUT ${PROJECT_BINARY_DIR}/qt-left-out.txt)
set(_licences_script ${PROJECT_SOURCE_DIR}/tools/windows/licences)
# The written offer of the sources that do not ship beside the packages runs from the release's
# build date.
string(TIMESTAMP _offer_date "%Y-%m-%d" UTC)
add_custom_command(OUTPUT ${_licence_files} ${HESAP_QT_LEFT_OUT}
    COMMAND ${HESAP_PYTHON3} ${_licences_script} ${_licences}
            --hesap-licence ${PROJECT_SOURCE_DIR}/LICENSE --qt-source ${_qt_orig}
            --qt-prefix ${QT6_INSTALL_PREFIX} --qt-version ${Qt6_VERSION}
            --left-out ${HESAP_QT_LEFT_OUT} --version ${PROJECT_VERSION}
            --distributor "${HESAP_ABOUT_NAME} <${HESAP_ABOUT_EMAIL}>" --offer-date ${_offer_date}
            --display-version ${HESAP_DISPLAY_VERSION}
            --style-plugin styles/$<TARGET_FILE_NAME:${_style_plugin}>
    DEPENDS ${_licences_script} ${PROJECT_SOURCE_DIR}/LICENSE ${_qt_orig}
    COMMENT "Writing licences/ and the third-party notices" VERBATIM)
add_custom_target(licences ALL DEPENDS ${_licence_files} ${HESAP_QT_LEFT_OUT})
install(DIRECTORY ${_licences}/ DESTINATION licences)

# Reproducible installers: makensis stores each file's time, so every file it packs gets the time
# SOURCE_DATE_EPOCH first (cmake/makensis-with-file-times).
set(CPACK_NSIS_EXECUTABLE ${PROJECT_SOURCE_DIR}/cmake/makensis-with-file-times)
# Signing, when cpack's environment names a certificate (HESAP_SIGN_PKCS12): hesap.exe before it
# is packed, the installer once it is made (cmake/SignWindows.cmake).
list(APPEND CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/SignWindows.cmake)
list(APPEND CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/SignWindows.cmake)

# Qt's Turkish texts, where the program's Qt looks for them: the translations folder beside it.
install(FILES ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}/qtbase_tr.qm DESTINATION translations)

set(CPACK_GENERATOR ZIP NSIS)
# hesap-1.0.0.0-win32.zip and .exe: the version in full, as the executable gives it.
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-win32)
set(HESAP_WINDOWS_PACKAGE ${CPACK_PACKAGE_FILE_NAME})
set(CPACK_PACKAGE_VENDOR "${HESAP_ABOUT_NAME}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Hesap")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Hesap")
# The Start-menu entry: hesap.exe as "Hesap Makinesi", with the executable's icon.
set(CPACK_PACKAGE_EXECUTABLES hesap "Hesap Makinesi")

# The installer. Its script is Hesap's own (dist/windows/NSIS.template.in): Turkish pages, an
# install for the user who runs it that needs no administrator (or for everyone, with /AllUsers),
# and an uninstaller that leaves nothing the install made. CPack fills in these values and the
# lists of files.
set(CPACK_MODULE_PATH ${_dist}/windows)
set(CPACK_NSIS_PACKAGE_NAME "Hesap Makinesi")
set(CPACK_NSIS_DISPLAY_NAME "Hesap Makinesi")
set(CPACK_HESAP_PROGRAM hesap.exe)
# The version the program names, 1.00, for the branding line, the welcome page and the list of
# installed programs.
set(CPACK_HESAP_DISPLAY_VERSION ${HESAP_DISPLAY_VERSION})
set(CPACK_HESAP_COPYRIGHT "${HESAP_LEGAL_COPYRIGHT}")
# Its licence page shows a Turkish summary of Hesap's licence, one line to a paragraph, that points
# to the full texts in licences/; the GPL asks for no acceptance, so the page goes on with "Next".
set(CPACK_RESOURCE_FILE_LICENSE ${HESAP_INSTALLER_LICENCE})
# hesap.exe is at the top of the folder, for the Start-menu entry and the last page alike.
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_URL_INFO_ABOUT "https://www.example.org/")
set(CPACK_NSIS_MUI_ICON ${HESAP_ICO})
set(CPACK_NSIS_MUI_UNIICON ${HESAP_ICO})
# The wizard's pictures, drawn at build time from the icon's drawing on the window's blue, as the
# sizes the wizard shows them at 96 DPI: 164 x 314 for the welcome and last pages, 150 x 57 for the
# header. rsvg-convert renders them, ImageMagick writes them as the plain bitmaps NSIS reads; the
# same sources give the same bytes.
find_program(HESAP_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(HESAP_MAGICK NAMES magick convert REQUIRED)
set(_pictures ${PROJECT_BINARY_DIR}/installer-pictures)
set(_icon_drawing ${_dist}/icons/hesap-32.svg)
set(_picture_files)
# name: page width, page height, icon size, icon left, icon top
foreach(picture "welcome:164:314:112:26:70" "header:150:57:45:99:6")
    string(REPLACE ":" ";" picture "${picture}")
    list(GET picture 0 name)
    list(GET picture 1 width)
    list(GET picture 2 height)
    list(GET picture 3 size)
    list(GET picture 4 left)
    list(GET picture 5 top)
    add_custom_command(OUTPUT ${_pictures}/${name}.bmp
        COMMAND ${CMAKE_COMMAND} -E make_directory ${_pictures}
        COMMAND ${HESAP_RSVG_CONVERT} --page-width ${width} --page-height ${height}
                --width ${size} --height ${size} --left ${left} --top ${top}
                --background-color "#284880" -o ${_pictures}/${name}.png ${_icon_drawing}
        COMMAND ${HESAP_MAGICK} ${_pictures}/${name}.png -alpha off -type TrueColor
                BMP3:${_pictures}/${name}.bmp
        DEPENDS ${_icon_drawing} BYPRODUCTS ${_pictures}/${name}.png VERBATIM)
    list(APPEND _picture_files ${_pictures}/${name}.bmp)
endforeach()
add_custom_target(installer_pictures ALL DEPENDS ${_picture_files})
set(CPACK_NSIS_MUI_WELCOMEFINISHPAGE_BITMAP ${_pictures}/welcome.bmp)
set(CPACK_NSIS_MUI_HEADERIMAGE ${_pictures}/header.bmp)
include(CPack)
