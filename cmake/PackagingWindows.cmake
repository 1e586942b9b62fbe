# The Windows program and its packages. hesap.exe carries its icon and version information; the
# install puts beside it what it loads and nothing more: the Qt DLLs it links, the windows
# platform plugin and the style plugin, the MinGW runtime, the calligraphic substitute for
# Monotype Corsiva with its licence, and Qt's Turkish translation. CPack packs that one folder
# twice: as a portable zip and as an NSIS installer.

enable_language(RC)
set(HESAP_ICO ${_dist}/icons/hesap.ico)
configure_file(${_dist}/hesap.rc.in hesap.rc @ONLY)
target_sources(hesap PRIVATE ${PROJECT_BINARY_DIR}/hesap.rc)

foreach(library Core Gui Widgets)
    install(FILES $<TARGET_FILE:Qt6::${library}> DESTINATION .)
endforeach()
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
# The plugin holding the windowsvista style, Qt's default on Windows, was renamed in Qt 6.7.
if(Qt6Widgets_VERSION VERSION_LESS 6.7)
    install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)
else()
    install(FILES $<TARGET_FILE:Qt6::QModernWindowsStylePlugin> DESTINATION styles)
endif()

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
# fonts-urw-base35 at build time, with that package's copyright file, which holds the licence.
find_file(HESAP_SUBSTITUTE_FONT Z003-MediumItalic.otf
          PATHS /usr/share/fonts/opentype/urw-base35 NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_file(HESAP_SUBSTITUTE_FONT_LICENCE copyright
          PATHS /usr/share/doc/fonts-urw-base35 NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT HESAP_SUBSTITUTE_FONT OR NOT HESAP_SUBSTITUTE_FONT_LICENCE)
    message(FATAL_ERROR "Z003 and its licence come from Debian's fonts-urw-base35: install it")
endif()
install(FILES ${HESAP_SUBSTITUTE_FONT} DESTINATION fonts)
install(FILES ${HESAP_SUBSTITUTE_FONT_LICENCE} DESTINATION fonts RENAME Z003-LICENCE.txt)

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
# A Unicode installer: the texts it writes (the publisher among them) are Turkish.
set(CPACK_NSIS_DEFINES "Unicode true")
set(CPACK_NSIS_PACKAGE_NAME "Hesap Makinesi")
set(CPACK_NSIS_DISPLAY_NAME "Hesap Makinesi")
set(CPACK_NSIS_MUI_ICON ${HESAP_ICO})
set(CPACK_NSIS_MUI_UNIICON ${HESAP_ICO})
set(CPACK_NSIS_INSTALLED_ICON_NAME hesap.exe)
set(CPACK_NSIS_URL_INFO_ABOUT "https://www.example.org/")
# The list of installed programs shows the version the program names, 1.00; CPack writes the
# package's 1.0.0.0 there first.
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "
  WriteRegStr SHCTX 'Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}' 'DisplayVersion' '${HESAP_DISPLAY_VERSION}'
")
include(CPack)
