"""How each effect folder looks: the motif of its hit, flight, cast and area, and its palette.

A skill that reaches far casts, flies and hits; one that fights up close dashes in and hits; an inner art only casts,
and shows its area too when its buff lands on the enemy. Folders that share a motif and a palette share their frames.
"""

from dataclasses import dataclass


@dataclass(frozen=True)
class Look:
    palette: str
    hit: str = ""
    fly: str = ""
    cast: str = ""
    area: str = ""


def near(hit, palette, area=""):
    return Look(palette, hit=hit, area=area)


def far(hit, fly, palette, area=""):
    return Look(palette, hit=hit, fly=fly, cast="gather", area=area)


def art(cast, palette, area=""):
    return Look(palette, cast=cast, area=area)


LOOKS = {
    # Plain attacks.
    "乱拳": near("fist", "ink"),
    "内功攻击": far("finger", "orb", "jade"),
    "法术攻击": far("shock", "orb", "violet"),
    "远程普攻": far("needles", "volley", "earth"),
    # Fists and palms.
    "基本拳法": near("fist", "earth"),
    "通臂拳": near("fist", "gold"),
    "白猿短臂拳": near("fist", "storm"),
    "伏虎掌法": near("palm", "earth"),
    "西凉掌法": near("palm", "azure"),
    "螳螂拳": near("claw", "jade"),
    "形意拳": near("fist", "violet"),
    "马步冲拳": near("fist", "crimson"),
    "罗汉出山拳": near("fist", "gold", "ripple"),
    "寒冰掌": near("frost", "frost"),
    "六合掌": near("palm", "jade"),
    "达摩七手": near("palm", "gold", "ripple"),
    "玄冥神掌": far("palm", "wave", "dusk"),
    "降龙神掌": far("whirl", "wave", "gold", "ripple"),
    "如来神掌": far("palm", "wave", "gold", "ripple"),
    "吸心大法": far("vortex", "orb", "violet", "storm"),
    # Fingers and claws.
    "二指禅": near("finger", "gold"),
    "迷踪指": far("finger", "beam", "violet"),
    "鹰爪功": far("claw", "wave", "earth"),
    "易扬指": far("finger", "beam", "azure"),
    "白眉爪": near("claw", "storm"),
    "参合指": far("finger", "beam", "jade"),
    "拈花指": far("petals", "leaves", "rose"),
    "折梅神手": near("petals", "crimson"),
    "无相劫指": far("finger", "beam", "ink"),
    "九阴白骨爪": far("claw", "wave", "bone"),
    "天竺佛指": far("finger", "beam", "gold"),
    "双龙入海": far("whirl", "wave", "azure"),
    "六脉神剑": far("slash", "beam", "azure"),
    "七星暗灭指": far("stars", "beam", "dusk"),
    "多罗叶指": far("petals", "leaves", "jade", "ripple"),
    "弹指神通": far("finger", "beam", "storm", "ripple"),
    # Kicks.
    "通用腿法": near("kick", "earth"),
    "太祖腿法": near("kick", "crimson"),
    "扫堂腿": near("kick", "ink", "ripple"),
    "罗汉戳脚": near("kick", "gold"),
    "潭腿": near("kick", "azure"),
    "鸳鸯腿": near("kick", "rose"),
    "旋风腿": near("whirl", "storm", "storm"),
    "追魂腿": near("kick", "dusk"),
    "龟牛踢": near("smash", "earth"),
    "关西腿法": near("kick", "flame"),
    "番子地蹚": near("smash", "ink"),
    "达摩腿": near("kick", "gold", "ripple"),
    "虎鹤鸳鸯腿": near("kick", "jade"),
    "连环迷踪腿": far("kick", "wave", "violet"),
    "大力金刚腿": far("smash", "wave", "gold"),
    "天残脚": far("kick", "wave", "crimson", "ripple"),
    # Lightness.
    "低级轻功": near("streak", "jade"),
    "中级轻功": near("streak", "azure"),
    "高级轻功": near("streak", "violet"),
    "移形换影": near("streak", "dusk", "storm"),
    # Weapons.
    "五郎棍法": far("smash", "wave", "earth"),
    "两仪剑法": far("slash", "wave", "jade"),
    "点苍剑法": far("slash", "wave", "azure"),
    "金蛇剑法": far("poison", "beam", "venom"),
    "三才刀法": far("cleave", "wave", "earth"),
    "全真剑法": far("slash", "wave", "storm"),
    "罗汉刀法": far("cleave", "wave", "gold"),
    "三雷炮锤": far("shock", "orb", "storm"),
    "达摩剑法": far("slash", "wave", "gold"),
    "禅宗棍法": far("smash", "wave", "gold", "ripple"),
    "金轮大法": far("wheel", "orb", "gold"),
    "玉女素心剑": far("slash", "wave", "rose"),
    "辟邪剑谱": far("slash", "beam", "crimson"),
    "万剑归宗": far("needles", "volley", "storm", "rain"),
    "打狗棒法": far("smash", "wave", "jade", "ripple"),
    "独孤九剑": far("slash", "beam", "ink", "rain"),
    # Inner arts.
    "返老还童": art("aura", "jade"),
    "接化发": art("gather", "azure"),
    "禅宗": art("lotus", "gold"),
    "隔山打牛": art("aura", "earth", "ripple"),
    "金钟罩": art("bell", "gold"),
    "铁布衫": art("bell", "earth"),
    "借气回元": art("gather", "jade", "ripple"),
    "护体神功": art("aura", "gold"),
    "化功大法": art("aura", "venom", "ripple"),
    "小无相功": art("aura", "storm"),
    "天元心法": art("aura", "violet"),
    "龙象般若功": art("aura", "crimson"),
    "大迦叶气罩": art("bell", "azure"),
    "嫁衣神功": art("aura", "flame", "ripple"),
    "大悲千叶": art("lotus", "rose"),
    "三花聚顶": art("lotus", "jade"),
    # What weapons release.
    "暴雨梨花": far("needles", "volley", "rose", "rain"),
    "漫天飞羽": far("needles", "leaves", "storm"),
    "爆杀弩": far("flame", "bolt", "flame"),
    "震击": near("shock", "gold"),
    "剑气激荡": far("slash", "wave", "azure", "ripple"),
    "夺命连发": far("needles", "volley", "ink"),
}
