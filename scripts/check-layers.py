#!/usr/bin/env python3
"""Holds the includes of src/ against the layer table of docs/ARCHITECTURE.md.

Each row of the table names a folder and the folders it may include. The check fails when a
folder includes one that its row does not allow, when its row allows one that it never
includes (the map must say what the code does), when a row allows a folder listed below it,
or when a folder of src/ has no row.
"""
import pathlib
import re
import sys

root = pathlib.Path(__file__).resolve().parent.parent
table = (root / "docs" / "ARCHITECTURE.md").read_text(encoding="utf-8")

allowed = {}
order = []
in_table = False
for line in table.splitlines():
    if line.startswith("| library | folder |"):
        in_table = True
        continue
    if in_table and not line.startswith("|"):
        break
    if not in_table or line.startswith("|---"):
        continue
    cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
    if len(cells) < 4:
        continue
    folder = cells[1].strip("`")
    order.append(folder)
    includes = cells[3]
    allowed[folder] = set() if includes in ("—", "-", "nothing of ours") else {
        name.strip().strip("`") for name in includes.split(",") if name.strip()
    }

include = re.compile(r'^\s*#\s*include\s+"([a-z]+)/', re.MULTILINE)
problems = []
src = root / "src"
for folder in sorted(p for p in src.iterdir() if p.is_dir()):
    name = folder.name
    used = {}
    for source in sorted(folder.glob("*")):
        if source.suffix not in (".h", ".cpp"):
            continue
        for target in include.findall(source.read_text(encoding="utf-8", errors="replace")):
            if target != name:
                used.setdefault(target, source.relative_to(root))
    if name not in allowed:
        problems.append(f"src/{name} has no row in docs/ARCHITECTURE.md's layer table")
        continue
    for target, where in sorted(used.items()):
        if target not in allowed[name]:
            problems.append(f"{where} includes {target}/, which the row of {name} does not allow")
    for target in sorted(allowed[name] - set(used)):
        problems.append(f"the row of {name} allows {target}, which src/{name} never includes")

# Folders include only folders listed above them, so that no include runs back up the layers.
for position, folder in enumerate(order):
    for target in sorted(allowed[folder]):
        if target not in order[:position]:
            problems.append(f"the row of {folder} allows {target}, which is not listed above it")

for folder in sorted(set(allowed) - {p.name for p in src.iterdir() if p.is_dir()}):
    problems.append(f"the layer table has a row for {folder}, which src/ does not have")

for problem in problems:
    print(f"check-layers: {problem}", file=sys.stderr)
sys.exit(1 if problems else 0)
