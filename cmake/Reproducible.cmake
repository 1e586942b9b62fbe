# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
# Reproducible by default: the same commit gives the same bytes, in whatever folder, under
# whatever umask, time zone and language it is built, with or without SOURCE_DATE_EPOCH.
#
# - Every time the build or CPack records (rcc's file times, the PE header of hesap.exe, the
#   archives' member times, GCC's __DATE__) is SOURCE_DATE_EPOCH: the builder's own where it is
#   set when CMake configures or at any later step, otherwise the time of the last commit, or
#   HESAP_RELEASE_EPOCH in a source archive that is not a git checkout. Every compile, link and
#   custom command of the build runs through cmake/with-source-date-epoch, and CPack reads it
#   from the file CPACK_PROJECT_CONFIG_FILE names. (The installer's file times: see
#   PackagingWindows.cmake.)
# - The compiler writes the source and build folders under fixed names (-ffile-prefix-map), so
#   that neither the debug information nor the GNU build-id that covers it names the folder.
# - The folders in a package are 0755 whatever the umask (cmake/CPackModes.cmake); install(FILES)
#   and install(TARGETS) give files fixed modes already.
# HESAP_SOURCE_DATE_EPOCH and HESAP_SOURCE_DATE_ORIGIN say what was chosen.

if(DEFINED ENV{SOURCE_DATE_EPOCH} AND NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    set(HESAP_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
    set(HESAP_SOURCE_DATE_ORIGIN "the environment's SOURCE_DATE_EPOCH")
else()
    set(HESAP_SOURCE_DATE_EPOCH ${HESAP_RELEASE_EPOCH})
    set(HESAP_SOURCE_DATE_ORIGIN "the release date")
    find_program(HESAP_GIT git)
    if(HESAP_GIT)
        # Only this project's own checkout counts: a source archive unpacked inside another
        # repository takes the release date, not that repository's last commit.
        execute_process(COMMAND ${HESAP_GIT} -C ${PROJECT_SOURCE_DIR} rev-parse --show-toplevel
                        OUTPUT_VARIABLE _toplevel OUTPUT_STRIP_TRAILING_WHITESPACE
                        RESULT_VARIABLE _status ERROR_QUIET)
        if(_status EQUAL 0)
            file(REAL_PATH "${_toplevel}" _toplevel)
            file(REAL_PATH "${PROJECT_SOURCE_DIR}" _source)
        endif()
        if(_status EQUAL 0 AND _toplevel STREQUAL _source)
            execute_process(COMMAND ${HESAP_GIT} -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
                            OUTPUT_VARIABLE _commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
                            RESULT_VARIABLE _status ERROR_QUIET)
            if(_status EQUAL 0 AND _commit_time MATCHES "^[0-9]+$")
                set(HESAP_SOURCE_DATE_EPOCH ${_commit_time})
                set(HESAP_SOURCE_DATE_ORIGIN "the last commit's time")
                # A new commit or another branch configures again, and so moves the time.
                execute_process(COMMAND ${HESAP_GIT} -C ${PROJECT_SOURCE_DIR} rev-parse
                                        --git-path HEAD --symbolic-full-name HEAD
                                OUTPUT_VARIABLE _refs OUTPUT_STRIP_TRAILING_WHITESPACE
                                ERROR_QUIET)
                string(REPLACE "\n" ";" _refs "${_refs}")
                list(LENGTH _refs _count)
                if(_count EQUAL 2)
                    list(GET _refs 1 _branch)
                    execute_process(COMMAND ${HESAP_GIT} -C ${PROJECT_SOURCE_DIR} rev-parse
                                            --git-path ${_branch}
                                    OUTPUT_VARIABLE _branch_file
                                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
                    list(GET _refs 0 _head_file)
                    foreach(_file ${_head_file} ${_branch_file})
                        if(NOT IS_ABSOLUTE "${_file}")
                            set(_file ${PROJECT_SOURCE_DIR}/${_file})
                        endif()
                        if(EXISTS "${_file}")
                            set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                                         ${_file})
                        endif()
                    endforeach()
                endif()
            endif()
        endif()
    endif()
endif()
if(NOT HESAP_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is not a number of seconds: ${HESAP_SOURCE_DATE_EPOCH}")
endif()
message(STATUS "SOURCE_DATE_EPOCH ${HESAP_SOURCE_DATE_EPOCH}, ${HESAP_SOURCE_DATE_ORIGIN}")
# CMake's own time stamps (string(TIMESTAMP)) from here on.
set(ENV{SOURCE_DATE_EPOCH} ${HESAP_SOURCE_DATE_EPOCH})

# The build's steps: the environment's SOURCE_DATE_EPOCH, or this one.
set(_launcher "\"${PROJECT_SOURCE_DIR}/cmake/with-source-date-epoch\" ${HESAP_SOURCE_DATE_EPOCH}")
foreach(_rule COMPILE LINK CUSTOM)
    set_property(GLOBAL PROPERTY RULE_LAUNCH_${_rule} "${_launcher}")
endforeach()
# And CPack's: its archives (the .deb, the zip) give every member that time.
configure_file(${CMAKE_CURRENT_LIST_DIR}/CPackProjectConfig.cmake.in
               ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake)

# The folders' names in what the compiler writes: the source folder is ".", a build folder
# inside it is then named relative to it, and one elsewhere is "build". GCC applies the last map
# that matches.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)
file(RELATIVE_PATH _inside ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
if(_inside MATCHES "^\\.\\./" OR IS_ABSOLUTE "${_inside}")
    add_compile_options(-ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
endif()

# The install makes its folders 0755 where the umask allows it (0002 would give 0775); CPack's
# staged folders, and the members of a .deb, are then given their modes whatever the umask.
set(_modes OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${_modes})
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${_modes})
list(APPEND CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/CPackModes.cmake)
list(APPEND CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/CPackModes.cmake)
