# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
# The modes in the packages, whatever the builder's umask. CPack runs this twice:
# - on the files it has staged, before it packs them (CPACK_PRE_BUILD_SCRIPTS): every folder
#   becomes 0755. The install makes its folders with CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS,
#   but through mkdir, which the umask still narrows (0077 would give 0700);
# - on the packages it has made (CPACK_POST_BUILD_SCRIPTS, where CPACK_PACKAGE_FILES names
#   them): the three members of a .deb get mode 0644 in its ar headers, as dpkg-deb gives them.
#   CPack writes them with the modes the umask gave their files.
set(_0755 OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
if(NOT DEFINED CPACK_PACKAGE_FILES)
    file(GLOB_RECURSE _entries LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
    foreach(_entry ${CPACK_TEMPORARY_DIRECTORY} ${_entries})
        if(IS_DIRECTORY "${_entry}" AND NOT IS_SYMLINK "${_entry}")
            file(CHMOD "${_entry}" PERMISSIONS ${_0755})
        endif()
    endforeach()
    return()
endif()

foreach(_package ${CPACK_PACKAGE_FILES})
    if(NOT _package MATCHES "\\.deb$")
        continue()
    endif()
    # An ar archive: "!<arch>\n", then each member's 60-byte header (name 16, time 12, owner 6,
    # group 6, mode 8, size 10, "`\n") and its data, padded to an even length.
    file(SIZE "${_package}" _end)
    set(_at 8)
    while(_at LESS _end)
        file(READ "${_package}" _header OFFSET ${_at} LIMIT 60)
        string(SUBSTRING "${_header}" 48 10 _size)
        string(STRIP "${_size}" _size)
        if(NOT _size MATCHES "^[0-9]+$")
            message(FATAL_ERROR "${_package}: no ar member at ${_at}")
        endif()
        math(EXPR _mode_at "${_at} + 40")
        execute_process(COMMAND sh -c "printf '100644  ' | dd of=\"$1\" bs=1 seek=$2 conv=notrunc status=none"
                                sh "${_package}" ${_mode_at} COMMAND_ERROR_IS_FATAL ANY)
        math(EXPR _at "${_at} + 60 + ${_size} + ${_size} % 2")
    endwhile()
endforeach()
