"""Who is who: stance, weapon, face, the colours of robe, trim and sash, and what is worn."""

from . import insects, quadrupeds, reptiles, targets, wildlife
from .palette import *  # noqa: F403 (the table names nearly every dye)
from .person import Person as P

#: By the sect table's `Head`.
HEROES = {
    "角色-01": P("pole", "spear", "bold", BLUE, GOLD, RED, "tonsure headband scarf apron"),
    "角色-02": P("aim", "gold_force", "bold", GOLD, WINE, WINE, "long tresses fringe headband coronet pendant"),
    "角色-03": P("crane", "sword", "lady", WHITE, LILAC, LILAC, "slim long wide streamer tresses loops parted", FAIR),
    "角色-04": P("flow", "frost_force", "lady", SKY, WHITE, BLUE, "slim long wide tresses parted coronet fur", FAIR, WHITE),
    "角色-05": P("lunge", "sword", "cool", BLUE, WHITE, RED, "long wide ponytail fringe pendant", FAIR),
    "角色-06": P("sneak", "dagger", "bold", TEAL, CREAM, ORANGE, "ponytail fringe headband scarf"),
    "角色-07": P("flow", "", "bold", WHITE, BLACK, BLACK, "long wide topknot combed goatee taiji", hair=GREY),
    "角色-08": P("box", "fire_force", "fierce", RED, GOLD, BLACK, "burly shirtless vest mane fringe circlet beads"),
    "角色-09": P("pole", "bamboo", "eager", SLATE, OCHRE, RED, "ragged sleeveless sack mane fringe headband"),
    "角色-10": P("pray", "staff", "bold", SAFFRON, CREAM, RED, "long wide kasaya tonsure beads"),
}

#: By the monster table's `Icon`. Several monsters share a figure, so each suits as many of its names as it can.
FOES = {
    "003": P("box", "", "stern", BRONZE, GOLD, UMBER, "shirtless rivets tonsure", BRONZE, BROWN),
    "006": P("strike", "sabre", "fierce", SLATE, OCHRE, WHITE, "ragged mane fringe headband stubble scar", TANNED),
    "007": P("sneak", "dagger", "sly", BROWN, CREAM, SLATE, "sack combed kerchief moustache"),
    "008": P("lunge", "sword", "stern", OLIVE, CREAM, UMBER, "combed straw_hat stubble scarf"),
    "009": P("trail", "sword", "cool", SILVER, NAVY, NAVY, "long topknot fringe goatee"),
    "010": P("pole", "staff", "sly", SLATE, CREAM, OCHRE, "combed cloth_cap"),
    "011": P("guard", "sabre", "fierce", GREEN, BROWN, RED, "quiver vest combed kerchief moustache", TANNED),
    "012": P("stand", "halberd", "stern", STONE, OCHRE, SLATE, "burly ragged armour death_mask helmet", STONE),
    "013": P("stand", "cane", "elder", GREY, BROWN, OCHRE, "short burly ragged mane combed whiskers", TANNED, SILVER),
    "014": P("pole", "staff", "roar", ORANGE, CREAM, UMBER, "fat shirtless tonsure beads"),
    "015": P("claw", "", "roar", WINE, BLACK, BLACK, "long mane topknot combed circlet", TANNED, GREY),
    "016": P("strike", "cleaver", "stern", NAVY, SILVER, RED, "armour combed goatee helmet"),
    "017": P("guard", "brush", "sly", RED, GOLD, TEAL, "long wide combed official_hat moustache apron", FAIR),
    "018": P("guard", "wheel", "fierce", SAFFRON, SAFFRON, WINE, "burly long sleeveless kasaya tonsure whiskers", TANNED),
    "019": P("trail", "sabre", "wicked", BLACK, GOLD, RED, "cape armour hood"),
    "020": P("pray", "ringed_staff", "sly", GOLD, WHITE, RED, "long wide kasaya abbot_crown beads"),
    "021": P("pray", "cane", "sage", OCHRE, CREAM, BROWN, "long wide long_beard long_brows gourd", hair=WHITE),
    "022": P("push", "fire_force", "elder", BROWN, GOLD, WINE, "burly long wide mane combed coronet fur", hair=SILVER),
    "026": P("crane", "sabre", "wicked", PURPLE, SILVER, BLACK, "scarf ponytail fringe mask", hair=SILVER),
    "027": P("lunge", "sword", "proud", RED, WHITE, BLACK, "slim long ponytail parted", FAIR),
    "028": P("trail", "sword", "wicked", NAVY, SKY, WINE, "long cape tresses fringe mask straw_hat", FAIR),
    "029": P("strike", "sabre", "lady", ROSE, WHITE, GREEN, "slim buns fringe apron", FAIR),
    "030": P("shoulder", "axe", "roar", BROWN, CREAM, RED, "burly shirtless fur mane combed headband horns", SWARTHY),
    "037": P("guard", "sabre", "stern", NAVY, RED, RED, "combed constable_hat moustache apron"),
    "038": P("guard", "sword", "proud", MINT, TEAL, PURPLE, "slim long quiver tresses topknot parted", FAIR),
    "044": P("strike", "sword", "wicked", BLACK, RED, PURPLE, "long wide mane ponytail fringe scar", FAIR, WHITE),
    "045": P("shoulder", "cleaver", "fierce", SLATE, OCHRE, BROWN, "burly shirtless vest topknot combed whiskers apron", TANNED),
    "046": P("push", "gold_force", "stern", UMBER, OCHRE, SLATE, "burly cape combed whiskers fur_hat gourd", TANNED),
    "048": P("guard", "fan", "sly", LILAC, GOLD, NAVY, "long wide fringe coronet pendant", FAIR),
    "051": P("trail", "sword", "cool", CREAM, GOLD, BLUE, "long wide tresses combed coronet goatee", FAIR, SILVER),
    "052": P("push", "fire_force", "bold", WHITE, RED, RED, "long cape topknot fringe apron", FAIR),
    "056": P("push", "dark_force", "wicked", PURPLE, GOLD, WINE, "long wide cape tresses parted coronet fur", FAIR, SILVER),
    "057": P("guard", "whisk", "crone", GREY, WHITE, BLACK, "slim long wide wimple beads", FAIR, GREY),
    "060": P("guard", "fan", "proud", ROSE, GOLD, WINE, "slim long wide streamer tresses loops parted blossom", FAIR),
    "063": P("shoulder", "club", "stern", WINE, OCHRE, UMBER, "burly shirtless ragged goat_head", CREAM, WHITE),
}

#: The rest of the monster table's `Icon`s, each a function that draws on a canvas.
BEASTS = {
    "001": targets.sandbag,
    "002": targets.wooden_post,
    "004": quadrupeds.bear,
    "005": wildlife.hawk,
    "023": wildlife.ape,
    "024": wildlife.night_owl,
    "025": quadrupeds.moon_wolf,
    "031": quadrupeds.hungry_wolf,
    "032": quadrupeds.tiger,
    "033": quadrupeds.boar,
    "034": quadrupeds.lion,
    "035": quadrupeds.spirit_fox,
    "036": wildlife.tree_demon,
    "039": quadrupeds.man_eater,
    "040": reptiles.toad,
    "041": reptiles.ringed_snake,
    "042": reptiles.cobra,
    "043": reptiles.python,
    "047": insects.wasp,
    "049": insects.beetle,
    "050": insects.ant,
    "053": reptiles.shark,
    "054": reptiles.flood_dragon,
    "055": reptiles.turtle,
    "058": insects.scorpion,
    "059": insects.centipede_king,
    "061": insects.golden_centipede,
    "062": quadrupeds.rhino,
}

#: The people of the pages, by sprite name.
TOWNSFOLK = {
    "master": P("offer", "cane", "sage", WHITE, TEAL, TEAL, "long wide topknot combed long_beard long_brows", hair=WHITE),
    "youth": P("stand", "bowl", "eager", OCHRE, SLATE, BROWN, "ragged sack topknot fringe"),
    "meditation": P("lotus", "", "serene", SKY, WHITE, NAVY, "tresses topknot fringe"),
    "servant": P("stand", "broom", "eager", TEAL, CREAM, CREAM, "combed cloth_cap apron"),
    "escort_guard": P("guard", "sabre", "bold", NAVY, GOLD, RED, "burly banner vest topknot combed headband whiskers"),
}
