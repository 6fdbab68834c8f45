#!/usr/bin/env python3
"""Writes the demo kit's texts and the component payloads: payload/<option code>/ holds each
component's files as they are installed below the destination. The content is the same on every run.
--bulk-files and --bulk-megabytes add that many filler files of that total size, spread over the
components, for benchmarks."""

import argparse
import os
import random

TEXT_FILES = ("install.txt", "license.txt")

# (option code, path below the destination, size in bytes; a text for a named text file)
BINARY_FILES = [
    (1011, "bin/qvcore.dll", 412_000),
    (1011, "bin/qvintl.dll", 118_000),
    (1011, "bin/qvmsg.dat", 61_000),
    (1001, "bin/qvserver.exe", 702_000),
    (1001, "bin/qvguard.dll", 83_000),
    (1001, "data/qvsystem.qdb", 262_144),
    (1002, "bin/qvclient.dll", 305_000),
    (1002, "bin/qvgloss.hlp", 92_000),
    (1002, "bin/qv32.hlp", 356_000),
    (1002, "bin/SqlRef.hlp", 281_000),
    (1002, "bin/perform.hlp", 124_000),
    (1003, "bin/qvsql.exe", 183_000),
    (1003, "bin/qvbackup.exe", 121_000),
    (1003, "bin/qvload.exe", 98_000),
    (1007, "Bin/QVConsole.exe", 512_000),
    (1007, "Bin/QVConsole.hlp", 151_000),
    (1015, "lib/qvclient.lib", 41_000),
    (1015, "lib/qvclient.def", 6_000),
    (1014, "examples/databases/employee.qdb", 204_800),
    (1014, "examples/databases/orders.qdb", 153_600),
]

TEXT_PAYLOAD = [
    (1001, "conf/qvserver.conf",
     "# Quorvanta server settings\nport = 4712\ndata = ..\\data\nlog = ..\\log\\qvserver.log\n"),
    (1002, "doc/readme.txt", "Quorvanta Client\n\nThe online help is in the bin folder.\n"),
    (1015, "include/qvapi.h",
     "/* Quorvanta client interface */\n#ifndef QVAPI_H\n#define QVAPI_H\n\n"
     "typedef struct qv_connection qv_connection;\n\n"
     "qv_connection* qv_connect(const char* server, const char* user, const char* password);\n"
     "int qv_execute(qv_connection* connection, const char* statement);\n"
     "void qv_disconnect(qv_connection* connection);\n\n#endif\n"),
    (1013, "examples/programs/connect.c",
     "#include <stdio.h>\n#include \"qvapi.h\"\n\nint main(void)\n{\n"
     "    qv_connection* c = qv_connect(\"localhost\", \"guest\", \"\");\n"
     "    if (!c) { puts(\"cannot connect\"); return 1; }\n    qv_disconnect(c);\n    return 0;\n}\n"),
    (1013, "examples/programs/query.c",
     "#include \"qvapi.h\"\n\nint run_query(qv_connection* c)\n{\n"
     "    return qv_execute(c, \"SELECT name FROM employee ORDER BY name\");\n}\n"),
    (1013, "examples/programs/makefile", "all: connect.exe query.exe\n"),
]

PDF_TEXT = (
    "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
    "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
    "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R >> endobj\n"
    "4 0 obj << /Length 44 >> stream\nBT /F1 12 Tf 72 720 Td (Quorvanta Release Notes) Tj ET\n"
    "endstream endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n"
)

COMPONENTS = (1011, 1001, 1002, 1003, 1007, 1015, 1013, 1014)


def crlf(text):
    return text.replace("\r\n", "\n").replace("\n", "\r\n").encode("latin-1")


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    try:
        with open(path, "rb") as existing:
            if existing.read() == data:
                return
    except OSError:
        pass
    with open(path, "wb") as out:
        out.write(data)


def content(name, size):
    return random.Random(name).randbytes(size)


def payload_path(out, code, relative):
    return os.path.join(out, "payload", str(code), *relative.split("/"))


def bulk_files(count, megabytes):
    """(code, relative path, size): count files of megabytes in total, 100 to a folder."""
    if count <= 0:
        return []
    total = megabytes * 1024 * 1024
    files = []
    for index in range(count):
        code = COMPONENTS[index % len(COMPONENTS)]
        # Sizes vary from half to one and a half times the mean, in a fixed pattern.
        size = total * (50 + (index * 37) % 101) // (100 * count)
        folder = "Bin" if code == 1007 else "data"
        files.append((code, f"{folder}/bulk/d{index // 100:03d}/f{index:05d}.dat", size))
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--texts", required=True, help="folder of install.txt and license.txt")
    parser.add_argument("--out", required=True, help="the kit folder to fill")
    parser.add_argument("--bulk-files", type=int, default=0)
    parser.add_argument("--bulk-megabytes", type=int, default=0)
    parser.add_argument("--stamp", help="file to touch when done")
    args = parser.parse_args()

    texts = {}
    for name in TEXT_FILES:
        with open(os.path.join(args.texts, name), encoding="latin-1") as source:
            texts[name] = source.read()
        write(os.path.join(args.out, name), crlf(texts[name]))

    write(payload_path(args.out, 1011, "ReleaseNotes.pdf"), crlf(PDF_TEXT))
    write(payload_path(args.out, 1011, "LICENSE.TXT"), crlf(texts["license.txt"]))
    for code, relative, text in TEXT_PAYLOAD:
        write(payload_path(args.out, code, relative), crlf(text))
    for code, relative, size in BINARY_FILES + bulk_files(args.bulk_files, args.bulk_megabytes):
        write(payload_path(args.out, code, relative), content(f"{code}/{relative}", size))

    if args.stamp:
        with open(args.stamp, "w") as stamp:
            stamp.write("kit\n")


if __name__ == "__main__":
    main()
