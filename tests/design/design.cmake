# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
# The tests' design of Form1, form1.json, for C++: the interface library hesap_design gives the
# headers made from it when the build is configured, design/form1.h (the window and its controls,
# from form1.h.in) and design/routes.h (the handler each button runs, by the button's name), and
# design/widgets.h beside this file (the design in Qt's terms). The Python runs read the file
# itself (tests/harness/design.py). Editing it configures the build again.
include_guard(GLOBAL)

set(_design_dir ${CMAKE_CURRENT_LIST_DIR})
set(_design_json ${_design_dir}/form1.json)
set(_design_out ${PROJECT_BINARY_DIR}/design)

# A UTF-16 string literal of the text.
function(_design_literal out text)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    set(${out} "u\"${text}\"" PARENT_SCOPE)
endfunction()

# The member of the JSON object, or the empty text where it has none (or it is null).
function(_design_get out json member)
    string(JSON value ERROR_VARIABLE missing GET "${json}" ${member})
    if(missing)
        set(value "")
    endif()
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

# A colour named by the design, as the C++ side reads it: "#rrggbb", a palette role, or nullptr.
function(_design_colour out colours name)
    if(name STREQUAL "")
        set(${out} nullptr PARENT_SCOPE)
        return()
    endif()
    _design_get(value "${colours}" ${name})
    if(value STREQUAL "")
        message(FATAL_ERROR "${_design_json}: no colour ${name}")
    endif()
    set(${out} "\"${value}\"" PARENT_SCOPE)
endfunction()

function(_design_place out json)
    set(numbers "")
    foreach(i RANGE 3)
        string(JSON value GET "${json}" place ${i})
        list(APPEND numbers ${value})
    endforeach()
    list(JOIN numbers ", " numbers)
    set(${out} "{${numbers}}" PARENT_SCOPE)
endfunction()

file(READ ${_design_json} _json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_design_json}
                                                               ${_design_dir}/form1.h.in)
string(JSON DESIGN_TWIPS_PER_PIXEL GET "${_json}" twipsPerPixel)
string(JSON _colours GET "${_json}" colours)

set(DESIGN_FONTS "")
string(JSON _count LENGTH "${_json}" fonts)
math(EXPR _last "${_count} - 1")
foreach(i RANGE ${_last})
    string(JSON _id MEMBER "${_json}" fonts ${i})
    string(JSON _font GET "${_json}" fonts ${_id})
    string(JSON _faces_count LENGTH "${_font}" faces)
    math(EXPR _faces_last "${_faces_count} - 1")
    set(_faces "")
    foreach(j RANGE ${_faces_last})
        string(JSON _face GET "${_font}" faces ${j})
        _design_literal(_face "${_face}")
        list(APPEND _faces "${_face}")
    endforeach()
    list(JOIN _faces ", " _faces)
    string(JSON _points GET "${_font}" points)
    string(JSON _italic GET "${_font}" italic)
    string(JSON _weight GET "${_font}" weight)
    if(_italic)
        set(_italic true)
    else()
        set(_italic false)
    endif()
    string(APPEND DESIGN_FONTS
           "inline constexpr const char16_t *${_id}Faces[] = {${_faces}};\n"
           "inline constexpr Font ${_id}{${_id}Faces, ${_points}, ${_italic}, ${_weight}};\n")
endforeach()

string(JSON _window GET "${_json}" window)
string(JSON _name GET "${_window}" name)
string(JSON _caption GET "${_window}" caption)
_design_literal(_caption "${_caption}")
_design_place(_place "${_window}")
_design_get(_back "${_window}" back)
_design_get(_fore "${_window}" fore)
_design_colour(_back "${_colours}" "${_back}")
_design_colour(_fore "${_colours}" "${_fore}")
string(JSON _font GET "${_window}" font)
set(DESIGN_WINDOW "\"${_name}\", ${_caption}, ${_place}, ${_back}, ${_fore}, &fonts::${_font}")

set(DESIGN_CONTROLS "")
set(DESIGN_HANDLERS "")
set(_names "")
set(_tabs "")
string(JSON _count LENGTH "${_json}" controls)
math(EXPR _last "${_count} - 1")
foreach(i RANGE ${_last})
    string(JSON _control GET "${_json}" controls ${i})
    string(JSON _name GET "${_control}" name)
    string(JSON _kind GET "${_control}" kind)
    if(_kind STREQUAL "button")
        set(_kind Kind::Button)
    elseif(_kind STREQUAL "box")
        set(_kind Kind::Box)
    elseif(_kind STREQUAL "label")
        set(_kind Kind::Label)
    else()
        message(FATAL_ERROR "${_design_json}: ${_name} is of no kind the tests know: ${_kind}")
    endif()
    _design_get(_caption "${_control}" caption)
    _design_literal(_caption "${_caption}")
    _design_place(_place "${_control}")
    string(JSON _tab GET "${_control}" tab)
    _design_get(_back "${_control}" back)
    _design_get(_fore "${_control}" fore)
    _design_colour(_back "${_colours}" "${_back}")
    _design_colour(_fore "${_colours}" "${_fore}")
    string(JSON _font GET "${_control}" font)
    _design_get(_accessible "${_control}" accessible)
    if(_accessible STREQUAL "")
        set(_accessible nullptr)
    else()
        _design_literal(_accessible "${_accessible}")
    endif()
    _design_get(_handler "${_control}" handler)
    set(_button NO)
    set(_routed NO)
    if(_kind STREQUAL "Kind::Button")
        set(_button YES)
    endif()
    if(NOT _handler STREQUAL "")
        set(_routed YES)
    endif()
    if(NOT _button STREQUAL _routed)
        message(FATAL_ERROR "${_design_json}: ${_name}: each button runs a handler, and no other "
                            "control does")
    endif()
    list(APPEND _names ${_name})
    list(APPEND _tabs ${_tab})
    if(_handler STREQUAL "")
        set(_handler_name nullptr)
    else()
        set(_handler_name "\"${_handler}\"")
        string(APPEND DESIGN_HANDLERS "    {\"${_name}\", ${_handler}},\n")
    endif()
    string(APPEND DESIGN_CONTROLS
           "    {\"${_name}\", ${_kind}, ${_caption}, ${_place}, ${_tab}, ${_back}, ${_fore}, "
           "&fonts::${_font}, ${_accessible}, ${_handler_name}},\n")
endforeach()

foreach(_list _names _tabs)
    set(_distinct ${${_list}})
    list(REMOVE_DUPLICATES _distinct)
    if(NOT "${_distinct}" STREQUAL "${${_list}}")
        message(FATAL_ERROR "${_design_json}: each control has a name and a tab index of its own")
    endif()
endforeach()

configure_file(${_design_dir}/form1.h.in ${_design_out}/design/form1.h @ONLY)
file(CONFIGURE OUTPUT ${_design_out}/design/routes.h CONTENT
"// Generated from tests/design/form1.json when the build is configured: edit that file instead.
// The handler each designed button runs, by the button's name. The handlers' headers come first.
#pragma once

#include \"runtime/form.h\"

#include <utility>

namespace design {

inline constexpr std::pair<const char *, runtime::Handler> handlers[] = {
${DESIGN_HANDLERS}};

} // namespace design
" @ONLY)

if(NOT TARGET hesap_design)
    add_library(hesap_design INTERFACE)
    target_include_directories(hesap_design INTERFACE ${_design_out} ${_design_dir}/..)
endif()
