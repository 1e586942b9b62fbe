#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
"""Reads the version information and the icon back from a built Windows executable.

The fixed file and product versions must be VERSION (four numbers), the file and product
version texts DISPLAY_VERSION, and the executable's icon group must hold exactly the images of
ICO, byte for byte: one at 16 x 16 and one at 32 x 32, each with its transparency mask.

usage: version_resource.py EXE VERSION DISPLAY_VERSION ICO
"""

import struct
import sys

import pefile

RT_ICON = pefile.RESOURCE_TYPE["RT_ICON"]
RT_GROUP_ICON = pefile.RESOURCE_TYPE["RT_GROUP_ICON"]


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


def main(exe, version, display_version, ico):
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

    for problem in problems:
        print(f"FAIL: {problem}")
    if not problems:
        print(f"{exe}: version {version} ({display_version}), icon at 16 x 16 and 32 x 32")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
