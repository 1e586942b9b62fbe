#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
"""The third-party notices of the Windows zip, held against what the package and the sources
beside it hold, so that no notice can be dropped unseen:

- every attribution file in the upstream tarball of the Qt source archive is named in the notices
  as "(Qt: ID)", or is left out by a rule (the file tools/windows/licences wrote) that holds for
  the package: "dll NAME" ships no NAME, "export NAME DLL" has DLL export nothing named NAME,
  "system NAME" needs every program in the package to be for 32-bit x86 Windows, "build FOLDER"
  the attribution to be among Qt's build scripts, "condition EXPRESSION" the features of the Qt
  build (its q*config*.h headers) to make EXPRESSION false; the attributions of Qt's tests go
  with -DQT_BUILD_TESTS=OFF in the archive's cmake-options.txt;
- a MIME database that Qt6Core.dll builds in (its section .qtmimedatabase) is named with its
  licence: freedesktop.org's (GPL-2.txt) where the source has it, Apache Tika's (Apache-2.0.txt);
- WebGradients (MIT, (c) 2017 itmeo), which qbrush.cpp includes;
- Qt's Turkish translation with its licence, the GPL-3 with The Qt Company GPL Exception 1.0, and
  its source: translations/qtbase_tr.ts in the source package in the archive's translations/, or
  the written offer naming that package;
- the GCC runtime and winpthreads, whose sources the written offer names by Debian source package;
- where each source lies: the notices name the source archives beside the package.

usage: notices.py ZIP PACKAGE_NAME QT_SOURCE_ARCHIVE LEFT_OUT HESAP_SOURCE_ARCHIVE
"""

import io
import json
import pathlib
import posixpath
import re
import sys
import tarfile
import zipfile

import pefile

I386 = 0x14C


def fail(message):
    sys.exit(f"FAIL: {message}")


def section_names(pe, data):
    """The section names, the long ones ("/4") read from the COFF string table."""
    names = []
    header = pe.FILE_HEADER
    strings = header.PointerToSymbolTable + header.NumberOfSymbols * 18
    for section in pe.sections:
        name = section.Name.rstrip(b"\0").decode("latin-1")
        if name.startswith("/") and name[1:].isdigit() and header.PointerToSymbolTable:
            start = strings + int(name[1:])
            name = data[start:data.index(b"\0", start)].decode("latin-1")
        names.append(name)
    return names


def exports(pe):
    pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_EXPORT"]])
    table = getattr(pe, "DIRECTORY_ENTRY_EXPORT", None)
    return [symbol.name.decode("latin-1") for symbol in table.symbols if symbol.name] if table else []


def main(argv):
    if len(argv) != 6:
        sys.exit(__doc__)
    zip_path, name, qt_archive, left_out_path, hesap_archive = argv[1:]
    with zipfile.ZipFile(zip_path) as package:
        listing = {entry[len(name) + 1:]: entry for entry in package.namelist()}
        notices = package.read(f"{name}/licences/THIRD-PARTY-NOTICES.txt").decode("utf-8")
        programs = {path: package.read(entry) for path, entry in listing.items()
                    if path.lower().endswith((".dll", ".exe"))}

    def named(text, why):
        if text.lower() not in notices.lower():
            fail(f"the notices do not name {text} ({why})")

    # The sources beside the package, by their names.
    named(pathlib.Path(qt_archive).name, "the Qt source archive beside the package")
    named(pathlib.Path(hesap_archive).name, "Hesap's source archive beside the package")

    # The Qt source archive: its upstream tarball, its options, the translation's source package.
    attributions, options, translation_tarballs = [], "", []
    freedesktop = tika = ts_found = False
    with tarfile.open(qt_archive) as archive:
        members = archive.getmembers()
        orig = [m for m in members if "/qt6-base_" in m.name and ".orig.tar." in m.name]
        if not orig:
            fail(f"{qt_archive} holds no upstream tarball of qt6-base")
        for member in members:
            if member.name.endswith("/cmake-options.txt"):
                options = archive.extractfile(member).read().decode("utf-8")
            if "/translations/" in member.name and ".orig.tar." in member.name:
                translation_tarballs.append(member.name)
                with tarfile.open(fileobj=io.BytesIO(archive.extractfile(member).read())) as inner:
                    ts_found = ts_found or any(m.name.endswith("/translations/qtbase_tr.ts")
                                               for m in inner)
        with tarfile.open(fileobj=archive.extractfile(orig[0])) as source:
            for member in source:
                path = member.name.split("/", 1)[1] if "/" in member.name else member.name
                freedesktop = freedesktop or path.endswith("mime/packages/freedesktop.org.xml")
                tika = tika or path.endswith("mimetypes/3rdparty/tika-mimetypes.xml")
                if posixpath.basename(path) == "qt_attribution.json":
                    entries = json.loads(source.extractfile(member).read().decode("utf-8"),
                                         strict=False)
                    for entry in entries if isinstance(entries, list) else [entries]:
                        attributions.append((entry["Id"], path))
    if not options:
        fail(f"{qt_archive} holds no cmake-options.txt")

    rules, prefix = {}, None
    for line in pathlib.Path(left_out_path).read_text(encoding="utf-8").splitlines():
        if line.startswith("#qt-prefix\t"):
            prefix = line.split("\t", 1)[1]
            continue
        ident, rule, what, why, directory = line.split("\t")
        rules[ident] = (rule, what, why, directory)
    if not prefix:
        fail(f"{left_out_path} does not name the Qt build")
    features = {}
    for header in pathlib.Path(prefix, "include").rglob("q*config*.h"):
        for match in re.finditer(r"#define QT_FEATURE_(\w+) (-?1)\b", header.read_text()):
            features[match.group(1)] = match.group(2) == "1"

    machines = {}
    for path, data in programs.items():
        pe = pefile.PE(data=data, fast_load=True)
        machines[path] = pe.FILE_HEADER.Machine

    def rule_holds(ident, rule, what, directory):
        if rule == "dll":
            return what not in listing, f"the package holds {what}"
        if rule == "export":
            symbol, dll = what.split()
            if dll not in programs:
                return False, f"the package has no {dll}"
            found = [name for name in exports(pefile.PE(data=programs[dll], fast_load=True))
                     if symbol in name]
            return not found, f"{dll} exports {found[:3]}"
        if rule == "system":
            others = [path for path, machine in machines.items() if machine != I386]
            return not others, f"not for 32-bit x86 Windows: {others}"
        if rule == "build":
            return directory.startswith(what), f"{directory} is not in {what}"
        if rule == "condition":
            words = set(re.findall(r"[a-z_0-9]+", what)) - {"and", "or", "not"}
            if words - features.keys():
                return False, f"the Qt build does not say whether it has {words - features.keys()}"
            value = eval(what, {"__builtins__": {}}, {word: features[word] for word in words})
            return not value, "the Qt build has those features"
        return False, f"no such rule {rule}"

    for ident, path in attributions:
        if path.startswith("tests/"):
            if "-DQT_BUILD_TESTS=OFF" not in options.split():
                fail(f"{ident} ({path}) is in Qt's tests, but the tests were built")
            continue
        in_notices = f"(Qt: {ident})".lower() in notices.lower()
        if ident in rules:
            rule, what, why, directory = rules[ident]
            holds, otherwise = rule_holds(ident, rule, what, directory)
            if not holds:
                fail(f"{ident} is left out because {why} ({rule} {what}), but {otherwise}")
            if in_notices:
                fail(f"{ident} is both left out and in the notices")
        elif not in_notices:
            fail(f"the notices do not name (Qt: {ident}) from {path}, nor is it left out by a rule")
    print(f"every one of the {len(attributions)} attributions of the Qt source is accounted for:"
          f" {len(rules)} left out by rules that hold for the package")

    # The MIME database Qt6Core.dll builds in.
    core = programs.get("Qt6Core.dll")
    if core is None:
        fail("the package has no Qt6Core.dll")
    if ".qtmimedatabase" in section_names(pefile.PE(data=core, fast_load=True), core):
        if freedesktop:
            named("freedesktop.org MIME database", "Qt6Core.dll holds .qtmimedatabase")
            named("GPL-2.0-or-later", "the MIME database's licence")
            if "licences/GPL-2.txt" not in listing:
                fail("the package has no licences/GPL-2.txt for the MIME database")
        elif tika:
            named("(Qt: tika-mimetypes)", "Qt6Core.dll holds .qtmimedatabase")
            if "licences/Apache-2.0.txt" not in listing:
                fail("the package has no licences/Apache-2.0.txt for the MIME database")
        else:
            fail("Qt6Core.dll holds a MIME database that is in neither form the test knows")
        print("the MIME database in Qt6Core.dll is named with its licence")

    named("(Qt: webgradients)", "qbrush.cpp includes webgradients.cpp")
    named("2017 itmeo", "WebGradients' copyright")
    named("Qt's Turkish translation", "translations/qtbase_tr.qm ships")
    named("GPL Exception 1.0", "the translation's licence")
    named("Written offer of the source", "the sources that do not ship beside the package")
    if translation_tarballs:
        if not ts_found:
            fail(f"the translation's source package in {qt_archive} has no qtbase_tr.ts")
        print("translations/qtbase_tr.ts is in the Qt source archive")
    else:
        offer = notices[notices.index("Written offer of the source"):]
        if "Turkish translation" not in offer or "qt6-translations" not in offer:
            fail("the translation's source is neither in the Qt source archive nor offered")
        print("the translation's source is offered in writing (the archive's translations/ names it)")
    offer = notices[notices.index("Written offer of the source"):]
    for part in ("libstdc++-6.dll", "libgcc_s_dw2-1.dll", "gcc-mingw-w64", "libwinpthread-1.dll",
                 "mingw-w64", "Z003"):
        if part not in offer:
            fail(f"the written offer does not name {part}")
    print("the notices name every component, licence and source place the test knows")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
