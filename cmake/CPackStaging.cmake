# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Run by CPack on the files it has staged, before it packs them (CPACK_PRE_BUILD_SCRIPTS): every
# folder becomes 0755. The install makes its folders with CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS,
# but through mkdir, which the builder's umask still narrows (0077 would give 0700).
file(GLOB_RECURSE _entries LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(_entry ${CPACK_TEMPORARY_DIRECTORY} ${_entries})
    if(IS_DIRECTORY "${_entry}" AND NOT IS_SYMLINK "${_entry}")
        file(CHMOD "${_entry}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                           GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
endforeach()
