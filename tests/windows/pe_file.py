"""Reads what the Windows tests check in a Windows program (a PE file): its
header's image version, its sections and its version resource. 64-bit
programs only, as mingw-w64 builds them."""

import struct

RT_VERSION = 16


class PeFile:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        data = self.data
        assert data[:2] == b"MZ", f"{path} is not a Windows program"
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        assert data[pe:pe + 4] == b"PE\0\0", f"{path} has no PE header"
        (_, count, _, symbols_at, symbols, optional_size, _) = struct.unpack_from("<HHIIIHH", data, pe + 4)
        optional = pe + 24
        assert struct.unpack_from("<H", data, optional)[0] == 0x20B, f"{path} is not a 64-bit program"
        directories = optional + 112
        self.image_version = struct.unpack_from("<HH", data, optional + 44)
        self.directories = [struct.unpack_from("<II", data, directories + 8 * i) for i in range(16)]
        strings = symbols_at + 18 * symbols
        self.sections = []
        for i in range(count):
            header = optional + optional_size + 40 * i
            raw_name = data[header:header + 8].rstrip(b"\0").decode("ascii")
            # A name longer than eight letters stands in the string table: "/4".
            if raw_name.startswith("/"):
                start = strings + int(raw_name[1:])
                raw_name = data[start:data.index(b"\0", start)].decode("ascii")
            size, address, raw_size, raw_at = struct.unpack_from("<IIII", data, header + 8)
            self.sections.append((raw_name, address, max(size, raw_size), raw_at, raw_size))

    def section(self, name):
        """The bytes of the named section, or None."""
        for section_name, _, _, raw_at, raw_size in self.sections:
            if section_name == name:
                return self.data[raw_at:raw_at + raw_size]
        return None

    def offset(self, address):
        """The file offset of a relative virtual address."""
        for _, start, size, raw_at, _ in self.sections:
            if start <= address < start + size:
                return raw_at + address - start
        raise ValueError(f"address {address:#x} is in no section")

    def resource(self, kind):
        """The data of the first resource of a kind (its first name and language), or None."""
        address, size = self.directories[2]
        if not size:
            return None
        root = self.offset(address)

        def first_entry(directory, wanted=None):
            named, numbered = struct.unpack_from("<HH", self.data, directory + 12)
            for i in range(named + numbered):
                key, target = struct.unpack_from("<II", self.data, directory + 16 + 8 * i)
                if wanted is None or key == wanted:
                    return target
            return None

        level = first_entry(root, kind)
        for _ in range(2):
            if level is None:
                return None
            assert level & 0x80000000, "a resource leaf above the language level"
            level = first_entry(root + (level & 0x7FFFFFFF))
        data_address, data_size = struct.unpack_from("<II", self.data, root + level)
        start = self.offset(data_address)
        return self.data[start:start + data_size]

    def version_info(self):
        """The version resource: ((file version), (product version), {string: value}, [translations])."""
        block = self.resource(RT_VERSION)
        assert block is not None, "no version resource"
        key, value, children = _version_block(block, 0)[:3]
        assert key == "VS_VERSION_INFO", f"the version resource is named {key!r}"
        signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<IIIIII", value)
        assert signature == 0xFEEF04BD, "the fixed version information has no signature"

        def numbers(ms, ls):
            return (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)

        strings = {}
        translations = []
        for child_key, _, grandchildren in children:
            if child_key == "StringFileInfo":
                for table_key, _, entries in grandchildren:
                    for name, text, _ in entries:
                        strings[name] = text
                    strings["(table)"] = table_key
            elif child_key == "VarFileInfo":
                for _, raw, _ in grandchildren:
                    translations += [struct.unpack_from("<HH", raw, i) for i in range(0, len(raw), 4)]
        return numbers(file_ms, file_ls), numbers(product_ms, product_ls), strings, translations


def _align(offset):
    return (offset + 3) & ~3


def _version_block(data, start):
    """One block of a version resource: (key, value, children, end); a text value as str."""
    length, value_length, kind = struct.unpack_from("<HHH", data, start)
    end = start + length
    at = start + 6
    key_end = at
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[at:key_end].decode("utf-16-le")
    at = _align(key_end + 2)
    if kind == 1:
        # A text's length counts its UTF-16 units, its closing zero among them.
        raw = data[at:at + 2 * value_length]
        value = raw.decode("utf-16-le").rstrip("\0")
        at += 2 * value_length
    else:
        value = data[at:at + value_length]
        at += value_length
    children = []
    at = _align(at)
    while at < end:
        child_key, child_value, grandchildren, at = _version_block(data, at)
        children.append((child_key, child_value, grandchildren))
        at = _align(at)
    return key, value, children, end
