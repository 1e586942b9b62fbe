#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
"""The installer as a user walks it, under Wine on the session's X server.

First the script CPack generated for it (kept by packages.sh): its licence page shows the file the
build wrote, one line to a paragraph, so that the page's box wraps the text itself; its last page
offers to start hesap.exe, ticked, and its branding line names the program.

Then the real installer, page by page with the keyboard, for the user who runs it ("user") or, with
/AllUsers, for everyone ("everyone"). On every page window_texts.exe reads what the page shows, and
that must be exactly the page's Turkish below: every text, button and box, and nothing else. Its
pictures must be Hesap's own (the welcome and last pages', the header's), as the screen shows
them, and each page is captured into CAPTURES.

The last page offers to start the program only where the installer does not run elevated, so that
the program never has more than its user's own rights. The install for everyone always runs
elevated: Wine 10 gives programs a limited token as Windows does, and the installer asks for the
rights (runas) and runs again with them. So the last page for the user, its box left ticked,
starts the program, whose window is then closed with its own Çıkış button; the last page for
everyone has no box, and finishing starts nothing. After the user's install the uninstaller is walked too. The session's shutdown.exe is
the recording stand-in; the walk also checks that nothing started it.

usage: installer_walk.py INSTALLER SCRIPT DISPLAY_VERSION WINDOW_TEXTS PICTURES CAPTURES
                         user|everyone FOLDER
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from e2e import Failure, check, wait_for, xdotool

TWIPS_PER_PIXEL = 15
EXIT_BUTTON = (4200, 3720, 1935, 375)  # Çıkış: left, top, width, height in twips
NAME = "Hesap Makinesi"
SETUP = f"{NAME} Kurulumu"
UNINSTALL = f"{NAME}'ni Kaldır"
RUN_TEXT = f"{NAME}'ni çalıştır"
# How far a picture on the screen may be from Hesap's, scaled to the same size: the normalised
# root mean square of the differences. The stock NSIS pictures are above 0.25.
PICTURE_TOLERANCE = 0.05

# The buttons at the foot of the wizard.
BACK, NEXT, CANCEL = "< &Geri", "İ&leri >", "Vazgeç"
# The branding line, drawn twice (the second with a space after it, as NSIS does).
BRANDING = [r"Hesap Makinesi {version}", r"Hesap Makinesi {version} ?"]


def page(name, marker, texts, pictures=(), checked=None):
    """A page: its name, the text that tells it from the others, every text it shows (regular
    expressions, {version}, {folder} and {licence} filled in), the pictures it shows (control id:
    file in PICTURES), and the state of its one check box, if it has one."""
    return {"name": name, "marker": marker, "texts": texts, "pictures": dict(pictures),
            "checked": checked}


def fixed(*texts):
    return [re.escape(text) for text in texts]


def install_pages(mode, offers_start):
    whom = "yalnızca sizin için" if mode == "user" else "bu bilgisayarı kullanan herkes için"
    header = [("1046", "header.bmp")]
    finish_texts = fixed(f"{NAME} kuruldu",
                         f"{NAME} bilgisayarınıza kuruldu.\r\n\r\nSihirbazı kapatmak için "
                         "Bitir'e basın.", BACK, "&Bitir", CANCEL)
    if offers_start:
        finish_texts += fixed(RUN_TEXT)
    return [
        page("welcome", f"{NAME} Kurulum Sihirbazına Hoş Geldiniz",
             fixed(f"{NAME} Kurulum Sihirbazına Hoş Geldiniz") +
             [re.escape(f"Bu sihirbaz {NAME} ") + "{version}" +
              re.escape(f" sürümünü {whom} kuracak.\r\n\r\n"
                        "Devam etmek için İleri düğmesine basın.")] + fixed(NEXT, CANCEL),
             [("1200", "welcome.bmp")]),
        page("licence", "Lisans",
             fixed("Lisans", f"{NAME} özgür yazılımdır: lisansı, programla ilgili haklarınızı "
                   "belirler.", "Metnin devamını görmek için Page Down tuşuna basın.",
                   "Lisans, programı kopyalama, dağıtma ve değiştirme haklarınızı belirler. "
                   "Sürdürmek için İleri'ye basın.", BACK, NEXT, CANCEL)
             + ["{licence}"] + BRANDING, header),
        page("folder", "Kurulum Klasörü",
             fixed("Kurulum Klasörü", f"{NAME}'nin kurulacağı klasörü seçin.",
                   f"{NAME} aşağıdaki klasöre kurulacak. Başka bir klasöre kurmak için Gözat'a "
                   "basıp o klasörü seçin. Devam etmek için İleri düğmesine basın.",
                   "Kurulum klasörü", "&Gözat...", BACK, NEXT, CANCEL)
             + ["{folder}", r"Gereken boş alan: [0-9.]+ [KMG]B",
                r"Kullanılabilir boş alan: [0-9.]+ [KMGT]B"] + BRANDING, header),
        page("start-menu", "Başlat Menüsü Klasörü",
             fixed("Başlat Menüsü Klasörü",
                   f"{NAME} kısayollarının konacağı Başlat menüsü klasörünü seçin.",
                   "Kısayolların konacağı Başlat menüsü klasörünü seçin. Yeni bir klasör için "
                   "bir ad da yazabilirsiniz.", NAME, "Kısayol oluşturma", BACK, "&Kur", CANCEL)
             + BRANDING, header, checked=False),
        page("finish", f"{NAME} kuruldu", finish_texts, [("1200", "welcome.bmp")],
             checked=True if offers_start else None),
    ]


def uninstall_pages():
    header = [("1046", "header.bmp")]
    return [
        page("uninstall", f"{NAME} aşağıdaki klasörden kaldırılacak. Kaldırmak için Kaldır'a "
             "basın.",
             fixed(UNINSTALL, f"{NAME} bilgisayarınızdan kaldırılacak.",
                   f"{NAME} aşağıdaki klasörden kaldırılacak. Kaldırmak için Kaldır'a basın.",
                   "Klasör:", "&Kaldır", CANCEL)
             + [r"{folder}\\"] + BRANDING, header),
        page("uninstalled", "Kaldırma tamamlandı",
             fixed("Kaldırma tamamlandı", f"{NAME} bilgisayarınızdan kaldırıldı.",
                   "&Ayrıntıları göster", "Tamamlandı", BACK, "&Kapat", CANCEL) + BRANDING,
             header),
    ]


def read_script(script, version):
    """The licence page's text, after checking what the generated script says of its pages."""
    with open(script, encoding="utf-8") as file:
        text = file.read()
    licence = re.search(r'^\s*!insertmacro MUI_PAGE_LICENSE "([^"]+)"', text, re.M)
    check(licence, "the installer has no licence page")
    check(re.search(r"^\s*!define MUI_FINISHPAGE_RUN\s*$", text, re.M),
          "the last page offers to start nothing")
    check("MUI_FINISHPAGE_RUN_NOTCHECKED" not in text, "the last page's box comes unticked")
    check(re.search(rf'^\s*!define MUI_FINISHPAGE_RUN_TEXT "{re.escape(RUN_TEXT)}"', text, re.M),
          f'the last page\'s box does not read "{RUN_TEXT}"')
    branding = re.search(r"^\s*BrandingText\s+(?:/\w+\s+)?[`\"'](.*)[`\"']\s*$", text, re.M)
    check(branding and branding[1] == f"{NAME} {version}",
          f"the branding line is {branding[1] if branding else 'NSIS own'}")
    with open(licence[1], "rb") as file:
        raw = file.read()
    check(raw.startswith(b"\xff\xfe"), f"{licence[1]} is not UTF-16 with its byte-order mark")
    body = raw.decode("utf-16").lstrip("\ufeff")
    for says in ("GPL-3.0-or-later", "licences\\GPL-3.txt", "licences\\THIRD-PARTY-NOTICES.txt"):
        check(says in body, f"the licence page does not name {says}")
    lines = body.replace("\r\n", "\n").rstrip("\n").split("\n")
    for first, second in zip(lines, lines[1:]):
        check(not first or not second,
              f"the licence page breaks a paragraph after \"{first[-30:]}\": the box wraps its "
              "lines itself")
    print(f"script: licence page {os.path.basename(licence[1])}, one line to a paragraph; the "
          f"last page runs the program, ticked; branding \"{branding[1]}\"")
    return body


class Walk:
    def __init__(self, texts_exe, pictures, captures, values):
        self.texts_exe = texts_exe
        self.pictures = pictures
        self.captures = captures
        self.values = values
        self.number = 0
        magick = shutil.which("magick")
        self.magick = [magick] if magick else []

    def controls(self, title):
        """[(class, id, state, text)] of the window whose title starts with TITLE, or None."""
        result = subprocess.run(["wine", self.texts_exe, title], stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, timeout=30)
        if result.returncode != 0:
            return None
        records = result.stdout.decode("utf-8").split("\x1e")
        return [tuple(record.split("\x1f")) for record in records if record]

    def wait_page(self, title, expected):
        seen = []

        def shown():
            found = self.controls(title)
            if found:
                seen[:] = [text for *_, text in found if text]
            return found if found and expected["marker"] in seen else None
        try:
            return wait_for(f"the page \"{expected['name']}\"", shown, timeout=60)
        except Failure as failure:
            raise Failure(f"{failure}; the wizard shows {seen}") from None

    def check_page(self, title, expected, controls):
        name = expected["name"]
        window, *rest = controls
        check(re.fullmatch(re.escape(title) + " ?", window[3]),
              f"{name}: the window's title is \"{window[3]}\", not \"{title}\"")
        patterns = [pattern.replace("{version}", re.escape(self.values["version"]))
                    .replace("{folder}", re.escape(self.values["folder"]))
                    .replace("{licence}", re.escape(self.values["licence"]))
                    for pattern in expected["texts"]]
        for text in (text for _, _, _, text in rest if text):
            match = next((pattern for pattern in patterns if re.fullmatch(pattern, text, re.S)
                          or re.fullmatch(pattern, normalised(text), re.S)), None)
            check(match is not None, f"{name}: the page shows \"{text}\", which is not its text")
            patterns.remove(match)
        missing = [re.sub(r"\\(.)", r"\1", pattern) for pattern in patterns]
        check(not missing, f"{name}: the page does not show {missing}")
        boxes = [state for _, _, state, _ in rest if state in ("checked", "unchecked")]
        if expected["checked"] is None:
            check(not boxes, f"{name}: the page shows a box")
        else:
            want = "checked" if expected["checked"] else "unchecked"
            check(boxes == [want], f"{name}: its box is {boxes}, not {want}")
        images = {control: state for _, control, state, _ in rest if state.startswith("image")}
        for control, file in expected["pictures"].items():
            check(control in images, f"{name}: the page shows no picture {control}")
            self.check_picture(name, images[control], os.path.join(self.pictures, file))

    def check_picture(self, page_name, state, expected):
        left, top, width, height = (int(n) for n in state.split()[1:])
        with tempfile.TemporaryDirectory() as work:
            shown = os.path.join(work, "shown.png")
            subprocess.run(self.magick + ["import", "-window", "root", "-crop",
                                          f"{width}x{height}+{left}+{top}", "+repage", shown],
                           check=True, timeout=30)
            result = subprocess.run(self.magick + ["compare", "-metric", "RMSE", shown, "(",
                                                   expected, "-resize", f"{width}x{height}!",
                                                   ")", "null:"],
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                    timeout=30)
        distance = re.search(r"\(([0-9.e-]+)\)", result.stderr)
        check(distance, f"{page_name}: cannot compare the picture: {result.stderr.strip()}")
        check(float(distance[1]) <= PICTURE_TOLERANCE,
              f"{page_name}: the picture at {left},{top} is not {os.path.basename(expected)} "
              f"(distance {float(distance[1]):.3f})")

    def capture(self, title, prefix, name):
        self.number += 1
        found = xdotool("search", "--onlyvisible", "--name", f"^{re.escape(title)}").split()
        if found:
            subprocess.run(self.magick + ["import", "-window", found[0], os.path.join(
                self.captures, f"{prefix}-{self.number}-{name}.png")], timeout=30)

    def press(self, title, key):
        """Presses a key in the wizard's window, never in another."""
        found = xdotool("search", "--onlyvisible", "--name", f"^{re.escape(title)}").split()
        if found and not xdotool("search", "--onlyvisible", "--name", "^Form1$").split():
            xdotool("windowfocus", "--sync", found[0])
            xdotool("key", key)

    def pages(self, title, prefix, pages):
        for expected in pages:
            self.wait_page(title, expected)
            time.sleep(0.5)  # the page drawn, for the pictures and the capture
            self.check_page(title, expected, self.wait_page(title, expected))
            self.capture(title, prefix, expected["name"])
            print(f"{prefix}: page \"{expected['name']}\" shows its Turkish and Hesap's pictures")
            self.press(title, "Return")


def normalised(text):
    """A text with its line ends as \\n and none at its end, as a box may give it back."""
    return text.replace("\r\n", "\n").replace("\r", "\n").rstrip("\n")


def window(name):
    found = xdotool("search", "--onlyvisible", "--name", f"^{re.escape(name)}$").split()
    return found[0] if found else None


def close_program(program):
    left, top, width, height = EXIT_BUTTON
    xdotool("mousemove", "--window", program, str((left + width // 2) // TWIPS_PER_PIXEL),
            str((top + height // 2) // TWIPS_PER_PIXEL), "click", "1")
    wait_for("Çıkış to close the program", lambda: window("Form1") is None)


def walk(installer, walker, mode, log):
    env = dict(os.environ, HESAP_SHUTDOWN_LOG="Z:" + log.replace("/", "\\"))
    offers_start = mode == "user"
    arguments = ["/AllUsers"] if mode == "everyone" else []
    process = subprocess.Popen(["wine", installer, *arguments], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        walker.pages(SETUP, mode, install_pages(mode, offers_start))
        wait_for("the installer to end", lambda: process.poll() is not None, timeout=30)
        check(process.returncode == 0, f"the installer ended with status {process.returncode}")
        if offers_start:
            program = wait_for("the program started by the last page", lambda: window("Form1"),
                               timeout=30)
            print("last page: the installer runs with the user's own rights, and finishing "
                  "started hesap.exe")
            close_program(program)
            print("the program ended through Çıkış")
        else:
            time.sleep(5)
            check(window("Form1") is None, "finishing started the program from an elevated "
                  "installer, with its rights")
            print("last page: the installer runs elevated: no start offered, and finishing "
                  "started nothing")
        if mode == "user":
            uninstaller = os.path.join(walker.values["unix_folder"], "Uninstall.exe")
            subprocess.run(["wine", uninstaller], env=env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=60)
            walker.pages(UNINSTALL, mode, uninstall_pages())
            wait_for("the uninstaller to close", lambda: window(UNINSTALL + " ") is None
                     and window(UNINSTALL) is None, timeout=30)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait(10)
    check(not os.path.exists(log) or not open(log, encoding="utf-8", errors="replace").read(),
          "something started shutdown.exe")


def main(installer, script, version, texts_exe, pictures, captures, mode, folder):
    try:
        check(mode in ("user", "everyone"), f"no such install mode: {mode}")
        licence = read_script(script, version)
        os.makedirs(captures, exist_ok=True)
        unix_folder = subprocess.run(["winepath", "-u", folder], stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True,
                                     timeout=30).stdout.strip()
        walker = Walk(texts_exe, pictures, captures,
                      {"version": version, "folder": folder, "unix_folder": unix_folder,
                       "licence": normalised(licence)})
        with tempfile.TemporaryDirectory() as work:
            walk(installer, walker, mode, os.path.join(work, "shutdown.log"))
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 9:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
