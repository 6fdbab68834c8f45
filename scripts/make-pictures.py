#!/usr/bin/env python3
"""Makes the setup program's pictures and icon under resources/.

ImageMagick's convert draws shapes and text (Liberation fonts); this script then maps the pixels to
the palettes and writes the exact files: uncompressed bottom-up device-independent bitmaps at 4 bits
per pixel (16-colour table) or 8 bits per pixel (256-colour table), and a one-image 32 x 32 icon at 4
bits per pixel. Run it again after changing a picture and commit the files; the build only reads them.
"""

import math
import os
import struct
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PICTURES = os.path.join(ROOT, "resources", "pictures")
ICON = os.path.join(ROOT, "resources", "setup.ico")

FONT_DIR = "/usr/share/fonts/truetype/liberation"
SANS = os.path.join(FONT_DIR, "LiberationSans-Regular.ttf")
SANS_BOLD = os.path.join(FONT_DIR, "LiberationSans-Bold.ttf")
SANS_ITALIC = os.path.join(FONT_DIR, "LiberationSans-Italic.ttf")

# The 16 colours every display can show, in the order of the system palette.
VGA = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
NAVY, TEAL, SILVER, GREY, BLUE, WHITE, FUCHSIA = "#000080", "#008080", "#C0C0C0", "#808080", "#0000FF", "#FFFFFF", "#FF00FF"

# The 256-colour pictures' own scheme.
INK = "#1E3560"       # deep blue text
ACCENT = "#2A8A97"    # teal
PALE = (236, 242, 248)  # the backdrop's base colour
TITLE_KEY = (237, 243, 249)  # uniform background of the transparent title pictures


def hexcolour(rgb):
    return "#%02X%02X%02X" % rgb


class Image:
    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels  # rows top-down, (r, g, b)

    def pixel(self, x, y):
        return self.pixels[y * self.width + x]


def render(width, height, background, steps, antialias=True):
    """Draws with convert on a plain background and returns the RGB pixels."""
    command = ["convert", "-size", "%dx%d" % (width, height), "xc:" + background]
    if not antialias:
        command.append("+antialias")
    command += steps + ["-depth", "8", "ppm:-"]
    data = subprocess.run(command, check=True, stdout=subprocess.PIPE).stdout
    return read_ppm(data)


def quantise(image, colours):
    """Lets convert pick a palette when a picture has more colours than fit."""
    if len(set(image.pixels)) <= colours:
        return image
    header = b"P6\n%d %d\n255\n" % (image.width, image.height)
    body = bytes(c for p in image.pixels for c in p)
    data = subprocess.run(["convert", "ppm:-", "-dither", "None", "-colors", str(colours), "-depth", "8", "ppm:-"],
                          input=header + body, check=True, stdout=subprocess.PIPE).stdout
    return read_ppm(data)


def read_ppm(data):
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    pos += 1
    width, height = int(fields[1]), int(fields[2])
    raw = data[pos:pos + width * height * 3]
    pixels = [tuple(raw[i:i + 3]) for i in range(0, len(raw), 3)]
    return Image(width, height, pixels)


def nearest(rgb, palette):
    return min(range(len(palette)),
               key=lambda i: sum((a - b) ** 2 for a, b in zip(rgb, palette[i])))


def indices_for(image, palette):
    cache = {}
    out = []
    for p in image.pixels:
        if p not in cache:
            cache[p] = nearest(p, palette)
        out.append(cache[p])
    return out


def pack_rows(indices, width, height, bits):
    """Bottom-up rows, each padded to a multiple of 4 bytes."""
    stride = ((width * bits + 31) // 32) * 4
    rows = []
    for y in range(height - 1, -1, -1):
        row = indices[y * width:(y + 1) * width]
        if bits == 8:
            packed = bytes(row)
        elif bits == 4:
            packed = bytes((row[i] << 4) | (row[i + 1] if i + 1 < width else 0) for i in range(0, width, 2))
        else:  # 1 bit
            packed = bytearray((width + 7) // 8)
            for x, v in enumerate(row):
                if v:
                    packed[x // 8] |= 0x80 >> (x % 8)
            packed = bytes(packed)
        rows.append(packed + b"\0" * (stride - len(packed)))
    return b"".join(rows)


def info_header(width, height, bits, colours, image_size):
    # BITMAPINFOHEADER: 40 bytes, one plane, BI_RGB, 72 dpi.
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, image_size, 2835, 2835, colours, 0)


def colour_table(palette):
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)


def write_bmp(name, image, bits):
    if bits == 4:
        palette = VGA
        indices = indices_for(image, palette)
    else:
        image = quantise(image, 256)
        palette = sorted(set(image.pixels))
        lookup = {c: i for i, c in enumerate(palette)}
        indices = [lookup[p] for p in image.pixels]
        palette = palette + [(0, 0, 0)] * (256 - len(palette))
    pixels = pack_rows(indices, image.width, image.height, bits)
    table = colour_table(palette)
    offset = 14 + 40 + len(table)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    with open(os.path.join(PICTURES, name + ".bmp"), "wb") as f:
        f.write(file_header + info_header(image.width, image.height, bits, len(palette), len(pixels)) + table + pixels)


def both(name, draw):
    """Writes name_4 (16 colours) and name_256 (256 colours); draw(depth) returns the picture."""
    write_bmp(name + "_4", draw(4), 4)
    write_bmp(name + "_256", draw(256), 8)


# --- the backdrop tile: it repeats over the whole screen, so every pattern has a period of 200 ----

def backdrop(depth):
    size = 200
    pixels = []
    for y in range(size):
        for x in range(size):
            if depth == 4:
                # Sparse silver dots on white, a diamond lattice of 25 pixels.
                on = (x % 25 == 0 and y % 25 == 0) or (x % 25 == 12 and y % 25 == 12)
                pixels.append((192, 192, 192) if on else (255, 255, 255))
            else:
                # Soft diagonal swells in pale blue; both waves fit the tile a whole number of times.
                wave = 0.5 + 0.3 * math.sin(2 * math.pi * (x + y) / size) + 0.2 * math.sin(2 * math.pi * (x - y) / size)
                level = round(wave * 15) / 15
                dark = (222, 231, 243)
                pixels.append(tuple(round(p + (d - p) * level) for p, d in zip(PALE, dark)))
    return Image(size, size, pixels)


# --- title, subtitle and notice line --------------------------------------------------------------

def logo_steps(x, y, r, body, edge, stroke=3):
    """A database cylinder of radius r at (x, y) (top centre)."""
    h = int(r * 1.7)
    return [
        "-fill", body, "-stroke", edge, "-strokewidth", str(stroke),
        "-draw", "rectangle %d,%d %d,%d" % (x - r, y, x + r, y + h),
        "-draw", "ellipse %d,%d %d,%d 0,180" % (x, y + h, r, r // 3),
        "-stroke", "none", "-draw", "rectangle %d,%d %d,%d" % (x - r + 2, y, x + r - 2, y + h),
        "-stroke", edge, "-fill", body, "-draw", "ellipse %d,%d %d,%d 0,360" % (x, y, r, r // 3),
        "-fill", "none", "-draw", "ellipse %d,%d %d,%d 0,180" % (x, y + h // 2, r, r // 3),
        "-stroke", "none",
    ]


def title(depth):
    if depth == 4:
        bg, ink, body, edge = WHITE, NAVY, TEAL, NAVY
    else:
        bg, ink, body, edge = hexcolour(TITLE_KEY), INK, ACCENT, INK
    steps = logo_steps(62, 26, 34, body, edge)
    steps += ["-fill", ink, "-font", SANS_BOLD, "-pointsize", "84", "-annotate", "+122+96", "Quorvanta"]
    return render(640, 127, bg, steps)


def subtitle(depth):
    if depth == 4:
        bg, ink, rule = WHITE, TEAL, NAVY
    else:
        bg, ink, rule = hexcolour(TITLE_KEY), ACCENT, INK
    steps = ["-fill", rule, "-draw", "rectangle 124,6 560,8",
             "-fill", ink, "-font", SANS_ITALIC, "-pointsize", "34", "-annotate", "+124+46",
             "Server and Client Setup"]
    return render(640, 63, bg, steps)


def notice(depth):
    bg, ink = (WHITE, GREY) if depth == 4 else (hexcolour(PALE), "#5A6A80")
    steps = ["-fill", ink, "-font", SANS, "-pointsize", "12", "-annotate", "+2+14",
             "Copyright (c) Quorvanta Software. All rights reserved."]
    return render(640, 20, bg, steps)


# --- the three slides of the progress animation ---------------------------------------------------

SLIDES = [
    ("Fast", ["Quorvanta Server answers queries in", "milliseconds, with an optimiser that",
              "learns the shape of your data."]),
    ("Reliable", ["Every change is logged and recovered", "after a power cut, so your data stays",
                  "safe and consistent."]),
    ("Connected", ["Quorvanta Client links every desktop", "on your network to the server, with",
                   "the tools to manage it."]),
]


def arc(cx, cy, r, start, end):
    """Short lines along a circle from angle start to angle end (degrees, counter-clockwise from
    east); convert closes a stroked polyline, so the arc is drawn piece by piece."""
    points = []
    for k in range(25):
        a = math.radians(start + (end - start) * k / 24)
        points.append("%.1f,%.1f" % (cx + r * math.cos(a), cy - r * math.sin(a)))
    return "stroke-linecap round " + " ".join("line %s %s" % pair for pair in zip(points, points[1:]))


def slide_shape(number, c):
    """The slide's emblem in the box 24..164 x 64..244; c holds the picture's colours."""
    if number == 0:  # a speed gauge with its needle far to the right, and tick marks
        steps = ["-fill", "none", "-stroke", c["main"], "-strokewidth", "12",
                 "-draw", arc(94, 170, 60, 180, 45),
                 "-stroke", c["accent"], "-draw", arc(94, 170, 60, 45, 0),
                 "-stroke", c["ink"], "-strokewidth", "2"]
        for k in range(1, 6):
            a = math.pi * (1 - k / 6)
            steps += ["-draw", "line %d,%d %d,%d" % (94 + 42 * math.cos(a), 170 - 42 * math.sin(a),
                                                    94 + 34 * math.cos(a), 170 - 34 * math.sin(a))]
        return steps + ["-strokewidth", "6", "-draw", "stroke-linecap round line 94,170 136,134",
                        "-stroke", "none", "-fill", c["ink"], "-draw", "circle 94,170 103,170",
                        "-fill", c["main"], "-draw", "rectangle 34,196 154,202",
                        "-fill", c["accent"], "-draw", "rectangle 34,196 120,202"]
    if number == 1:  # a shield with a tick
        return ["-fill", c["main"], "-stroke", c["ink"], "-strokewidth", "4",
                "-draw", "path 'M 94,70 L 150,92 L 150,150 Q 150,206 94,236 Q 38,206 38,150 L 38,92 Z'",
                "-fill", "none", "-stroke", c["light"], "-strokewidth", "12",
                "-draw", "stroke-linecap round line 68,152 88,174 line 88,174 124,124",
                "-stroke", "none"]
    # three linked computers around a server
    steps = ["-stroke", c["ink"], "-strokewidth", "4",
             "-draw", "line 94,150 44,92", "-draw", "line 94,150 144,92", "-draw", "line 94,150 94,222",
             "-stroke", c["ink"], "-strokewidth", "3"]
    for x, y in ((44, 92), (144, 92), (94, 222)):
        steps += ["-fill", c["light"], "-draw", "rectangle %d,%d %d,%d" % (x - 22, y - 16, x + 22, y + 14),
                  "-fill", c["accent"], "-draw", "rectangle %d,%d %d,%d" % (x - 16, y - 10, x + 16, y + 8)]
    steps += ["-fill", c["main"], "-draw", "circle 94,150 122,150", "-stroke", "none"]
    return steps


def slide(number, depth):
    if depth == 4:
        c = {"bg": WHITE, "main": TEAL, "accent": BLUE, "ink": NAVY, "light": WHITE,
             "band": NAVY, "band_text": WHITE, "text": "#000000"}
    else:
        c = {"bg": "#F7FAFD", "main": ACCENT, "accent": "#4FB3C0", "ink": INK, "light": "#FFFFFF",
             "band": INK, "band_text": "#FFFFFF", "text": "#2B3440"}
    heading, lines = SLIDES[number]
    steps = ["-fill", c["band"], "-draw", "rectangle 0,0 499,39",
             "-fill", c["band_text"], "-font", SANS_BOLD, "-pointsize", "18", "-annotate", "+20+27",
             "Quorvanta Server",
             "-fill", c["main"], "-draw", "rectangle 0,296 499,299",
             "-stroke", c["ink"], "-strokewidth", "1", "-fill", "none", "-draw", "rectangle 0,0 499,299",
             "-stroke", "none"]
    steps += slide_shape(number, c)
    steps += ["-fill", c["ink"], "-font", SANS_BOLD, "-pointsize", "40", "-annotate", "+190+130", heading]
    for i, line in enumerate(lines):
        steps += ["-fill", c["text"], "-font", SANS, "-pointsize", "16", "-annotate", "+192+%d" % (174 + 26 * i), line]
    return render(500, 300, c["bg"], steps)


# --- the wizard's side picture --------------------------------------------------------------------

def wizard(depth):
    if depth == 4:
        bg, body, edge, text = NAVY, TEAL, WHITE, WHITE
        steps = ["-fill", TEAL, "-draw", "rectangle 0,212 120,251", "-fill", WHITE, "-draw", "rectangle 0,208 120,209"]
    else:
        bg, body, edge, text = "#1E3560", "#4FB3C0", "#FFFFFF", "#FFFFFF"
        steps = ["(", "-size", "121x252", "gradient:#1E3560-#2A8A97", ")", "-composite"]
    steps += logo_steps(60, 60, 30, body, edge)
    steps += ["-fill", text, "-font", SANS_BOLD, "-pointsize", "20", "-gravity", "north",
              "-annotate", "+0+150", "Quorvanta", "-font", SANS, "-pointsize", "13",
              "-annotate", "+0+176", "Server Setup", "-gravity", "northwest"]
    return render(121, 252, bg, steps)


# --- the icon: one 32 x 32 image at 4 bits per pixel with its transparency mask -------------------

def icon():
    steps = logo_steps(16, 6, 12, TEAL, NAVY, stroke=2)
    image = render(32, 32, FUCHSIA, steps, antialias=False)
    indices = indices_for(image, VGA)
    transparent = VGA.index((255, 0, 255))
    mask = [1 if i == transparent else 0 for i in indices]
    xor = [0 if i == transparent else i for i in indices]
    pixels = pack_rows(xor, 32, 32, 4) + pack_rows(mask, 32, 32, 1)
    image_data = info_header(32, 64, 4, 16, len(pixels)) + colour_table(VGA) + pixels
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", 32, 32, 16, 0, 1, 4, len(image_data), 6 + 16)
    with open(ICON, "wb") as f:
        f.write(directory + image_data)


def main():
    os.makedirs(PICTURES, exist_ok=True)
    both("backgrnd", backdrop)
    both("main_title", title)
    both("server_subtitle", subtitle)
    both("copyright", notice)
    both("wizard", wizard)
    for number in range(3):
        write_bmp("slide%d_4" % (number + 1), slide(number, 4), 4)
        write_bmp("slide%d_256" % (number + 1), slide(number, 256), 8)
    icon()
    return 0


if __name__ == "__main__":
    sys.exit(main())
