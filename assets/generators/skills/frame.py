"""One frame of an effect: strokes laid in a glow, a body with a bright core, and ink accents."""

import svg

from .brush import disc, filters, ribbon, shape


class Frame:
    def __init__(self, width, height, palette):
        self.width, self.height = width, height
        self.centre = complex(width / 2, height / 2)
        self.palette = palette
        self._glow, self._body, self._core, self._ink = [], [], [], []

    def stroke(self, points, width, opacity=1.0, core=0.35, taper=0.6, blunt_start=False):
        """A coloured stroke with its glow, and a bright line down its middle when `core` is above 0."""
        if opacity <= 0.01 or len(points) < 2:
            return
        outline = ribbon(points, width, taper, blunt_start)
        self._glow.append(shape(ribbon(points, width * 2.0, taper, blunt_start), self.palette.glow, opacity * 0.6))
        self._glow.append(shape(ribbon(points, width * 1.45, taper, blunt_start), self.palette.glow, opacity))
        self._body.append(shape(outline, self.palette.main, opacity))
        if core:
            self._core.append(shape(ribbon(points, width * core, taper, blunt_start), self.palette.light, opacity))

    def ink(self, points, width, opacity=1.0, taper=0.6):
        """A dark brush line, as the outline of a shape or a flick of the brush."""
        if opacity > 0.01 and len(points) >= 2:
            self._ink.append(shape(ribbon(points, width, taper), self.palette.ink, opacity))

    def blot(self, centre, radius, opacity=1.0, layer="body"):
        if opacity <= 0.01 or radius <= 0.2:
            return
        colour = {"body": self.palette.main, "core": self.palette.light, "ink": self.palette.ink, "glow": self.palette.glow}
        target = {"body": self._body, "core": self._core, "ink": self._ink, "glow": self._glow}[layer]
        target.append(disc(centre, radius, colour[layer], opacity))

    def raw(self, markup, layer="body"):
        {"body": self._body, "core": self._core, "ink": self._ink, "glow": self._glow}[layer].append(markup)

    def svg(self):
        body = (
            # A halo in flat steps rather than a blur: it reads the same at battle size and packs far smaller.
            f'<g opacity="0.32">{"".join(self._glow)}</g>'
            f'<g filter="url(#fx-ink)">{"".join(self._ink)}{"".join(self._body)}</g>'
            f'<g>{"".join(self._core)}</g>'
        )
        return svg.document(self.width, self.height, body, filters("fx", roughness=3))
