"""Every icon of the item atlas, by the sprite name that the item table gives it.

Several items may share an icon: the name of each entry's comment lists them, and the picture fits them all.
"""

import svg

from . import outlines
from .books import GRADES, book, manual
from .paint import band, circle, compose, ellipse, poly, shape


def one(icon, material, *regions, glow=None, move=""):
    return compose([shape(icon, material, *regions, move=move)], glow=glow)


def hilt(reach, material):
    """The lower left corner of the square, where a weapon drawn point up and to the right has its grip."""
    return (poly(f"-60,{512 - reach} {reach},572 -60,572"), material)


def upper(share, material):
    return (band(-60, -60, 572, 512 * share), material)


def lower(share, material):
    return (band(-60, 512 * share, 572, 572), material)


def left(share, material):
    return (band(-60, -60, 512 * share, 572), material)


def _shine(x, y, r):
    return f'<ellipse cx="{x + r * 0.32}" cy="{y - r * 0.38}" rx="{r * 0.3}" ry="{r * 0.2}" fill="#fff" fill-opacity="0.75"/>'


def pills(balls, under=(), glow=None):
    """Round pills, each (x, y, radius, material), on whatever lies `under` them."""
    shapes = list(under) + [shape(circle(x, y, r), material, contour=max(14, r * 0.22)) for x, y, r, material in balls]
    return compose(shapes, extra="".join(_shine(x, y, r) for x, y, r, _ in balls), glow=glow)


def _dish(material="porcelain"):
    return shape(ellipse(256, 400, 190, 62), material, (band(-60, 400, 572, 572), "celadon"))


def _lotus(material="petal"):
    return shape(outlines.lotus_seat(256, 350, 420), material, contour=18)


def orb(material, glow, base=None):
    """A glowing bead, resting in a lotus."""
    bead = circle(256, 220, 120)
    swirl = (
        f'<path d="M186 220a70 70 0 0 1 140 0a35 35 0 0 1-70 0a35 35 0 0 0-70 0" fill="none" stroke="#fff" '
        f'stroke-opacity="0.6" stroke-width="14"/>'
    )
    return compose([_lotus(base or "petal"), shape(bead, material)], extra=swirl + _shine(256, 220, 120), glow=glow)


def coins():
    return compose(
        [
            shape(outlines.cash_coin(200, 300, 150), "bronze", contour=22),
            shape(outlines.cash_coin(320, 210, 150), "gold", contour=22),
            shape(outlines.rim(320, 210, 150, 22), "pale_gold", contour=8),
        ]
    )


def ingots(material, glow=None, count=1):
    places = [(256, 300, 400)] if count == 1 else [(170, 360, 250), (350, 360, 250), (260, 230, 250)]
    shapes = []
    for x, y, w in places:
        shapes.append(shape(outlines.sycee(x, y, w), material))
        shapes.append(shape(outlines.dome(x, y, w), "pale_gold" if material == "gold" else "platinum", contour=10))
    return compose(shapes, glow=glow)


def elixir(body, glow=None, rays=False):
    """A pill of the higher arts: one large ball on a dish, maybe with sparkles."""
    sparkles = ""
    if rays:
        sparkles = "".join(
            f'<path d="{outlines.star(x, y, r, r * 0.25)}" fill="#fff8d8" fill-opacity="0.9"/>'
            for x, y, r in [(110, 110, 36), (420, 150, 28), (400, 330, 20)]
        )
    return compose(
        [_dish(), shape(circle(256, 250, 135), body, contour=26)],
        extra=_shine(256, 250, 135) + sparkles,
        glow=glow,
    )


def teaching_pill(material, glow=None):
    """A pill that passes on a master's teaching: it rests on the scroll of the lesson."""
    scroll = shape("tied-scroll", "paper", move="translate(250 200) scale(0.55)", contour=34)
    return pills([(200, 250, 125, material)], [scroll, _dish()], glow=glow)


def talisman():
    paper = outlines.slip(256, 280, 150, 400, 12)
    charm = (
        '<g transform="rotate(12 256 280)" fill="none" stroke="#b5362a" stroke-width="12">'
        '<path d="M226 140h60M256 120v60M206 200q50 -30 100 0q-50 40 -100 80q60 0 100 20M216 340q40 40 80 0'
        'M256 300v150M226 420l60 -20"/></g>'
    )
    ice = outlines.star(150, 120, 90, 24, 6)
    return compose([shape(paper, "yellow_cloth", contour=18), shape(ice, "ice", contour=16)], extra=charm)


def command_tablet(material, trim, emblem, emblem_material):
    return compose(
        [
            shape(outlines.plaque(256, 260, 250, 430), material, contour=26),
            shape(outlines.plaque(256, 260, 200, 380), trim, contour=8),
            shape(outlines.plaque(256, 260, 170, 350), material, contour=6),
            shape(emblem, emblem_material, move="translate(166 170) scale(0.35)", contour=40),
        ]
    )


def bamboo_hat():
    weave = "".join(f"M256 150L{x} {390 - abs(x - 256) * 0.25:.0f}" for x in range(60, 460, 40))
    return compose(
        [shape(outlines.bamboo_hat(256, 270, 470), "straw"), shape(circle(256, 150, 20), "dark_wood")],
        extra=f'<path d="{weave}" fill="none" stroke="#7a5a2e" stroke-width="5" stroke-opacity="0.7"/>',
    )


def iron_spear():
    shaft, head, tassel, move = outlines.spear(620, -45)
    return compose(
        [
            shape(shaft, "wood", move=move, contour=18),
            shape(tassel, "red_cloth", move=move, contour=14),
            shape(head, "steel", move=move, contour=18),
        ]
    )


def bars(materials):
    """Ingots of several metals, stacked back to front."""
    places = [(-10, -40), (110, 60), (10, 150)]
    return compose(
        [shape("metal-bar", material, move=f"translate({x} {y}) scale(0.8)") for (x, y), material in zip(places, materials)]
    )


def stones(places):
    """Polished stones, each (x, y, material), with a facet of light on each."""
    return compose(
        [shape(ellipse(x, y, 105, 85), material) for x, y, material in places],
        extra="".join(_shine(x, y, 100) for x, y, _ in places),
    )


def baoding_balls():
    pattern = '<path d="M120 330q40 -50 90 0M300 230q40 -50 90 0" fill="none" stroke="#f6e3a6" stroke-width="10"/>'
    return compose(
        [shape(circle(175, 330, 130), "steel", contour=24), shape(circle(345, 220, 130), "jade", contour=24)],
        extra=pattern + _shine(175, 330, 130) + _shine(345, 220, 130),
    )


def guqin():
    body, move = outlines.qin(256, 256, 500, 150, -35)
    strings = "".join(f"M-230 {y}H240" for y in (-40, -20, 0, 20, 40))
    studs = "".join(f'<circle cx="{x}" cy="-58" r="7" fill="#f2ead6"/>' for x in range(-170, 240, 38))
    marks = (
        f'<g transform="{move}"><path d="{strings}" stroke="#f2ead6" stroke-width="4" fill="none"/>{studs}'
        '<path d="M-240 -60v120M215 -60v120" stroke="#1d1814" stroke-width="10"/></g>'
    )
    return compose(
        [shape(body, "dark_wood", move=move), shape("M-250 60V-60h40v120Z", "gold_wood", move=move, contour=10)],
        extra=marks,
    )


def peacock_plume():
    eye = [
        shape(ellipse(360, 150, 70, 90), "gold", move="rotate(40 360 150)", contour=14),
        shape(ellipse(360, 150, 46, 62), "azure", move="rotate(40 360 150)", contour=10),
        shape(ellipse(360, 150, 24, 32), "ink_cloth", move="rotate(40 360 150)", contour=8),
    ]
    return compose([shape("feather", "peacock")] + eye)


def needle_case():
    needles = "".join(
        f'<path d="M{256 + dx} 230L{256 + dx * 3} {40 + abs(dx)}" stroke="{svg.INK}" stroke-width="14"/>'
        f'<path d="M{256 + dx} 230L{256 + dx * 3} {40 + abs(dx)}" stroke="#e6ecf2" stroke-width="6"/>'
        for dx in range(-60, 61, 20)
    )
    case = "M176 220H336V470H176Z"
    return compose(
        [shape(case, "brass", (band(-60, 300, 572, 340), "dark_wood"), contour=24)],
        under=needles,
        extra='<circle cx="256" cy="400" r="26" fill="#1d1814"/><circle cx="256" cy="400" r="14" fill="#b5362a"/>',
    )


def gourd_of(material, cord="red_cloth"):
    return compose(
        [
            shape(outlines.gourd(256, 290, 300), material),
            shape("M196 290q60 30 120 0v22q-60 30 -120 0Z", cord, contour=10),
            shape("M236 92h40v44h-40Z", "wood", contour=10),
        ]
    )


def ointment(material, lid):
    return compose(
        [
            shape(outlines.pill_box(256, 320, 360, 300), material),
            shape(ellipse(256, 225, 180, 60), lid, contour=18),
            shape(ellipse(256, 215, 60, 20), "gold", contour=8),
        ]
    )


def relic(material, glow, lotus="pale_gold"):
    return compose([_lotus(lotus), shape(circle(256, 215, 105), material)], extra=_shine(256, 215, 105), glow=glow)


def jade_disc(material, tassel="red_cloth"):
    return compose(
        [
            shape("M236 20h40v80h-40Z", tassel, contour=12),
            shape(outlines.ring(256, 230, 170, 60), material),
            shape("M226 400h60l20 100h-100Z", tassel, contour=14),
        ],
        extra='<path d="M150 180q50 -60 106 -50M360 290q-30 60 -100 70" fill="none" stroke="#fff" stroke-opacity="0.5" stroke-width="12"/>',
    )


def bronze_mirror():
    return compose(
        [
            shape(circle(256, 256, 220), "bronze"),
            shape(outlines.rim(256, 256, 220, 34), "gold", contour=10),
            shape(outlines.rim(256, 256, 130, 16), "jade", contour=8),
            shape(circle(256, 256, 42), "gold", contour=12),
        ]
    )


def five_element_pills():
    return pills(
        [(150, 200, 70, "leaf"), (360, 200, 70, "fire"), (256, 120, 70, "gold"), (180, 350, 70, "azure"), (330, 350, 70, "black")]
    )


def _grade_book(grade):
    return book(grade)


def _alms_book():
    bowl = shape("dog-bowl", "dark_wood", move="translate(150 260) scale(0.55)", contour=40)
    return book(5, over=[bowl])


def _sack_book():
    sack = shape("powder-bag", "hemp", move="translate(40 150) scale(0.72)", contour=34)
    return book(4, over=[sack])


#: The sects' books: cover, emblem, emblem material, and the secret manual's cover.
SECTS = {
    "9001": ("武修派", "crimson", "fist", "gold", "9906"),
    "9002": ("御剑门", "azure", "broadsword", "silver", "9903"),
    "9003": ("古墓派", "ink_cloth", "tombstone", "white_jade", "9901"),
    "9004": ("天山派", "ice", "mountains", "white_jade", "9905"),
    "9005": ("禅拳宗", "orange_cloth", "meditation", "gold", "9907"),
    "9006": ("飞衡派", "teal", "feathered-wing", "silver", "9902"),
    "9007": ("太极门", "ink_cloth", "yin-yang", "white_jade", "9908"),
    "9008": ("金指教", "purple", "pointing", "gold", "9904"),
}


def sect_pictures():
    pictures = {}
    for icon, (name, cover, emblem, metal, secret) in SECTS.items():
        pictures[icon] = book(3, name, emblem, metal, cover=cover)
        pictures[secret] = manual(cover, emblem, "ink_cloth")
    return pictures


def pictures():
    """Name: svg."""
    result = {f"{grade + 1:03}": _grade_book(grade) for grade in range(len(GRADES))}
    result |= {"007": _alms_book(), "008": _sack_book()}
    result |= {
        # Weapons.
        "009": one("gladius", "iron", (poly("300,-60 572,-60 572,200"), "rust"), hilt(170, "wood")),
        "010": baoding_balls(),
        "011": one("round-shield", "wood", (circle(256, 256, 70), "rust")),
        "012": one("broadsword", "dark_wood"),
        "013": one("meat-cleaver", "dark_steel", hilt(200, "wood")),
        "014": iron_spear(),
        "015": one("relic-blade", "steel", hilt(190, "gold")),
        "016": guqin(),
        "017": one("bo", "jade"),
        "018": one("bowie-knife", "black_iron", hilt(190, "gold"), glow="#e8582c"),
        "019": one("piercing-sword", "silver", hilt(180, "gold"), glow="#f6e3a6"),
        "020": peacock_plume(),
        "021": one("energy-sword", "ice", hilt(170, "azure"), glow="#a6dcef"),
        "022": one("crossed-swords", "violet", left(0.5, "teal")),
        "023": one("ancient-sword", "black_iron", lower(0.75, "stone")),
        "024": one("crescent-blade", "fire", hilt(170, "dark_wood"), glow="#e8582c"),
        "025": needle_case(),
        "026": one("musket", "wood", upper(0.45, "iron")),
        # Clothes, hats, masks and shields.
        "027": compose(
            [
                shape("shirt", "hemp"),
                shape("M150 300h70v60h-70Z", "brown_cloth", move="rotate(-8 185 330)", contour=10),
                shape("M300 170h56v50h-56Z", "grey_cloth", move="rotate(10 328 195)", contour=10),
            ],
            extra='<path d="M160 440l20 -30l20 30l20 -30M320 430l16 -24l16 24" fill="none" stroke="#1d1814" stroke-width="8"/>',
        ),
        "028": one("kimono", "blue_cloth", (band(-60, 250, 572, 300), "ink_cloth")),
        "029": bamboo_hat(),
        "030": one("jewel-crown", "dark_wood", lower(0.6, "jade")),
        "031": one("scale-mail", "gold"),
        "033": one("robe", "ink_cloth"),
        "034": one("crown", "gold", lower(0.62, "ruby")),
        "035": one("iron-mask", "tungsten"),
        "036": one("round-shield", "leather", (circle(256, 256, 80), "bronze")),
        "037": one("cloak", "ink_cloth"),
        "038": one("dragon-shield", "gold"),
        "039": one("crested-helmet", "black_iron", upper(0.3, "gold")),
        "040": one("duality-mask", "crimson", left(0.5, "black")),
        "041": one("imperial-crown", "pale_gold", lower(0.55, "crimson"), glow="#f0a060"),
        "042": one("cape", "crimson", upper(0.25, "gold")),
        "043": one("devil-mask", "purple"),
        # Jewels and treasures.
        "044": one("diamond-ring", "bronze", upper(0.35, "jade")),
        "045": one("gem-pendant", "gold", (circle(256, 330, 110), "jade")),
        "046": jade_disc("ice", "azure"),
        "047": one("flute", "jade"),
        "048": one("porcelain-vase", "black", upper(0.3, "gold")),
        "049": one("vertical-banner", "silk", upper(0.2, "dark_wood")),
        "050": one("dragon-orb", "ice", left(0.5, "fire"), glow="#f6e3a6"),
        "051": bronze_mirror(),
        "052": one("ringing-bell", "bronze"),
        "053": command_tablet("dark_steel", "gold", "fire", "ember"),
        "054": one("crystal-ball", "violet", glow="#c49ae8"),
        "055": one("frozen-ring", "ice", glow="#cfeaf5"),
        "056": one("cauldron", "bronze"),
        "057": one("prayer-beads", "crimson"),
        "058": relic("pale_gold", "#ffe9a0"),
        "059": relic("amethyst", "#a070d0", lotus="black"),
        # Insight points, lowest to highest.
        "060": orb("pearl", "#fffbe8", "white_jade"),
        "061": orb("emerald", "#7fe0a8", "white_jade"),
        "062": orb("sapphire", "#8ab8f0", "white_jade"),
        "063": orb("amethyst", "#c49ae8", "petal"),
        "064": orb("ruby", "#ff8a7a", "pale_gold"),
        # Seeds, grain, ore and timber.
        "065": one("plant-seed", "seed"),
        "066": one("sprout", "herb"),
        "067": one("spoted-flower", "violet", (circle(256, 256, 70), "saffron"), glow="#e0b8ff"),
        "068": one("grain", "hemp", (band(250, -60, 572, 572), "grain")),
        "069": one("bowl-of-rice", "porcelain", upper(0.5, "rice")),
        "070": one("wheat", "grain_gold", glow="#ffe39a"),
        "071": one("minerals", "stone", upper(0.45, "amethyst")),
        "072": one("ore", "ore", upper(0.4, "copper")),
        "073": one("stone-pile", "dark_stone", left(0.45, "brass")),
        "074": one("log", "wood"),
        "075": one("wood-pile", "red_wood"),
        "076": one("packed-planks", "gold_wood"),
        # Metals.
        "077": bars(["rust", "bronze", "brass"]),
        "078": bars(["tungsten", "black_iron", "platinum"]),
        "079": one("anvil", "dark_steel"),
        "080": stones([(170, 320, "emerald"), (350, 330, "ice"), (260, 190, "fire")]),
        "081": one("crystal-growth", "emerald", glow="#c8f5a0"),
        "082": one("crystal-cluster", "ruby", glow="#ff9a7a"),
        "083": one("powder", "realgar"),
        "084": one("rock", "glaze"),
        "085": one("wire-coil", "gold"),
        # Herbs and the parts of beasts.
        "086": one("root-tip", "ginseng"),
        "087": one("herbs-bundle", "root", upper(0.55, "herb")),
        "088": one("vine-flower", "herb", (circle(256, 230, 110), "petal")),
        "089": one("plant-roots", "root"),
        "090": one("tree-roots", "ochre"),
        "091": one("mushrooms", "fungus"),
        "092": one("stone-pile", "cinnabar"),
        "093": compose(
            [shape("snake", "snake", move="translate(30 60) scale(0.6)"), shape(outlines.drop(330, 330, 120), "gall")]
        ),
        "094": one("crossed-bones", "bone"),
        "095": one("ham-shank", "meat", (band(330, -60, 572, 572), "bone")),
        "096": one("fangs", "ivory"),
        "097": one("turtle-shell", "shell"),
        "098": one("frog", "toad"),
        "099": one("centipede", "centipede"),
        "100": one("paw", "ember", lower(0.62, "ivory")),
        "101": one("heart-organ", "flesh"),
        # Pills, ointments, wine and soup.
        "102": pills([(256, 260, 150, "seed")], [shape("curled-leaf", "leaf", move="translate(40 120) scale(0.85)")]),
        "103": elixir("gold", "#ffe9a0", rays=True),
        "104": pills([(180, 300, 95, "white_jade"), (330, 280, 95, "white_jade")], [_lotus()]),
        "105": five_element_pills(),
        "106": one("bowl-of-rice", "dark_wood", upper(0.5, "dark_stone")),
        "107": elixir("gold", "#ffd27a"),
        "108": elixir("cinnabar", "#ffb070", rays=True),
        "109": elixir("azure", "#9ac8f0"),
        "110": ointment("celadon", "jade"),
        "111": ointment("black", "dark_stone"),
        "112": pills([(256, 270, 150, "crimson")], [_dish("black")]),
        "113": elixir("purple", "#e0b8ff"),
        "114": pills([(170, 320, 90, "realgar"), (340, 320, 90, "realgar"), (256, 170, 90, "realgar")]),
        "115": pills(
            [(180, 330, 95, "ochre"), (340, 300, 95, "ochre")],
            [shape("cloth-jar", "porcelain", move="translate(150 -10) scale(0.55)")],
        ),
        "116": pills([(256, 260, 140, "sapphire")], [_dish("celadon")]),
        "117": pills(
            [(x, y, 46, "bone") for x, y in [(150, 350), (250, 350), (350, 350), (200, 270), (300, 270), (250, 190)]],
            [_dish()],
        ),
        "118": pills([(130 + 84 * (i % 4), 200 + 110 * (i // 4), 52, "fire") for i in range(6)], [_dish("porcelain")]),
        "119": elixir("violet", "#c49ae8", rays=True),
        "120": pills([(256, 256, 170, "dark_leather")], []),
        "121": gourd_of("realgar"),
        "122": one("bubbling-bowl", "porcelain", lower(0.6, "celadon")),
        "123": one("round-potion", "porcelain", upper(0.3, "crimson")),
        "124": one("powder-bag", "paper", upper(0.3, "red_cloth")),
        # Teaching pills, lowest to highest.
        "11": teaching_pill("pearl"),
        "12": teaching_pill("emerald", "#7fe0a8"),
        "13": teaching_pill("sapphire", "#8ab8f0"),
        "14": teaching_pill("amethyst", "#c49ae8"),
        # Spoils, lowest to highest, and the treasure map.
        "135": one("knapsack", "hemp"),
        "136": one("locked-chest", "wood", (band(-60, 200, 572, 250), "bronze")),
        "137": one("open-treasure-chest", "red_wood", upper(0.35, "gold"), glow="#ffe39a"),
        "138": one("ribbon-medal", "gold", lower(0.5, "crimson")),
        "139": one("treasure-map", "old_paper"),
        # Goods.
        "140": ingots("silver", count=3),
        "141": one("feather", "feather"),
        "142": one("spider-web", "silk"),
        "143": one("wool", "red_cloth"),
        "144": compose([shape(ellipse(256, 330, 200, 90), "gold"), shape(ellipse(256, 250, 200, 90), "gold")]),
        "145": one("meat", "meat"),
        "146": one("oyster-pearl", "shell", (circle(256, 250, 90), "pearl")),
        "147": one("beast-eye", "amber"),
        # Unique pieces.
        "148": one("padlock", "gold", lower(0.55, "crimson")),
        "149": one("pouch-with-beads", "petal"),
        "150": jade_disc("jade"),
        "151": command_tablet("red_wood", "gold", "crossed-swords", "gold"),
        "152": one("cut-diamond", "crystal", glow="#e0f4ff"),
        "153": one("powder-bag", "red_cloth", upper(0.3, "gold")),
        "154": one("leather-boot", "ink_cloth"),
        "155": one("gloves", "yellow_cloth"),
        "156": compose(
            [
                shape("chakram", "steel", move="translate(-20 -20) scale(0.7)"),
                shape("chakram", "gold", move="translate(170 170) scale(0.65)"),
            ]
        ),
        "157": one("flanged-mace", "gold", hilt(220, "dark_wood")),
        "158": talisman(),
        "159": one("crossbow", "dark_wood", (poly("0,0 512,0 512,80 80,512 0,512"), "steel")),
        "160": one("socks", "silk", upper(0.3, "azure")),
        # Currencies.
        "金钱": coins(),
        "元宝": ingots("gold", glow="#ffe39a"),
    }
    return result | sect_pictures()
