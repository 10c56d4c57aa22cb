#!/usr/bin/env python3
"""The installer under Wine, run silently (/S) as a user: what it installs
and registers, an update over an older install, and what the uninstaller
removes and keeps.

    windows_installer.py SETUP BUILD_INSTALLER BIN_DIR WORK_DIR README

SETUP is the installer the build made; BUILD_INSTALLER
(packaging/build-installer.sh) makes an older one from BIN_DIR into
WORK_DIR. README is the Windows read-me that the installer ships as
Readme.txt. WINEPREFIX names the prefix, DOZEMARK_WINE the program.

Two rounds. One installs the older version into a folder of its own, in
English, and updates it with SETUP: the update goes into that folder and
the settings stay; a silent uninstall removes the program, its entries and
a login entry that starts it, and keeps the settings. The other installs
SETUP in German into the default folder; a silent uninstall with
/REMOVESETTINGS removes the settings too, and keeps a login entry that
starts another copy.
"""

import os
import shutil
import struct
import subprocess
import sys
import time

setup, build_installer, bin_dir, work, readme = sys.argv[1:]
wine = os.environ["DOZEMARK_WINE"]
prefix = os.environ["WINEPREFIX"]
with_locale = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "translations", "with-locale.sh")
version = os.path.basename(setup).removeprefix("dozemark-").removesuffix("-setup.exe")

UNINSTALL = r"HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Uninstall\Dozemark"
RUN = r"HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run"
CLASSES = r"HKEY_CURRENT_USER\Software\Classes"
PROGID = "Dozemark.Schedule"
DZM = CLASSES + r"\.dzm"
FILE_TYPE = CLASSES + "\\" + PROGID


def run(*command, locale="C.UTF-8"):
    """A Windows program's standard output, run under Wine in a locale. Its
    output goes through a file: a pipe would stay open while a Wine service
    that it started runs on."""
    with open(os.path.join(work, "out.txt"), "w+b") as out:
        code = subprocess.run([with_locale, locale, wine, *command], stdout=out, stderr=subprocess.STDOUT,
                              timeout=120).returncode
        out.seek(0)
        text = out.read().decode(errors="replace")
    if code != 0:
        sys.exit(f"{command} ended with {code}: {text}")
    return text


def unix(path):
    """The Unix path of a path on Wine's drive C:."""
    assert path[:3].upper() == "C:\\", path
    return os.path.join(prefix, "drive_c", *path[3:].split("\\"))


def registry():
    """HKCU\\Software as {key: {value name ("" for the default): value}}."""
    exported = os.path.join(work, "hkcu.reg")
    run("regedit", "/E", "Z:" + exported.replace("/", "\\"), r"HKEY_CURRENT_USER\Software")
    with open(exported, encoding="utf-16") as f:
        text = f.read()
    keys, key = {}, None
    lines = iter(text.splitlines())
    for line in lines:
        # A long value goes on over lines ending in a backslash.
        while line.endswith("\\"):
            line = line[:-1] + next(lines).lstrip()
        if line.startswith("[") and line.endswith("]"):
            key = keys.setdefault(line[1:-1], {})
        elif key is not None and (line.startswith('"') or line.startswith("@=")):
            name, _, value = line.partition("=") if line.startswith("@=") else _split_named(line)
            key["" if name == "@" else name] = _value(value)
    return keys


def _split_named(line):
    """A line "name"=value: ("name" unquoted, "=", value)."""
    end = 1
    while line[end] != '"':
        end += 2 if line[end] == "\\" else 1
    return _unquote(line[1:end]), "=", line[end + 2:]


def _unquote(text):
    return text.replace('\\"', '"').replace("\\\\", "\\")


def _value(value):
    if value.startswith('"'):
        return _unquote(value[1:-1])
    if value.startswith("dword:"):
        return int(value[6:], 16)
    return value


def import_registry(entries):
    """Sets (value: str) or deletes (value None) values, or deletes keys (name None)."""
    lines = ["Windows Registry Editor Version 5.00", ""]
    for key, name, value in entries:
        if name is None:
            lines += [f"[-{key}]", ""]
            continue
        quoted = "=-" if value is None else "=" + '"' + value.replace("\\", "\\\\").replace('"', '\\"') + '"'
        lines += [f"[{key}]", ('@' if name == "" else f'"{name}"') + quoted, ""]
    path = os.path.join(work, "set.reg")
    with open(path, "w", encoding="utf-16") as f:
        f.write("\r\n".join(lines))
    run("regedit", "/S", "Z:" + path.replace("/", "\\"))


def link_target(path):
    """The local path a shell link (.lnk) points to."""
    with open(path, "rb") as f:
        data = f.read()
    assert struct.unpack_from("<I", data)[0] == 0x4C, f"{path} is not a shell link"
    flags = struct.unpack_from("<I", data, 20)[0]
    at = 0x4C
    if flags & 0x1:  # HasLinkTargetIDList
        at += 2 + struct.unpack_from("<H", data, at)[0]
    assert flags & 0x2, f"{path} has no link information"  # HasLinkInfo
    header_size = struct.unpack_from("<I", data, at + 4)[0]
    if header_size >= 0x24:
        start = at + struct.unpack_from("<I", data, at + 28)[0]
        end = start
        while data[end:end + 2] != b"\0\0":
            end += 2
        return data[start:end].decode("utf-16-le")
    start = at + struct.unpack_from("<I", data, at + 16)[0]
    return data[start:data.index(b"\0", start)].decode("latin-1")


failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAILED:", message, file=sys.stderr)


def wait_until_gone(path, seconds=60):
    """The uninstaller runs from a copy of itself and returns at once: waits
    until it has removed the folder it uninstalls."""
    deadline = time.monotonic() + seconds
    while os.path.exists(path) and time.monotonic() < deadline:
        time.sleep(0.2)
    check(not os.path.exists(path), f"{path} still there {seconds} s after the uninstaller started")
    # Its last steps follow the folder's removal.
    time.sleep(0.5)


def same_file(path, expected_bytes, what, signed=False):
    """Checks the file's bytes; a program (signed) may carry a signature that the
    build added to the one it packed, in its header's checksum and security entry
    and after its end."""
    check(os.path.isfile(path), f"no {path}")
    if not os.path.isfile(path):
        return
    with open(path, "rb") as f:
        data = f.read()
    if signed and data != expected_bytes and len(data) > len(expected_bytes):
        pe = struct.unpack_from("<I", expected_bytes, 0x3C)[0]
        data, expected_bytes = bytearray(data[:len(expected_bytes)]), bytearray(expected_bytes)
        for at, size in ((pe + 24 + 64, 4), (pe + 24 + 112 + 4 * 8, 8)):
            data[at:at + size] = expected_bytes[at:at + size] = bytes(size)
    check(data == expected_bytes, f"{path} is not {what}")


def check_installed(folder, shown_version, file_type, keys):
    exe = folder + "\\dozemark.exe"
    with open(os.path.join(bin_dir, "dozemark.exe"), "rb") as f:
        same_file(unix(exe), f.read(), "the program built", signed=True)
    with open(readme, "rb") as f:
        same_file(unix(folder + "\\Readme.txt"), f.read().replace(b"\n", b"\r\n"), "the Windows read-me")
    check(os.path.isfile(unix(folder + "\\License.txt")), "no License.txt")

    shortcut = unix(appdata + r"\Microsoft\Windows\Start Menu\Programs\Dozemark.lnk")
    check(os.path.isfile(shortcut), f"no Start-menu shortcut {shortcut}")
    if os.path.isfile(shortcut):
        target = link_target(shortcut)
        check(target.lower() == exe.lower(), f"the shortcut points to {target}, not {exe}")

    entry = keys.get(UNINSTALL, {})
    expected = {
        "DisplayName": "Dozemark",
        "DisplayVersion": shown_version,
        "Publisher": "The Dozemark developers",
        "DisplayIcon": exe + ",0",
        "InstallLocation": folder,
        "UninstallString": f'"{folder}\\uninstall.exe"',
        "QuietUninstallString": f'"{folder}\\uninstall.exe" /S',
    }
    for name, value in expected.items():
        check(entry.get(name) == value, f"uninstall entry {name} is {entry.get(name)!r}, not {value!r}")
    check(os.path.isfile(unix(folder + "\\uninstall.exe")), "no uninstall.exe")
    names = os.listdir(unix(folder)) if os.path.isdir(unix(folder)) else []
    kilobytes = sum(os.path.getsize(os.path.join(unix(folder), name)) for name in names) / 1024
    check(abs(entry.get("EstimatedSize", 0) - kilobytes) <= 8,
          f"uninstall entry EstimatedSize {entry.get('EstimatedSize')} KB, the folder holds {kilobytes:.0f} KB")

    check(keys.get(DZM, {}).get("") == PROGID, f".dzm is {keys.get(DZM)}")
    check(PROGID in keys.get(DZM + r"\OpenWithProgids", {}), ".dzm does not list Dozemark to open with")
    name = keys.get(FILE_TYPE, {}).get("")
    check(name == file_type, f"the file type is named {name!r}, not {file_type!r}")
    command = keys.get(FILE_TYPE + r"\shell\open\command", {}).get("")
    check(command == f'"{exe}" "%1"', f"a .dzm opens with {command!r}")
    icon = keys.get(FILE_TYPE + r"\DefaultIcon", {}).get("")
    check(icon == exe + ",0", f"a .dzm shows the icon {icon!r}")


def check_removed(folder, keys):
    check(not os.path.exists(unix(folder)), f"{folder} is still there")
    check(not os.path.exists(unix(appdata + r"\Microsoft\Windows\Start Menu\Programs\Dozemark.lnk")),
          "the Start-menu shortcut is still there")
    for key in (UNINSTALL, DZM, FILE_TYPE):
        check(key not in keys, f"{key} is still there")


def uninstall(folder, *options):
    run(folder + "\\uninstall.exe", "/S", *options)
    wait_until_gone(unix(folder))


def settings(write=False):
    path = unix(appdata + r"\Dozemark\Dozemark.ini")
    if write:
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write("[General]\nkeepArmed=true\n")
    return os.path.isfile(path)


shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)
local_appdata, appdata = run("cmd", "/c", "echo %LOCALAPPDATA%& echo %APPDATA%").split()[:2]
default_folder = local_appdata + r"\Programs\Dozemark"
# No space: /D= takes the rest of the command line unquoted, which Wine
# quotes when it has one.
own_folder = r"C:\DozemarkTest\Programs\Dozemark"
# What an earlier run cut short may have left.
for folder in (default_folder, own_folder, appdata + r"\Dozemark"):
    shutil.rmtree(unix(folder), ignore_errors=True)
import_registry([(UNINSTALL, None, None), (DZM, None, None), (FILE_TYPE, None, None), (RUN, "Dozemark", None)])

# Round one: an older install in a folder of its own, updated in place.
older = subprocess.run([build_installer, bin_dir, os.path.join(work, "older"), "0.99"], capture_output=True,
                       text=True, check=True).stdout.strip()
run(older, "/S", "/D=" + own_folder)
check(registry().get(UNINSTALL, {}).get("DisplayVersion") == "0.99", "the older version did not install")
settings(write=True)
run(setup, "/S")
check(not os.path.exists(unix(default_folder)), "the update went into the default folder, not where it was")
check_installed(own_folder, version, "Dozemark schedule", registry())
check(settings(), "the update removed the settings")

exe = own_folder + "\\dozemark.exe"
import_registry([(RUN, "Dozemark", f'"{exe}" --run --minimized "C:\\week.dzm"')])
uninstall(own_folder)
keys = registry()
check_removed(own_folder, keys)
check("Dozemark" not in keys.get(RUN, {}), "the login entry that starts the program is still there")
check(settings(), "a silent uninstall removed the settings")

# Round two: in German, into the default folder, removed with the settings.
run(setup, "/S", locale="de_DE.UTF-8")
check_installed(default_folder, version, "Dozemark-Weckplan", registry())
elsewhere = '"C:\\Unzipped\\dozemark.exe" --run --minimized "C:\\week.dzm"'
import_registry([(RUN, "Dozemark", elsewhere)])
uninstall(default_folder, "/REMOVESETTINGS")
keys = registry()
check_removed(default_folder, keys)
check(keys.get(RUN, {}).get("Dozemark") == elsewhere, "the login entry of another copy was removed")
check(not os.path.exists(unix(appdata + r"\Dozemark")), "/REMOVESETTINGS left the settings")
import_registry([(RUN, "Dozemark", None)])
shutil.rmtree(unix(r"C:\DozemarkTest"), ignore_errors=True)

print(f"{len(failures)} failed" if failures else f"installed, updated and removed {version}")
sys.exit(1 if failures else 0)
