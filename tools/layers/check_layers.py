#!/usr/bin/env python3
"""Checks that no file of a lower layer includes a header of a higher one.

The layers, lowest first:
  engine <- Supports/ZelLibs (crypto, animation player) <- src/foundation
  <- src/board <- screens (src/play, src/overlays, src/map, src/shop)
  <- src/app <- host

Includes of the game name their folder from src/ ("board/LogicMap.h"); a
bare name inside src/ is refused too, since it hides which layer it reaches.
Usage: check_layers.py [ROOT]   (exit 1 and one line a fault when any)
"""

import pathlib
import re
import sys

LAYER_OF_FOLDER = {
    "engine": 0,
    "ZelLibs": 1,
    "foundation": 2,
    "board": 3,
    "play": 4,
    "overlays": 4,
    "map": 4,
    "shop": 4,
    "app": 5,
}
LAYER_NAMES = ["engine", "ZelLibs", "foundation", "board", "screens", "app", "host"]
# Generated at configure time from the build's key settings.
GENERATED_HEADERS = {"QfKeys.h": 1}
SOURCE_ENDINGS = {".h", ".hpp", ".cpp", ".cc"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_of_file(relative):
    parts = relative.parts
    if parts[0] == "engine":
        return 0
    if parts[:2] == ("Supports", "ZelLibs"):
        return 1
    if parts[0] == "src" and len(parts) > 2:
        return LAYER_OF_FOLDER.get(parts[1])
    if parts[0] == "host":
        return 6
    return None


def layer_of_include(name, in_src):
    if name in GENERATED_HEADERS:
        return GENERATED_HEADERS[name]
    folder = name.split("/", 1)[0] if "/" in name else None
    if folder in LAYER_OF_FOLDER:
        return LAYER_OF_FOLDER[folder]
    if in_src:
        return "bare"
    return None


def faults_in(root, path):
    relative = path.relative_to(root)
    own = layer_of_file(relative)
    if own is None:
        return []
    in_src = relative.parts[0] == "src"
    faults = []
    for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        name = match.group(1)
        reached = layer_of_include(name, in_src)
        if reached == "bare":
            faults.append(f"{relative}:{number}: \"{name}\" does not name its folder")
        elif reached is not None and reached > own:
            faults.append(f"{relative}:{number}: {LAYER_NAMES[own]} includes \"{name}\" of {LAYER_NAMES[reached]}")
    return faults


def check(root):
    faults = []
    for top in ("engine", "Supports", "src", "host"):
        for path in sorted((root / top).rglob("*")):
            if path.suffix in SOURCE_ENDINGS and path.is_file():
                faults.extend(faults_in(root, path))
    return faults


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) break the layer rule", file=sys.stderr)
        return 1
    print("layers: every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
