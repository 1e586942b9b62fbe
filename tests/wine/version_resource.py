#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
"""Reads the version information, the icon and the manifest back from a built Windows executable.

The fixed file and product versions must be VERSION (four numbers), the file and product
version texts DISPLAY_VERSION, the company COMPANY (the makers the about lines name), and the
copyright line must name them and the licence, GPL-3.0-or-later. The executable's icon group must
hold exactly the images of ICO, byte for byte: one at 16 x 16 and one at 32 x 32, each with its
transparency mask. Its application manifest, the one Windows reads when it starts the program
(resource 1), must ask for no more rights than its user's (asInvoker), name Windows 10 and 11
among the systems it was made for, and declare the DPI awareness Qt gives it (per monitor,
version 2), so that Windows neither elevates, emulates nor scales it.

usage: version_resource.py EXE VERSION DISPLAY_VERSION ICO COMPANY
"""

import struct
import sys
import xml.etree.ElementTree as ElementTree

import pefile

RT_ICON = pefile.RESOURCE_TYPE["RT_ICON"]
RT_GROUP_ICON = pefile.RESOURCE_TYPE["RT_GROUP_ICON"]
RT_MANIFEST = pefile.RESOURCE_TYPE["RT_MANIFEST"]
CREATEPROCESS_MANIFEST_RESOURCE_ID = 1
WINDOWS_10_AND_11 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"


def resources(pe, kind):
    """{id: data} of every resource of one type, in any language."""
    found = {}
    for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if entry.id != kind:
            continue
        for named in entry.directory.entries:
            for language in named.directory.entries:
                rva, size = language.data.struct.OffsetToData, language.data.struct.Size
                found[named.id if named.id is not None else str(named.name)] = \
                    pe.get_data(rva, size)
    return found


def ico_images(path):
    """[(width, height, data)] of an .ico file."""
    data = open(path, "rb").read()
    _, kind, count = struct.unpack_from("<HHH", data)
    assert kind == 1, f"{path} is not an icon"
    images = []
    for i in range(count):
        width, height, _, _, _, _, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        images.append((width or 256, height or 256, data[offset:offset + size]))
    return images


def manifest_problems(pe, version):
    manifests = resources(pe, RT_MANIFEST)
    if list(manifests) != [CREATEPROCESS_MANIFEST_RESOURCE_ID]:
        return [f"the manifests are {sorted(map(str, manifests))}, not the one Windows reads "
                f"at start (resource {CREATEPROCESS_MANIFEST_RESOURCE_ID})"]
    problems = []
    root = ElementTree.fromstring(manifests[CREATEPROCESS_MANIFEST_RESOURCE_ID].strip(b"\0"))

    def named(local):
        return [element for element in root.iter() if element.tag.rsplit("}", 1)[-1] == local]

    identity = named("assemblyIdentity")
    if not identity or identity[0].get("version") != version:
        problems.append(f"the manifest names version "
                        f"{identity[0].get('version') if identity else 'none'}, not {version}")
    levels = [(element.get("level"), element.get("uiAccess")) for element in
              named("requestedExecutionLevel")]
    if levels != [("asInvoker", "false")]:
        problems.append(f"the manifest asks for the rights {levels}, not asInvoker only")
    systems = [element.get("Id", "").lower() for element in named("supportedOS")]
    if WINDOWS_10_AND_11 not in systems:
        problems.append(f"the manifest does not name Windows 10 and 11 ({systems})")
    awareness = [element.text.strip() for element in named("dpiAwareness")]
    if len(awareness) != 1 or awareness[0].split(",")[0].strip() != "PerMonitorV2":
        problems.append(f"the manifest's DPI awareness is {awareness}, not PerMonitorV2")
    # The older element, read by Windows before 10 version 1607, may only say the same.
    for element in named("dpiAware"):
        if element.text.strip().lower() not in ("true/pm", "permonitor"):
            problems.append(f"the manifest's dpiAware is {element.text.strip()}, which is not "
                            "per monitor")
    return problems


def coff_symbols(pe, data):
    """The names in the executable's COFF symbol table (the one GNU ld leaves unstripped)."""
    header = pe.FILE_HEADER
    table, count = header.PointerToSymbolTable, header.NumberOfSymbols
    strings = table + 18 * count
    names, index = set(), 0
    while table and index < count:
        entry = data[table + 18 * index:table + 18 * (index + 1)]
        if entry[:4] == b"\0\0\0\0":
            offset = strings + struct.unpack_from("<I", entry, 4)[0]
            name = data[offset:data.index(b"\0", offset)]
        else:
            name = entry[:8].rstrip(b"\0")
        names.add(name.decode("ascii", "replace"))
        index += 1 + entry[17]  # and its auxiliary entries
    return names


def stack_problems(pe, exe):
    with open(exe, "rb") as file:
        symbols = coff_symbols(pe, file.read())
    problems = []
    if not symbols:
        return [f"{exe} has no symbol table: the stack guard cannot be seen"]
    for symbol in ("___stack_chk_guard", "___stack_chk_fail"):
        if symbol not in symbols:
            problems.append(f"{exe} has no {symbol[1:]}: its frames are not guarded")
    imported = [entry.dll.decode().lower() for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", [])]
    if any(dll.startswith("libssp") for dll in imported):
        problems.append(f"{exe} loads the stack guard from a DLL ({imported})")
    return problems


def main(exe, version, display_version, ico, company):
    problems = []
    pe = pefile.PE(exe)

    fixed = pe.VS_FIXEDFILEINFO[0]
    numbers = tuple(int(n) for n in version.split("."))
    for what, ms, ls in (("file", fixed.FileVersionMS, fixed.FileVersionLS),
                         ("product", fixed.ProductVersionMS, fixed.ProductVersionLS)):
        found = (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
        if found != numbers:
            problems.append(f"the fixed {what} version is {found}, not {numbers}")

    strings = {}
    for info in pe.FileInfo[0]:
        if info.Key == b"StringFileInfo":
            for table in info.StringTable:
                strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
    for key in ("FileVersion", "ProductVersion"):
        if strings.get(key) != display_version:
            problems.append(f"{key} reads {strings.get(key)!r}, not {display_version!r}")
    if strings.get("CompanyName") != company:
        problems.append(f"CompanyName reads {strings.get('CompanyName')!r}, not {company!r}")
    copyright_line = strings.get("LegalCopyright", "")
    if company not in copyright_line or "GPL-3.0-or-later" not in copyright_line:
        problems.append(f"LegalCopyright reads {copyright_line!r}, which does not name "
                        f"{company} and GPL-3.0-or-later")

    groups = resources(pe, RT_GROUP_ICON)
    icons = resources(pe, RT_ICON)
    if len(groups) != 1:
        problems.append(f"{len(groups)} icon groups, not one")
    else:
        group = next(iter(groups.values()))
        _, _, count = struct.unpack_from("<HHH", group)
        built = []
        for i in range(count):
            width, height, _, _, _, _, _, icon_id = struct.unpack_from("<BBBBHHIH", group,
                                                                        6 + 14 * i)
            data = icons.get(icon_id, b"")
            built.append((width or 256, height or 256, data))
            # A bitmap image stands twice its height: the colours, then the transparency mask.
            if data[:4] == struct.pack("<I", 40):
                bitmap_height = struct.unpack_from("<i", data, 8)[0]
                if bitmap_height != 2 * (height or 256):
                    problems.append(f"the {width} x {height} image has no transparency mask")
        sizes = sorted((w, h) for w, h, _ in built)
        if sizes != [(16, 16), (32, 32)]:
            problems.append(f"the icon's images are {sizes}, not 16 x 16 and 32 x 32")
        if sorted(built) != sorted(ico_images(ico)):
            problems.append(f"the icon's images are not those of {ico}")

    problems += manifest_problems(pe, version)
    problems += stack_problems(pe, exe)

    for problem in problems:
        print(f"FAIL: {problem}")
    if not problems:
        print(f"{exe}: version {version} ({display_version}), {company}, "
              f"\"{copyright_line}\", icon at 16 x 16 and 32 x 32, manifest asInvoker, "
              "Windows 10 and 11, PerMonitorV2, stack guard linked in")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
