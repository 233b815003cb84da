"""The colours of the effects. Each has an ink for the dark edges, a body, a bright core and a glow."""

from dataclasses import dataclass


@dataclass(frozen=True)
class Palette:
    ink: str
    main: str
    light: str
    glow: str


PALETTES = {
    "gold": Palette("#5a3a0c", "#e0a526", "#fff1b8", "#ffcf4a"),
    "crimson": Palette("#3c0a08", "#c0302a", "#ffd0a0", "#ff5a3a"),
    "azure": Palette("#0c2440", "#3c8ad8", "#e4f4ff", "#7cc4ff"),
    "frost": Palette("#1a3c58", "#9ad8f0", "#ffffff", "#c8f0ff"),
    "flame": Palette("#4a1204", "#f06018", "#fff0a0", "#ffa030"),
    "venom": Palette("#14300c", "#5cb030", "#e8ffb0", "#90e050"),
    "violet": Palette("#24103c", "#8a4ad0", "#f0dcff", "#b880ff"),
    "jade": Palette("#0c3a2c", "#32a07a", "#dcffe8", "#6ae0b0"),
    "ink": Palette("#0a0808", "#2c2824", "#a8a096", "#605850"),
    "bone": Palette("#2c3428", "#d8dcc0", "#ffffff", "#b0e0a0"),
    "rose": Palette("#4a1030", "#e0609a", "#ffe4f0", "#ff9cc8"),
    "storm": Palette("#1c2838", "#a8c0d8", "#ffffff", "#d8e8ff"),
    "earth": Palette("#3a2410", "#b07a3a", "#f8e0b0", "#d8a060"),
    "dusk": Palette("#1c0c28", "#4a2c6a", "#d0b8f0", "#7a50b0"),
}
