"""Renders Pictures to PNG and JPEG files."""

from xml.etree import ElementTree

from store import digest
from tool import BuildError, run

#: Raise this when a change here gives other files, so that the stored ones are rendered again.
RECIPE = 1
JPEG_QUALITY = 88


def file_name(picture):
    recipe = (RECIPE, picture.svg.encode(), float(picture.density)) + ((float(picture.bleed),) if picture.bleed else ())
    return digest(*recipe) + (".jpg" if picture.opaque else ".png")


def native_size(picture):
    """The sprite's size in design units: the document's, less its bleed."""
    return [side - 2 * picture.bleed for side in _document_size(picture)]


def _document_size(picture):
    parser = ElementTree.XMLPullParser(["start"])
    try:
        # Only the root element matters, and scenery runs to megabytes.
        parser.feed(picture.svg[:4096])
        _, root = next(parser.read_events())
        size = [float(root.attrib[side]) for side in ("width", "height")]
    except (ElementTree.ParseError, StopIteration, KeyError, ValueError):
        size = [0, 0]
    if min(size) <= 0:
        raise BuildError("not an SVG document with a width and a height")
    return size


def render(picture):
    if picture.bleed and not picture.opaque:
        raise BuildError("only opaque pictures may bleed")
    width, height = (max(1, round(side * picture.density)) for side in _document_size(picture))
    png = run("rsvg-convert", "--width", width, "--height", height, data=picture.svg.encode())
    if not picture.opaque:
        return png
    pixels = run("pngtopnm", data=png)
    if picture.bleed:
        edge = round(picture.bleed * picture.density)
        cut = ["-left", edge, "-top", edge, "-width", width - 2 * edge, "-height", height - 2 * edge]
        pixels = run("pnmcut", *cut, data=pixels)
    return run("pnmtojpeg", f"--quality={JPEG_QUALITY}", "--optimize", data=pixels)
