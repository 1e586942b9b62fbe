# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
# What a packager checks before trusting a release: two builds of the commit give the same
# packages (reproducible.sh), on Linux the .deb, on Windows hesap.exe, the zip and the installer,
# built again from two clones against the Qt the build uses; and on Windows that a signed
# hesap.exe and installer verify and that the signed program still runs (wine/signing.sh).
# Each builds Hesap, so each runs alone, and not again in the sanitizers' build.
if(HESAP_SANITIZE)
    return()
endif()
set(_script ${CMAKE_CURRENT_LIST_DIR}/reproducible.sh)
if(WIN32)
    add_test(NAME reproducible
             COMMAND ${_script} windows ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/reproducible
                     ${QT6_INSTALL_PREFIX} ${QT_HOST_PATH} ${QT_HOST_PATH_CMAKE_DIR})
    # After the packages test, whose unsigned packages it compares with.
    add_test(NAME signing
             COMMAND ${CMAKE_CURRENT_LIST_DIR}/wine/signing.sh ${PROJECT_BINARY_DIR}
                     ${HESAP_WINDOWS_PACKAGE} ${PROJECT_BINARY_DIR}/packages)
    set_tests_properties(signing PROPERTIES TIMEOUT 600 RUN_SERIAL ON
                         FIXTURES_REQUIRED windows_packages)
else()
    # The package it built twice is left in the build's packages/, with the source and SHA256SUMS.
    add_test(NAME reproducible
             COMMAND ${_script} linux ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/packages)
    set_tests_properties(reproducible PROPERTIES ENVIRONMENT "${tool_environment}")
endif()
set_tests_properties(reproducible PROPERTIES TIMEOUT 1500 RUN_SERIAL ON SKIP_RETURN_CODE 77)
