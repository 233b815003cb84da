"""The house style: cel-shaded shapes under one light, thin ink lines within and a firm one around the whole."""

import contextlib

import svg

from .geometry import oval, path, points, ribbon

SIZE = 200
GROUND = 188

def shaded(color, share=0.3):
    return svg.shaded(color, share)


def lit(color, share=0.25):
    return svg.lit(color, share)


class Canvas:
    """Collects one figure, back to front. `weight` scales the ink lines, for figures that are shown large."""

    def __init__(self, weight=1):
        self._weight = weight
        self._defs = {}
        self._backdrop = []
        self._contour = []
        self._body = []
        self._clipped = 0

    @contextlib.contextmanager
    def at(self, origin, angle=0, scale=1, stretch=1):
        """Draws in a moved, turned and scaled frame; `stretch` scales its x axis alone."""
        move = f"{path('translate({})', origin)} rotate({angle:.1f}) scale({scale * stretch:.3f},{scale:.3f})"
        for layer in (self._contour, self._body):
            layer.append(f'<g transform="{move}">')
        yield
        for layer in (self._contour, self._body):
            layer.append("</g>")

    @contextlib.contextmanager
    def inside(self, outline):
        """Draws only within an outline."""
        shape = self._outline(outline)
        self._defs[f"c{shape}"] = f'<clipPath id="c{shape}"><use href="#{shape}"/></clipPath>'
        self._body.append(f'<g clip-path="url(#c{shape})">')
        self._clipped += 1
        yield
        self._clipped -= 1
        self._body.append("</g>")

    @contextlib.contextmanager
    def marked(self, outline, color, shade=3):
        """A shape, and then its markings, which stay within it."""
        self.shape(outline, color, shade)
        with self.inside(outline):
            yield

    def shape(self, outline, color, shade=2.5, line=0.9):
        """An inked shape whose lower left edge lies in shadow, `shade` units deep."""
        use = f'<use href="#{self._outline(outline)}"'
        if not self._clipped:
            self._contour.append(f"{use}/>")
        ink = svg.mix(color, svg.INK, 0.85)
        self._body.append(f'{use} stroke="{ink}" stroke-width="{2 * line * self._weight:.2f}"/>')
        self._body.append(f'{use} fill="{shaded(color)}"/>')
        stops = [(0, lit(color)), (0.45, color), (1, shaded(color, 0.14))]
        fill = self._paint(f"g{color[1:]}", svg.linear_gradient, stops, (0.75, 0), (0.35, 1))
        with self.inside(outline):
            self._body.append(f'{use} x="{shade}" y="{-0.7 * shade:.1f}" fill="{fill}"/>')

    def ball(self, centre, radius, color):
        self.shape(oval(centre, radius), color, radius * 0.3, 0.6)
        self.fill(oval(centre + radius * (0.3 - 0.35j), radius * 0.25), "#ffffff", 0.6)

    def fill(self, outline, color, opacity=1):
        self._body.append(f'<path d="{outline}" fill="{color}" fill-opacity="{opacity}"/>')

    def line(self, curve, color=svg.INK, width=1, opacity=1):
        self._body.append(f'<path d="{curve}" stroke="{color}" stroke-width="{width}" stroke-opacity="{opacity}"/>')

    def trim(self, curve, color, width):
        """An inked band of cloth or metal."""
        self.line(curve, svg.mix(color, svg.INK, 0.8), width + 1.2 * self._weight)
        self.line(curve, color, width)

    def strokes(self, curves, color=svg.SHADOW_TINT, width=1.6, opacity=0.45):
        """Brush strokes, pointed at both ends. Each is three points; in a text, semicolons part them."""
        curves = [points(curve) for curve in curves.split(";")] if isinstance(curves, str) else curves
        self.fill("".join(ribbon(curve, 0, width, 0) for curve in curves), color, opacity)

    def glow(self, centre, radius, color, opacity=0.8):
        self._body.append(self._haze(oval(centre, radius), color, opacity))

    def ground_shadow(self, radius):
        self._backdrop.append(self._haze(oval(complex(SIZE / 2, GROUND), radius, 10), svg.INK, 0.45))

    def markup(self):
        """The drawing and the definitions it uses, as SVG."""
        contour = f'<g stroke="{svg.INK}" stroke-width="{3.4 * self._weight:.2f}">{"".join(self._contour)}</g>'
        layers = "".join([*self._backdrop, contour, *self._body])
        style = 'fill="none" stroke-linejoin="round" stroke-linecap="round"'
        return f"<g {style}>{layers}</g>", "".join(self._defs.values())

    def _haze(self, outline, color, opacity):
        stops = [(0, color), (0.5, color, 0.6), (1, color, 0)]
        fill = self._paint(f"h{color[1:]}", svg.radial_gradient, stops)
        return f'<path d="{outline}" fill="{fill}" fill-opacity="{opacity}"/>'

    def _paint(self, name, gradient, *arguments):
        self._defs[name] = gradient(name, *arguments)
        return f"url(#{name})"

    def _outline(self, outline):
        known = self._defs.setdefault(outline, f'<path id="p{len(self._defs)}" d="{outline}"/>')
        return known.split('"', 2)[1]
