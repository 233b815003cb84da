"""Stances, as joints on the figure's square. The lead side is the one toward the foe, on the right."""

from dataclasses import dataclass

from .geometry import points


@dataclass(frozen=True)
class Arm:
    elbow: complex
    hand: complex
    #: A key of hands.GESTURES, or "grip" for the hand that carries the weapon.
    gesture: str
    #: Degrees clockwise: where the weapon points from the right, or how far a gesture is turned.
    angle: float


@dataclass(frozen=True)
class Pose:
    waist: complex
    lean: float
    #: Knee and ankle of the rear leg, then of the lead leg.
    legs: list
    rear: Arm
    lead: Arm
    seated: bool = False


def _arm(joints, gesture, angle=0):
    return Arm(*points(joints), gesture, angle)


_BOW = points("76,153 56,177 124,145 126,177")
_HORSE = points("71,149 68,177 127,149 130,177")
_BACK = points("76,150 76,177 117,152 134,177")
_CRANE = points("94,150 92,177 127,122 120,149")
_UPRIGHT = points("88,151 84,177 110,151 113,177")
_STRIDE = points("83,152 74,177 116,150 121,177")
_CROUCH = points("72,160 50,177 124,150 118,177")
_LOTUS = points("60,170 110,178 140,170 92,180")

POSES = {
    "lunge": Pose(93 + 124j, 8, _BOW, _arm("62,98 48,82", "point", -115), _arm("126,105 144,100", "grip", -57)),
    "strike": Pose(99 + 124j, 5, _BOW, _arm("66,94 57,73", "grip", -122), _arm("132,104 152,98", "palm")),
    "trail": Pose(101 + 122j, 4, _STRIDE, _arm("76,105 66,122", "grip", 140), _arm("132,106 149,99", "palm", 8)),
    "guard": Pose(96 + 124j, -3, _BACK, _arm("66,110 82,120", "fist"), _arm("122,111 141,110", "grip", -66)),
    "pole": Pose(96 + 125j, 5, _HORSE, _arm("68,112 82,130", "fist", 60), _arm("124,112 136,103", "grip", -26.5)),
    "shoulder": Pose(100 + 122j, -3, _STRIDE, _arm("72,111 64,94", "grip", -122), _arm("130,107 146,112", "fist", 10)),
    "push": Pose(95 + 125j, 7, _BOW, _arm("63,106 76,121", "fist", 20), _arm("132,100 154,96", "palm")),
    "box": Pose(98 + 126j, 4, _HORSE, _arm("62,100 58,78", "fist", -90), _arm("133,100 154,97", "fist", -5)),
    "aim": Pose(92 + 123j, 5, _BOW, _arm("62,105 77,119", "fist", 20), _arm("130,96 152,91", "point", -10)),
    "flow": Pose(96 + 127j, -4, _BACK, _arm("60,98 50,78", "palm", -25), _arm("126,110 148,108", "palm", 25)),
    "crane": Pose(97 + 117j, 3, _CRANE, _arm("64,88 46,78", "palm", -60), _arm("129,94 147,86", "grip", -60)),
    "claw": Pose(96 + 127j, 11, _HORSE, _arm("64,98 56,76", "claw", -80), _arm("134,109 152,102", "claw", -20)),
    "sneak": Pose(92 + 135j, 19, _CROUCH, _arm("68,106 52,114", "fist", 150), _arm("130,125 149,122", "grip", -42)),
    "stand": Pose(98 + 120j, -1, _UPRIGHT, _arm("70,106 84,118", "fist", 30), _arm("126,107 143,102", "grip", -87)),
    "pray": Pose(97 + 120j, 0, _UPRIGHT, _arm("76,113 99,107", "palm", -8), _arm("128,108 146,104", "grip", -88)),
    "offer": Pose(102 + 120j, 0, _UPRIGHT, _arm("76,107 58,104", "grip", -92), _arm("130,110 151,108", "palm", 75)),
    "lotus": Pose(100 + 152j, 0, _LOTUS, _arm("73,140 64,156", "fist", 110), _arm("127,140 137,156", "fist", 70), True),
}
