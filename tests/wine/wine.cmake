# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
# The Windows tests: the Qt Test suites and the checks of the built program and its packages, run
# under Wine inside the session of tests/wine/session (./test windows starts it). The session's
# X server gives the suites the real windows platform; its prefix's system folder holds the
# recording stand-in for shutdown.exe built here, and its probe has shown that starting that file
# runs the stand-in, before any test starts.

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/run)

# The stand-in needs no DLL: it runs from the system folder, where none of ours are.
add_executable(shutdown_stand_in ${CMAKE_CURRENT_LIST_DIR}/shutdown.cpp)
set_target_properties(shutdown_stand_in PROPERTIES OUTPUT_NAME shutdown AUTOMOC OFF
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/stand-ins)
target_link_options(shutdown_stand_in PRIVATE -static)

# What a window shows, for the installer's walk: a Windows program, since Wine's controls are no
# X windows of their own.
add_executable(window_texts ${CMAKE_CURRENT_LIST_DIR}/window_texts.cpp)
set_target_properties(window_texts PROPERTIES AUTOMOC OFF)
target_link_options(window_texts PRIVATE -static)

# The UI Automation client of the uia run (uia.py): it needs nothing but the system's COM libraries.
add_executable(uia_client ${CMAKE_CURRENT_LIST_DIR}/uia.cpp)
set_target_properties(uia_client PROPERTIES OUTPUT_NAME uia AUTOMOC OFF)
target_link_libraries(uia_client PRIVATE ole32 oleaut32)
target_link_options(uia_client PRIVATE -static)

# Wine hands QT_ variables to Windows programs only when they are spelt WINEQT_.
set(HESAP_QT_VARIABLE WINEQT_)

# Wine finds the Qt DLLs and the MinGW runtime through WINEPATH, which wine/run makes of these.
set(HESAP_TEST_ENVIRONMENT
    "HESAP_WINE_DLL_DIRS=${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}:${PROJECT_BINARY_DIR}/mingw-runtime"
    # Qt Test writes to the debugger's log on Windows unless told otherwise.
    WINEQT_FORCE_STDERR_LOGGING=1
)

function(hesap_add_windows_tests)
    # The window's suites take turns: Wine's clipboard is one for all desktops, and the fixtures
    # paste what they cannot type; the two runs of tst_window would also share its virtual desktop.
    set(window_suites calc operandbox form1 services about window window_scaled windowsystem
                      errorreport system accessibility)
    set_tests_properties(${window_suites} PROPERTIES RESOURCE_LOCK wine_clipboard)
    # Wine is slower than the offscreen platform, the more so on a busy 2-core machine.
    set_tests_properties(runtime ${window_suites} fontwarmup launch PROPERTIES TIMEOUT 180)
    set(wine ${CMAKE_CURRENT_SOURCE_DIR}/wine)
    set(python /usr/bin/python3)

    add_test(NAME version_resource
             COMMAND ${python} ${wine}/version_resource.py $<TARGET_FILE:hesap> ${PROJECT_VERSION}
                     ${HESAP_DISPLAY_VERSION} ${PROJECT_SOURCE_DIR}/dist/icons/hesap.ico
                     "${HESAP_ABOUT_NAME}")

    # The zip and the installer, into the one folder the README names; the tests after it unpack
    # and install them.
    set(packages ${PROJECT_BINARY_DIR}/packages)
    set(zip ${packages}/${HESAP_WINDOWS_PACKAGE}.zip)
    set(installer ${packages}/${HESAP_WINDOWS_PACKAGE}.exe)
    add_test(NAME packages
             COMMAND ${wine}/packages.sh ${PROJECT_BINARY_DIR} ${packages}
                     ${HESAP_WINDOWS_PACKAGE} ${PROJECT_SOURCE_DIR} ${PROJECT_VERSION}
                     ${HESAP_QT_SOURCE_PACKAGE} ${HESAP_QT_LEFT_OUT})
    set_tests_properties(packages PROPERTIES TIMEOUT 300 FIXTURES_SETUP windows_packages)

    add_test(NAME package_run
             COMMAND ${python} ${wine}/e2e.py ${zip} ${HESAP_WINDOWS_PACKAGE})
    add_test(NAME installer
             COMMAND ${wine}/installer.sh ${installer} "${CPACK_NSIS_DISPLAY_NAME}"
                     ${CPACK_PACKAGE_INSTALL_REGISTRY_KEY} ${HESAP_DISPLAY_VERSION}
                     "${CPACK_PACKAGE_VENDOR}" ${PROJECT_BINARY_DIR}/installer.nsi
                     $<TARGET_FILE:window_texts> ${PROJECT_BINARY_DIR}/installer-pictures
                     ${PROJECT_BINARY_DIR}/installer-pages)
    set_tests_properties(package_run PROPERTIES TIMEOUT 180 FIXTURES_REQUIRED windows_packages)
    set_tests_properties(installer PROPERTIES TIMEOUT 480 FIXTURES_REQUIRED windows_packages)
    # Wine has no UAC: with whose rights the last page starts the program is read from the
    # installer's manifest and its script.
    add_test(NAME installer_rights
             COMMAND ${python} ${wine}/installer_rights.py ${installer}
                     ${PROJECT_BINARY_DIR}/installer.nsi)
    set_tests_properties(installer_rights PROPERTIES FIXTURES_REQUIRED windows_packages)
    # The folders of a 64-bit Windows, in a 64-bit prefix of the test's own.
    add_test(NAME installer_win64 COMMAND ${wine}/installer_win64.sh ${installer})
    set_tests_properties(installer_win64 PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED windows_packages)
    # The window as a screen reader reads it through UI Automation, and as its user drives it; again
    # at 150 %.
    set(about "${HESAP_ABOUT_NAME}" "${HESAP_ABOUT_EMAIL}" "${HESAP_ABOUT_WEB}" "${HESAP_ABOUT_WEB2}")
    add_test(NAME uia
             COMMAND ${python} ${wine}/uia.py $<TARGET_FILE:uia_client> ${zip}
                     ${HESAP_WINDOWS_PACKAGE} 100 ${about})
    add_test(NAME uia_scaled
             COMMAND ${python} ${wine}/uia.py $<TARGET_FILE:uia_client> ${zip}
                     ${HESAP_WINDOWS_PACKAGE} 150 ${about})
    set_tests_properties(uia uia_scaled PROPERTIES TIMEOUT 400 FIXTURES_REQUIRED windows_packages)

    # The package run, the installer's walks and the UI Automation runs type and click on the bare
    # X server, and the walks read pictures off the screen: not while the suites' windows are up,
    # nor two at once.
    set_tests_properties(package_run installer installer_win64 uia uia_scaled PROPERTIES
                         RESOURCE_LOCK wine_clipboard)

    # The session gives the run a home folder of its own: after every other test, it must still be
    # empty.
    add_test(NAME home_untouched COMMAND ${wine}/home.sh)
    set_tests_properties(home_untouched PROPERTIES TIMEOUT 60 FIXTURES_CLEANUP wine_home)
    get_property(tests DIRECTORY PROPERTY TESTS)
    list(REMOVE_ITEM tests home_untouched)
    set_property(TEST ${tests} APPEND PROPERTY FIXTURES_REQUIRED wine_home)
endfunction()
