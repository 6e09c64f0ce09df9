"""The names observers type that the d3-celestial data do not give: the Caldwell numbers, the
common names of the showpieces, and the few naked-eye showpieces the source lacks.
data/build/build_full_cat.py puts them into FULL.CAT and the name table.

Each object is named by a designation in the blank-free form data/build/build_full_cat.py gives
its names ("NGC5139", "C41", "BET1CYG").
"""

# The Caldwell list: 109 bright deep-sky objects that Messier's list lacks, numbered from
# north to south, as Patrick Moore published it (Sky & Telescope, December 1995; the list
# with positions at messier.seds.org/xtra/similar/caldwell.html), with its later mends: C89
# is NGC 6087 (the S Normae cluster), C100 the lambda Centauri cluster IC 2944. C14 (the
# Double Cluster, NGC 869 and 884) stands for NGC 869, C33 (the Veil's eastern arc) for
# NGC 6992, C49 (the Rosette Nebula, NGC 2237-9) for NGC 2238, the part the source holds.
# C9 (Sh2-155), C41 (the Hyades) and C99 (the Coalsack) carry their Caldwell numbers in the
# source itself.
CALDWELL = (
    "NGC188 NGC40 NGC4236 NGC7023 IC342 NGC6543 NGC2403 NGC559 C9 NGC663 "          # 1-10
    "NGC7635 NGC6946 NGC457 NGC869 NGC6826 NGC7243 NGC147 NGC185 IC5146 NGC7000 "   # 11-20
    "NGC4449 NGC7662 NGC891 NGC1275 NGC2419 NGC4244 NGC6888 NGC752 NGC5005 NGC7331 "  # -30
    "IC405 NGC4631 NGC6992 NGC6960 NGC4889 NGC4559 NGC6885 NGC4565 NGC2392 NGC3626 "  # -40
    "C41 NGC7006 NGC7814 NGC7479 NGC5248 NGC2261 NGC6934 NGC2775 NGC2238 NGC2244 "  # 41-50
    "IC1613 NGC4697 NGC3115 NGC2506 NGC7009 NGC246 NGC6822 NGC2360 NGC3242 NGC4038 "  # -60
    "NGC4039 NGC247 NGC7293 NGC2362 NGC253 NGC5694 NGC1097 NGC6729 NGC6302 NGC300 "  # 61-70
    "NGC2477 NGC55 NGC1851 NGC3132 NGC6124 NGC6231 NGC5128 NGC6541 NGC3201 NGC5139 "  # -80
    "NGC6352 NGC6193 NGC4945 NGC5286 IC2391 NGC6397 NGC1261 NGC5823 NGC6087 NGC2867 "  # -90
    "NGC3532 NGC3372 NGC6752 NGC4755 NGC6025 NGC2516 NGC3766 NGC4609 C99 IC2944 "  # 91-100
    "NGC6744 IC2602 NGC2070 NGC362 NGC4833 NGC104 NGC6101 NGC4372 NGC3195"        # 101-109
).split()
assert len(CALDWELL) == 109

# Common names of the showpieces, as observers write them, and the object each means. The
# key of a name ignores letter case, blanks and apostrophes, and takes a spelt-out Greek
# letter at the start for its three-letter form, so "OMEGA CEN" also stands for "OME CEN"
# and "omegacen".
SHOWPIECES = [
    ("OMEGA CENTAURI", "NGC5139"), ("OMEGA CEN", "NGC5139"), ("OMEGA CEN CLUSTER", "NGC5139"),
    ("47 TUCANAE", "NGC104"), ("47 TUC", "NGC104"),
    ("ETA CARINAE", "HD93308"), ("ETA CAR", "HD93308"),
    ("CARINA NEBULA", "NGC3372"), ("ETA CARINAE NEBULA", "NGC3372"),
    ("ETA CAR NEBULA", "NGC3372"), ("GREAT CARINA NEBULA", "NGC3372"),
    ("JEWEL BOX", "NGC4755"), ("KAPPA CRUCIS CLUSTER", "NGC4755"),
    ("LMC", "PGC17223"), ("LARGE MAGELLANIC CLOUD", "PGC17223"),
    ("SMC", "NGC292"), ("SMALL MAGELLANIC CLOUD", "NGC292"),
    ("ALPHA CENTAURI", "ALF1CEN"), ("ALBIREO", "BET1CYG"), ("BETA CYGNI", "BET1CYG"),
    ("DOUBLE CLUSTER", "NGC869"), ("H PERSEI", "NGC869"), ("CHI PERSEI", "NGC884"),
    ("H AND CHI PERSEI", "NGC869"),
    ("HYADES", "C41"), ("PLEIADES", "M45"), ("SEVEN SISTERS", "M45"),
    ("BEEHIVE", "M44"), ("BEEHIVE CLUSTER", "M44"), ("PRAESEPE", "M44"),
    ("COATHANGER", "CR399"), ("BROCCHI'S CLUSTER", "CR399"),
    ("COALSACK", "C99"), ("COALSACK NEBULA", "C99"),
    ("SOUTHERN PLEIADES", "IC2602"), ("THETA CARINAE CLUSTER", "IC2602"),
    ("TARANTULA NEBULA", "NGC2070"), ("TARANTULA", "NGC2070"), ("30 DORADUS", "NGC2070"),
    ("CENTAURUS A", "NGC5128"), ("SCULPTOR GALAXY", "NGC253"), ("SILVER DOLLAR", "NGC253"),
    ("ORION NEBULA", "M42"), ("GREAT ORION NEBULA", "M42"),
    ("ANDROMEDA GALAXY", "M31"), ("ANDROMEDA", "M31"), ("TRIANGULUM GALAXY", "M33"),
    ("LAGOON NEBULA", "M8"), ("TRIFID NEBULA", "M20"), ("EAGLE NEBULA", "M16"),
    ("OMEGA NEBULA", "M17"), ("SWAN NEBULA", "M17"), ("RING NEBULA", "M57"),
    ("DUMBBELL NEBULA", "M27"), ("WHIRLPOOL GALAXY", "M51"), ("SOMBRERO GALAXY", "M104"),
    ("HERCULES CLUSTER", "M13"), ("GREAT HERCULES CLUSTER", "M13"),
    ("WILD DUCK CLUSTER", "M11"), ("CRAB NEBULA", "M1"), ("BODE'S GALAXY", "M81"),
    ("CIGAR GALAXY", "M82"), ("BUTTERFLY CLUSTER", "M6"), ("PTOLEMY CLUSTER", "M7"),
    ("ALPHA PERSEI CLUSTER", "CR39"), ("MELOTTE 20", "CR39"), ("MEL 20", "CR39"),
    ("COMA STAR CLUSTER", "CR256"), ("MELOTTE 111", "CR256"), ("MEL 111", "CR256"),
    ("NORTH AMERICA NEBULA", "NGC7000"), ("VEIL NEBULA", "NGC6992"),
    ("EASTERN VEIL", "NGC6992"), ("WESTERN VEIL", "NGC6960"), ("WITCH'S BROOM", "NGC6960"),
    ("HELIX NEBULA", "NGC7293"), ("CAT'S EYE NEBULA", "NGC6543"),
    ("BLINKING PLANETARY", "NGC6826"), ("ESKIMO NEBULA", "NGC2392"),
    ("GHOST OF JUPITER", "NGC3242"), ("SATURN NEBULA", "NGC7009"),
    ("BLUE SNOWBALL", "NGC7662"), ("BUBBLE NEBULA", "NGC7635"), ("IRIS NEBULA", "NGC7023"),
    ("COCOON NEBULA", "IC5146"), ("CAVE NEBULA", "C9"), ("FLAMING STAR NEBULA", "IC405"),
    ("ROSETTE NEBULA", "NGC2238"), ("CHRISTMAS TREE CLUSTER", "NGC2264"),
    ("CRESCENT NEBULA", "NGC6888"), ("NEEDLE GALAXY", "NGC4565"), ("WHALE GALAXY", "NGC4631"),
    ("ANTENNAE", "NGC4038"), ("BARNARD'S GALAXY", "NGC6822"),
    ("EIGHT BURST NEBULA", "NGC3132"), ("SOUTHERN RING NEBULA", "NGC3132"),
    ("BUG NEBULA", "NGC6302"), ("BUTTERFLY NEBULA", "NGC6302"),
    ("LAMBDA CENTAURI NEBULA", "IC2944"), ("RUNNING CHICKEN NEBULA", "IC2944"),
    ("OMICRON VELORUM CLUSTER", "IC2391"), ("TAU CANIS MAJORIS CLUSTER", "NGC2362"),
    ("WISHING WELL CLUSTER", "NGC3532"), ("OWL CLUSTER", "NGC457"), ("ET CLUSTER", "NGC457"),
    ("PERSEUS A", "NGC1275"), ("HUBBLE'S VARIABLE NEBULA", "NGC2261"),
    ("GEM CLUSTER", "NGC3293"), ("HORSEHEAD NEBULA", "B33"), ("FLAME NEBULA", "NGC2024"),
    ("SPINDLE GALAXY", "NGC3115"),
]

# Naked-eye showpieces the source lacks, from SIMBAD (CDS, Strasbourg; simbad.cds.unistra.fr):
# ICRS position (J2000), and the visual magnitude. Eta Carinae is missing from the source's
# star set; its brightness has wandered from -1 to 8 since 1840, and 4.3 is its V in recent
# years (AAVSO light curves).
ADDED_STARS = [
    # source, common name, Bayer letter, constellation, HD, RA (h m s), Dec (d m s), V
    ("HD 93308", "Eta Carinae", "\u03b7", "Car", "HD 93308", (10, 45, 3.59), (-59, 41, 4.3),
     4.3),
]

# Deep-sky objects of the Caldwell list the source lacks: positions from SIMBAD (ICRS), visual
# magnitudes from the Caldwell list (see above).
ADDED_DSOS = [
    # designation, common name, type, RA (h m s), Dec (d m s), V
    ("NGC 4559", "", "s", (12, 35, 57.7), (27, 57, 36), 9.9),
    ("NGC 4565", "Needle Galaxy", "s", (12, 36, 20.8), (25, 59, 16), 9.6),
]

# Other names of objects in the source, which it does not give.
MORE_NAMES = {
    "C9": ["SH2-155", "Cave Nebula"],
    "C41": ["MEL25", "Hyades"],
    "C99": ["Coalsack"],
}

# Names that stand on two objects, and the one the plain name means where that is not the
# first of them in the catalogue's order (Messier objects, then stars brightest first, then
# the rest).
PREFERRED = {
    "CATS EYE": "NGC6543",   # the Cat's Eye Nebula, not M94
    "JELLYFIS": "IC443",     # the Jellyfish Nebula, not M30
    "CENTAURU": "NGC5128",   # Centaurus A
    "INTERGAL": "NGC2419",   # the Intergalactic Wanderer
    "LITTLE S": "NGC7814",   # the Little Sombrero
}
