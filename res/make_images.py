#!/usr/bin/env python3
"""Builds Morvane's toolbar bitmap and application icon from the text pixel art
in res/art/.

    make_images.py OUTPUT_DIR [ART_DIR]

writes OUTPUT_DIR/toolbar.bmp (the five 16x15 button images side by side,
80x15, 4 bits per pixel) and OUTPUT_DIR/Morvane.ico (a 32x32 and a 16x16
image, both 4 bits per pixel with an AND mask). Both use the 16-colour palette
of art/legend.txt, in the legend's order. Standard library only.
"""

import os
import struct
import sys

TOOLBAR_IMAGES = ("cut", "copy", "paste", "print", "about")
BUTTON_WIDTH, BUTTON_HEIGHT = 16, 15
ICON_SIZES = (32, 16)          # directory order: image 1 is 32x32, image 2 is 16x16
TRANSPARENT = None             # legend value of the icon-only transparent character


class ArtError(Exception):
    pass


def read_legend(path):
    """Returns (palette, chars): palette is a list of 16 (r, g, b) tuples in
    palette order, chars maps each art character to a palette index or to
    TRANSPARENT."""
    palette, chars = [], {}
    with open(path, encoding="ascii") as f:
        for lineno, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split()
            ch = line[0]
            if ch in chars:
                raise ArtError("%s:%d: character %r defined twice" % (path, lineno, ch))
            if len(fields) == 2 and fields[1] == "transparent":
                chars[ch] = TRANSPARENT
            elif len(fields) == 5:
                rgb = tuple(int(v) for v in fields[2:])
                if any(not 0 <= v <= 255 for v in rgb):
                    raise ArtError("%s:%d: colour out of range" % (path, lineno))
                chars[ch] = len(palette)
                palette.append(rgb)
            else:
                raise ArtError("%s:%d: expected 'char name r g b' or 'char transparent'"
                               % (path, lineno))
    if len(palette) != 16:
        raise ArtError("%s: the legend must give 16 palette colours, it gives %d"
                       % (path, len(palette)))
    return palette, chars


def read_sections(path):
    """Reads an art file made of '[name]' headers each followed by pixel rows.
    Returns a dict name -> list of row strings, in file order."""
    sections, current = {}, None
    with open(path, encoding="ascii") as f:
        for lineno, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if line.startswith("#"):
                continue
            if line.startswith("[") and line.endswith("]"):
                current = line[1:-1]
                if current in sections:
                    raise ArtError("%s:%d: section [%s] given twice" % (path, lineno, current))
                sections[current] = []
            elif not line.strip():
                current = None if current is None or sections[current] else current
            elif current is None:
                raise ArtError("%s:%d: pixel row outside a [section]" % (path, lineno))
            else:
                sections[current].append((lineno, line))
    return sections


def to_indices(path, name, rows, width, height, chars, allow_transparent):
    """Turns rows of characters into rows of palette indices (TRANSPARENT kept)."""
    if len(rows) != height:
        raise ArtError("%s: [%s] has %d rows, expected %d" % (path, name, len(rows), height))
    pixels = []
    for lineno, row in rows:
        if len(row) != width:
            raise ArtError("%s:%d: [%s] row is %d pixels wide, expected %d"
                           % (path, lineno, name, len(row), width))
        out = []
        for ch in row:
            if ch not in chars:
                raise ArtError("%s:%d: character %r is not in the legend" % (path, lineno, ch))
            if chars[ch] is TRANSPARENT and not allow_transparent:
                raise ArtError("%s:%d: [%s] may not use the transparent character"
                               % (path, lineno, name))
            out.append(chars[ch])
        pixels.append(out)
    return pixels


def pack_4bpp(pixels):
    """Bottom-up 4-bit rows, each padded to a multiple of 4 bytes."""
    data = bytearray()
    for row in reversed(pixels):
        row = [0 if p is TRANSPARENT else p for p in row]
        if len(row) % 2:
            row.append(0)
        line = bytes((row[i] << 4) | row[i + 1] for i in range(0, len(row), 2))
        data += line + b"\0" * (-len(line) % 4)
    return bytes(data)


def pack_mask(pixels):
    """Bottom-up 1-bit AND mask rows (1 = transparent), padded to 4 bytes."""
    data = bytearray()
    for row in reversed(pixels):
        line = bytearray((len(row) + 7) // 8)
        for x, p in enumerate(row):
            if p is TRANSPARENT:
                line[x // 8] |= 0x80 >> (x % 8)
        data += line + b"\0" * (-len(line) % 4)
    return bytes(data)


def palette_bytes(palette):
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)


def info_header(width, height, image_size):
    # BITMAPINFOHEADER: 4 bpp, one plane, uncompressed, all 16 colours used.
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, image_size,
                       0, 0, 16, 0)


def make_bitmap(pixels, palette):
    width, height = len(pixels[0]), len(pixels)
    bits = pack_4bpp(pixels)
    body = info_header(width, height, len(bits)) + palette_bytes(palette)
    offset = 14 + len(body)
    return struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset) + body + bits


def make_icon(images, palette):
    """images: list of square pixel grids, written in the given order."""
    blobs = []
    for pixels in images:
        size = len(pixels)
        xor, mask = pack_4bpp(pixels), pack_mask(pixels)
        # An icon image's header gives twice the height: colour rows, then mask rows.
        blobs.append(info_header(size, 2 * size, len(xor) + len(mask))
                     + palette_bytes(palette) + xor + mask)
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for pixels, blob in zip(images, blobs):
        size = len(pixels)
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 16, 0, 1, 4,
                           len(blob), offset)
        offset += len(blob)
    for blob in blobs:
        out += blob
    return bytes(out)


def write_file(path, data):
    # Always rewritten, so the build sees the output newer than the art it came from.
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def main(argv):
    if len(argv) not in (2, 3):
        sys.stderr.write(__doc__)
        return 2
    out_dir = argv[1]
    art_dir = argv[2] if len(argv) == 3 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "art")
    palette, chars = read_legend(os.path.join(art_dir, "legend.txt"))

    path = os.path.join(art_dir, "toolbar.txt")
    sections = read_sections(path)
    if tuple(sections) != TOOLBAR_IMAGES:
        raise ArtError("%s: expected sections %s in that order, found %s"
                       % (path, ", ".join(TOOLBAR_IMAGES), ", ".join(sections)))
    strip = [[] for _ in range(BUTTON_HEIGHT)]
    for name in TOOLBAR_IMAGES:
        image = to_indices(path, name, sections[name], BUTTON_WIDTH, BUTTON_HEIGHT,
                           chars, allow_transparent=False)
        for y in range(BUTTON_HEIGHT):
            strip[y] += image[y]

    path = os.path.join(art_dir, "icon.txt")
    sections = read_sections(path)
    names = tuple(str(s) for s in ICON_SIZES)
    if tuple(sections) != names:
        raise ArtError("%s: expected sections %s in that order, found %s"
                       % (path, ", ".join(names), ", ".join(sections)))
    icons = [to_indices(path, str(s), sections[str(s)], s, s, chars, allow_transparent=True)
             for s in ICON_SIZES]

    os.makedirs(out_dir, exist_ok=True)
    write_file(os.path.join(out_dir, "toolbar.bmp"), make_bitmap(strip, palette))
    write_file(os.path.join(out_dir, "Morvane.ico"), make_icon(icons, palette))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except ArtError as e:
        sys.stderr.write("make_images.py: %s\n" % e)
        sys.exit(1)
