# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
# Optional Authenticode signing of hesap.exe and of the installer, with osslsigncode, when the
# environment of cpack names a code-signing certificate: HESAP_SIGN_PKCS12, a PKCS#12 file with
# the certificate and its key, and HESAP_SIGN_PASSWORD, its password, which reaches osslsigncode
# through a file only its owner can read, never its command line. Without HESAP_SIGN_PKCS12 (or
# HESAP_SIGN_ATTACH, below) nothing is signed and nothing changes.
#
# CPack runs this twice: on the staged files before it packs them (CPACK_PRE_BUILD_SCRIPTS), which
# signs the hesap.exe that the zip and the installer hold, and on the packages it has made
# (CPACK_POST_BUILD_SCRIPTS, where CPACK_PACKAGE_FILES names them), which signs the installer.
# The signing time is SOURCE_DATE_EPOCH and no time stamp is asked of a server: the same
# certificate and osslsigncode then give the same signature, and the signed files the same bytes.
#
# Instead of a certificate, HESAP_SIGN_ATTACH may name a folder of signatures taken from signed
# files (osslsigncode extract-signature): hesap.exe.sig and, for the installer, its file name with
# .sig appended. Each is attached to the file built here, which osslsigncode refuses unless the
# signature is that file's, its certificate verified against the system's authorities or the file
# HESAP_SIGN_CAFILE names. A rebuild of a signed release so gets the release's bytes, the zip's and
# the installer's too (docs/windows.md).
if("$ENV{HESAP_SIGN_PKCS12}" STREQUAL "" AND "$ENV{HESAP_SIGN_ATTACH}" STREQUAL "")
    return()
endif()
find_program(HESAP_OSSLSIGNCODE osslsigncode)
if(NOT HESAP_OSSLSIGNCODE)
    message(FATAL_ERROR "HESAP_SIGN_PKCS12 or HESAP_SIGN_ATTACH asks for signing: install osslsigncode")
endif()
if(NOT "$ENV{HESAP_SIGN_PKCS12}" STREQUAL "" AND NOT EXISTS "$ENV{HESAP_SIGN_PKCS12}")
    message(FATAL_ERROR "HESAP_SIGN_PKCS12 names no file: $ENV{HESAP_SIGN_PKCS12}")
endif()

if(DEFINED CPACK_PACKAGE_FILES)
    set(_files ${CPACK_PACKAGE_FILES})
    list(FILTER _files INCLUDE REGEX "\\.exe$")
else()
    set(_files ${CPACK_TEMPORARY_DIRECTORY}/hesap.exe)
endif()
if(NOT _files)
    return()
endif()

set(_private ${CPACK_TOPLEVEL_DIRECTORY}/signing)
file(REMOVE_RECURSE ${_private})
file(MAKE_DIRECTORY ${_private})
file(CHMOD ${_private} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(WRITE ${_private}/password "$ENV{HESAP_SIGN_PASSWORD}")
foreach(_file ${_files})
    get_filename_component(_name ${_file} NAME)
    if(NOT "$ENV{HESAP_SIGN_ATTACH}" STREQUAL "")
        set(_authorities)
        if(NOT "$ENV{HESAP_SIGN_CAFILE}" STREQUAL "")
            set(_authorities -CAfile $ENV{HESAP_SIGN_CAFILE})
        endif()
        set(_command attach-signature -sigin $ENV{HESAP_SIGN_ATTACH}/${_name}.sig ${_authorities})
    else()
        set(_command sign -pkcs12 $ENV{HESAP_SIGN_PKCS12} -readpass ${_private}/password
                     -h sha256 -n "${CPACK_NSIS_DISPLAY_NAME}" -i "${CPACK_NSIS_URL_INFO_ABOUT}"
                     -time $ENV{SOURCE_DATE_EPOCH})
    endif()
    execute_process(COMMAND ${HESAP_OSSLSIGNCODE} ${_command} -in ${_file}
                            -out ${_private}/signed.exe
                    OUTPUT_VARIABLE _output ERROR_VARIABLE _output RESULT_VARIABLE _status)
    if(NOT _status EQUAL 0)
        file(REMOVE_RECURSE ${_private})
        message(FATAL_ERROR "osslsigncode could not sign ${_file}:\n${_output}")
    endif()
    file(RENAME ${_private}/signed.exe ${_file})
    message(STATUS "Signed ${_file}")
endforeach()
file(REMOVE_RECURSE ${_private})
