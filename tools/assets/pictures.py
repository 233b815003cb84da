"""Renders Pictures to PNG and JPEG files."""

from xml.etree import ElementTree

from store import digest
from tool import BuildError, run

#: Raise this when a change here gives other files, so that the stored ones are rendered again.
RECIPE = 1
JPEG_QUALITY = 88


def file_name(picture):
    return digest(RECIPE, picture.svg.encode(), float(picture.density)) + (".jpg" if picture.opaque else ".png")


def native_size(picture):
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
    width, height = (max(1, round(side * picture.density)) for side in native_size(picture))
    png = run("rsvg-convert", "--width", width, "--height", height, data=picture.svg.encode())
    if not picture.opaque:
        return png
    return run("pnmtojpeg", f"--quality={JPEG_QUALITY}", "--optimize", data=run("pngtopnm", data=png))
