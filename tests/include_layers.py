#!/usr/bin/env python3
"""Fails when a folder of src/ includes a header of a folder above it (see src/README.md).

An include must name the folder it reaches into ("commands/store.h"); a bare name is only for
the including file's own folder, so that every tie between folders shows in the include line.
"""
import pathlib
import re
import sys

# Each folder and the folders it may include; the program's order, lowest first.
ALLOWED = {
    "bridge": set(),
    "platform": {"bridge"},
    "commands": {"bridge"},
    "portraits": {"bridge", "commands"},
    "app": {"bridge", "platform", "commands", "portraits"},
}
# Only the platform layer speaks to the toolkit.
TOOLKIT = re.compile(r'^\s*#\s*include\s*<(gtk|gdk|glib|gio|webkit|jsc|JavaScriptCore)[/.-]')
LOCAL = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def main(src: pathlib.Path) -> int:
    faults = []
    for folder in sorted(p for p in src.iterdir() if p.is_dir()):
        if folder.name not in ALLOWED:
            faults.append(f"{folder.name}/: a folder with no place in the layer order")
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp", ".inc") or not path.is_file():
            continue
        layer = path.relative_to(src).parts[0]
        if layer not in ALLOWED:
            continue
        where = path.relative_to(src)
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            if TOOLKIT.match(line) and layer != "platform":
                faults.append(f"{where}:{number}: toolkit header outside platform/: {line.strip()}")
            match = LOCAL.match(line)
            if not match:
                continue
            name = match.group(1)
            if (path.parent / name).is_file():
                target = (path.parent / name).resolve().relative_to(src.resolve()).parts[0]
            elif (src / name).is_file():
                target = pathlib.PurePosixPath(name).parts[0]
            else:
                faults.append(f"{where}:{number}: \"{name}\" does not name its folder")
                continue
            if target != layer and target not in ALLOWED[layer]:
                faults.append(f"{where}:{number}: {layer}/ includes {target}/, a layer above or beside it")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent / "src")))
