"""Pages of labelled thumbnails, for looking over many sprites at once."""

import base64
import html

from tool import run

COLUMNS = 10
ROWS = 6
CELL = 180
MARGIN = 6
LABEL = 20


def write(entries, store, folder, prefix):
    """Shows every sprite whose path begins with `prefix`."""
    sprites = [(entry["path"], entry["file"]) for entry in entries if entry["kind"] == "sprite"]
    for atlas in (entry for entry in entries if entry["kind"] == "atlas"):
        sprites += [(f"{atlas['path']}:{sprite['name']}", sprite["file"]) for sprite in atlas["sprites"]]
    sprites = [sprite for sprite in sprites if sprite[0].startswith(prefix)]

    folder.mkdir(parents=True, exist_ok=True)
    for page, start in enumerate(range(0, len(sprites), COLUMNS * ROWS), 1):
        shown = sprites[start : start + COLUMNS * ROWS]
        cells = "".join(_cell(index, path, file, store) for index, (path, file) in enumerate(shown))
        height = -(-len(shown) // COLUMNS) * (CELL + LABEL)
        svg = f'<svg xmlns="http://www.w3.org/2000/svg" width="{COLUMNS * CELL}" height="{height}">{cells}</svg>'
        sheet = folder / f"sheet-{page}.png"
        sheet.write_bytes(run("rsvg-convert", "--unlimited", "--background-color", "#55524c", data=svg.encode()))
        print(sheet)


def _cell(index, path, file, store):
    row, column = divmod(index, COLUMNS)
    kind = "jpeg" if file.endswith(".jpg") else "png"
    source = f"data:image/{kind};base64,{base64.b64encode(store.read(file)).decode()}"
    side = CELL - 2 * MARGIN
    return (
        f'<g transform="translate({column * CELL} {row * (CELL + LABEL)})">'
        f'<image x="{MARGIN}" y="{MARGIN}" width="{side}" height="{side}" href="{source}"/>'
        f'<text x="{CELL / 2}" y="{CELL + LABEL / 2}" font-family="LXGW WenKai" font-size="13" fill="white" '
        f'text-anchor="middle">{html.escape(path.partition("/")[2])}</text></g>'
    )
