"""Each stage's place: the battlefield the stage is fought on, and its card on the stage map, which is the same picture
drawn small."""

from dataclasses import dataclass

from . import sights
from .landscape import landscape_picture

FIELD = (1280, 720)
#: The card's picture is 320 × 180 on the stage map; it keeps half again as many pixels.
CARD_DENSITY = 320 / FIELD[0] * 1.5


@dataclass(frozen=True)
class Scene:
    """What stands on the horizon, drawn over the ranges or the land (see sights), under which sky, on which land."""

    sights: tuple
    sky: str = "day"
    land: str = "earth"
    relief: float = 1.0


def _near(*draws):
    return tuple(("near", draw) for draw in draws)


def _ground(*draws):
    return tuple(("ground", draw) for draw in draws)


#: The stages by name, as the stage table lists them: each is the place its name says.
SCENES = {
    "练功谷": Scene(_ground(sights.posts), land="earth", relief=0.8),
    "练功山": Scene(_near(sights.forest), land="grass", relief=1.25),
    "赤霞庄": Scene(_ground(sights.manor), sky="dusk"),
    "荷塘村": Scene(_ground(sights.lotus_village), land="grass", relief=0.7),
    "金刚库": Scene(_ground(sights.treasury), land="stone", relief=0.9),
    "鸣玉坊": Scene(_ground(sights.town), land="stone", relief=0.7),
    "普光寺": Scene(_ground(sights.temple), sky="mist", land="stone"),
    "菩提院": Scene(_ground(sights.courtyard), land="stone", relief=0.8),
    "冠盖居": Scene(_ground(sights.village), sky="dusk", land="grass"),
    "翡翠池": Scene(_ground(sights.pool), sky="jade", land="grass", relief=1.1),
    "牛家村": Scene(_ground(sights.village), land="dry", relief=0.6),
    "试剑亭": Scene(_ground(sights.sword_pavilion), sky="mist", relief=1.2),
    "狮子林": Scene(_ground(sights.rockery), land="stone", relief=0.7),
    "恶猪庄": Scene(_ground(sights.manor), land="dry", relief=0.8),
    "豺狼谷": Scene(_near(sights.gorge), sky="dusk", land="dry", relief=1.2),
    "双义庄": Scene(_ground(sights.manor), sky="mist", land="stone"),
    "碧螺山": Scene(_near(sights.forest), sky="jade", land="grass", relief=1.3),
    "延平门": Scene(_ground(sights.gate), land="stone", relief=0.8),
    "黑龙潭": Scene(_ground(sights.dark_pool), sky="night", land="grass", relief=1.2),
    "雅叙园": Scene(_ground(sights.garden), land="stone", relief=0.7),
    "天香塘": Scene(_ground(sights.lotus), sky="mist", land="grass", relief=0.6),
    "烂柯山": Scene(_near(sights.forest), sky="mist", relief=1.4),
    "秋枫寨": Scene(_ground(sights.stockade), sky="dusk", land="dry"),
    "无量山": Scene(_near(sights.forest), sky="frost", land="grass", relief=1.5),
    "水乐洞": Scene(_ground(sights.water_cave), sky="jade", land="stone", relief=1.1),
    "灵应寺": Scene(_ground(sights.temple), sky="dusk", land="stone", relief=0.9),
    "天龙寺": Scene(_ground(sights.pagodas), land="stone", relief=1.0),
    "十宝斋": Scene(_ground(sights.town), sky="dusk", land="stone", relief=0.6),
    "绣玉谷": Scene(_ground(sights.flower_gorge), land="grass", relief=1.1),
    "铸剑谷": Scene(_ground(sights.forge), sky="dusk", land="dry", relief=1.2),
    "锦屏山": Scene(_near(sights.forest), sky="jade", land="grass", relief=1.6),
    "水仙庄": Scene(_ground(sights.lake_manor), sky="mist", land="grass"),
    "回雁楼": Scene(_ground(sights.tower), sky="dusk", land="stone", relief=0.8),
    "剑湖宫": Scene(_ground(sights.lake_palace), sky="jade", land="stone"),
    "慈宁宫": Scene(_ground(sights.palace), land="stone", relief=0.6),
    "重阳宫": Scene(_ground(sights.taoist), sky="frost", land="snow", relief=1.3),
    "长乐里": Scene(_ground(sights.town), sky="night", land="stone", relief=0.6),
    "绿竹巷": Scene(_ground(sights.bamboo_lane), sky="jade", land="grass", relief=0.7),
    "光明顶": Scene(_ground(sights.summit), sky="sunset", land="stone", relief=0.6),
    "燕子坞": Scene(_ground(sights.water_village), sky="mist", land="grass", relief=0.6),
    "冰火岛": Scene(_ground(sights.volcano_isle), sky="frost", land="snow", relief=0.5),
    "星宿海": Scene(_ground(sights.starry_sea), sky="night", land="sand", relief=0.4),
    "灵蛇岛": Scene(_ground(sights.snake_isle), land="sand", relief=0.5),
    "玄真观": Scene(_ground(sights.taoist), sky="mist", land="stone", relief=1.2),
    "万劫谷": Scene(_near(sights.gorge), sky="night", land="dry", relief=1.3),
    "悬空寺": Scene(_near(sights.hanging_temple), land="stone", relief=1.1),
    "峨眉山": Scene(_near(sights.temple_peaks), sky="mist", land="grass", relief=1.6),
    "思过崖": Scene(_near(sights.cliff_side), sky="frost", land="stone", relief=1.2),
    "玉虚观": Scene(_ground(sights.taoist), sky="dusk", land="stone", relief=1.0),
    "风陵渡": Scene(_ground(sights.ferry), sky="mist", land="sand", relief=0.7),
    "盘龙谷": Scene(_near(sights.gorge), sky="jade", land="grass", relief=1.1),
    "绝情谷": Scene(_ground(sights.flower_gorge), sky="mist", land="grass", relief=1.3),
    "枯草岭": Scene(_ground(sights.dry_hills), sky="dusk", land="dry", relief=0.6),
    "曼陀山庄": Scene(_ground(sights.flower_manor), land="grass", relief=0.7),
    "天龙古刹": Scene(_ground(sights.pagodas), sky="dusk", land="stone", relief=1.1),
    "小天龙洞": Scene(_ground(sights.cave), sky="night", land="stone", relief=1.2),
    "归云山庄": Scene(_ground(sights.mountain_manor), sky="mist", land="grass", relief=1.4),
    "落日马场": Scene(_ground(sights.ranch), sky="sunset", land="grass", relief=0.5),
    "慕容山庄": Scene(_ground(sights.lake_manor), sky="jade", land="grass", relief=0.8),
    "黑木崖": Scene(_near(sights.dark_cliff), sky="night", land="stone", relief=1.3),
}


def scene_of(name):
    """The stage's scene; a stage the list does not know stops the build, so that none is left on a bare field."""
    try:
        return SCENES[name]
    except KeyError:
        raise ValueError(f"the stage {name} has no scene") from None


def pictures(stage, name):
    """The stage's field and its card: one drawing, at the screen's density and at the card's."""
    scene = scene_of(name)
    arguments = (*FIELD, stage * 7 + 3)
    options = {"ground": True, "sky": scene.sky, "land": scene.land, "relief": scene.relief, "sights": scene.sights}
    return landscape_picture(1, *arguments, **options), landscape_picture(CARD_DENSITY, *arguments, **options)
