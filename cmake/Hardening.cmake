# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
# Hardened by default on Linux: every build (./run, a plain `cmake -S . -B build`, the Debian
# package) compiles and links with Debian's hardening set, whether or not the builder exports
# dpkg-buildflags: the stack protector, _FORTIFY_SOURCE, stack clash protection, control-flow
# protection (x86) or branch protection (ARM 64), PIE, and read-only relocations bound at
# start-up (-z relro, -z now).
#
# The flags come from dpkg-buildflags where it exists, so that they follow Debian's defaults:
# what DEB_BUILD_MAINT_OPTIONS=hardening=+all adds to hardening=-all, less the format warnings
# (-Werror=format-security would make a warning an error in a user's build). Those of the set
# that this release's dpkg-buildflags does not give yet (Debian 12's gives no stack clash or
# control-flow protection) are added where the compiler takes them.
#
# A packager's own CFLAGS, CXXFLAGS and LDFLAGS still win: these flags come before them on every
# command line, where a later -fno-stack-protector or -Wl,-z,lazy overrides them, and a
# _FORTIFY_SOURCE that the packager's flags name leaves out this one. Fortification needs the
# optimiser, so a Debug build goes without it, as do the sanitizers' builds (AddressSanitizer
# checks those calls itself). The Windows build is left as its toolchain makes it.

if(WIN32 OR CMAKE_CROSSCOMPILING)
    return()
endif()
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

set(_compile)
set(_fortify)
set(_link)
find_program(HESAP_DPKG_BUILDFLAGS dpkg-buildflags)
mark_as_advanced(HESAP_DPKG_BUILDFLAGS)
if(HESAP_DPKG_BUILDFLAGS)
    # hesap_buildflags(VARIABLE FLAGS): the flags of hardening=+all,-format that -all lacks.
    function(hesap_buildflags variable flags)
        foreach(set hardened plain)
            set(options -all)
            if(set STREQUAL hardened)
                set(options +all,-format)
            endif()
            execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=${options}
                                    ${HESAP_DPKG_BUILDFLAGS} --get ${flags}
                            OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE
                            COMMAND_ERROR_IS_FATAL ANY)
            separate_arguments(${set} UNIX_COMMAND "${value}")
        endforeach()
        if(plain)
            list(REMOVE_ITEM hardened ${plain})
        endif()
        set(${variable} ${hardened} PARENT_SCOPE)
    endfunction()
    hesap_buildflags(_cpp CPPFLAGS)
    hesap_buildflags(_compile CXXFLAGS)
    hesap_buildflags(_link LDFLAGS)
    foreach(_flag ${_cpp})
        if(_flag MATCHES "^-D_FORTIFY_SOURCE")
            list(APPEND _fortify ${_flag})
        else()
            list(APPEND _compile ${_flag})
        endif()
    endforeach()
endif()

# The rest of the set, where dpkg-buildflags did not give it.
if(NOT _fortify)
    set(_fortify -D_FORTIFY_SOURCE=2)
endif()
set(_wanted -fstack-protector-strong -fstack-clash-protection)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86)$")
    list(APPEND _wanted -fcf-protection)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
    list(APPEND _wanted -mbranch-protection=standard)
endif()
foreach(_flag ${_wanted})
    if(NOT _flag IN_LIST _compile)
        string(MAKE_C_IDENTIFIER "HESAP_HAS${_flag}" _check)
        check_cxx_compiler_flag(${_flag} ${_check})
        if(${_check})
            list(APPEND _compile ${_flag})
        endif()
    endif()
endforeach()
foreach(_flag -Wl,-z,relro -Wl,-z,now)
    if(NOT _flag IN_LIST _link)
        list(APPEND _link ${_flag})
    endif()
endforeach()

# Position-independent executables, also where the compiler does not make them by default.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
check_pie_supported()

# Before the builder's flags, so that theirs come last and win.
list(JOIN _compile " " _compile)
list(JOIN _link " " _link)
set(CMAKE_CXX_FLAGS "${_compile} ${CMAKE_CXX_FLAGS}")
foreach(_kind EXE SHARED MODULE)
    set(CMAKE_${_kind}_LINKER_FLAGS "${_link} ${CMAKE_${_kind}_LINKER_FLAGS}")
endforeach()
string(TOUPPER "${CMAKE_BUILD_TYPE}" _type)
if(NOT "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${_type}}" MATCHES "_FORTIFY_SOURCE"
   AND NOT HESAP_SANITIZE)
    # Undefined first: a compiler that defines it already would otherwise warn of a redefinition.
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE>
                        $<$<NOT:$<CONFIG:Debug>>:${_fortify}>)
endif()
message(STATUS "Hardening: ${_compile} ${_fortify}; linking with ${_link}")
