# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
# The compile settings that the program, its tests and the fuzzer (fuzz/) share, included after
# project(): C++20 without extensions, Qt, the warnings, Qt's strict texts and keywords, and the
# sanitizers when HESAP_SANITIZE is on.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
# Warnings stay warnings in a user's build, whatever a newer compiler or Qt brings; ./test and CI
# pass -DCMAKE_COMPILE_WARNING_AS_ERROR=ON.
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets)
qt_standard_project_setup()

add_compile_options(-Wall -Wextra -Wpedantic)
add_compile_definitions(QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_KEYWORDS)
if(HESAP_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
