#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Build STARS.DAT, the suite's star catalogue of constellation stick figures.

Sources (all from Debian packages, read from their installed paths):
  - Positions (J2000), visual magnitudes, HR and HD numbers: the Yale Bright
    Star Catalogue, 5th revised edition, as shipped by the package xplanet in
    /usr/share/xplanet/stars/BSC.
  - Figures: the "Western" culture of /usr/share/kstars/clines.dat (package
    kstars-data): polylines of HD numbers, "M" starts a line, "D" draws to
    the next star.
  - Proper names: IAU-approved names of the western sky culture,
    /usr/share/stellarium/skycultures/western/star_names.fab, keyed by HIP
    number and joined to HD numbers through
    /usr/share/stellarium/stars/default/cross-id.dat (package stellarium-data).

Each figure becomes the stars of its polylines in drawing order; a star where
the pen is lifted (an "M" line) carries its constellation code in lower case.
Where the catalogue lists one naked-eye star as several records (components
closer than SAME_STAR_ARCSEC), a figure star is written once for all of them:
at the brightest component's place, with their combined magnitude.
Figures follow the order of the suite's constellation table. Output is
deterministic: same sources, same bytes.

Usage: python3 tools/make_stars_dat.py --out data/STARS.DAT [--sample data/stars_sample.csv]
"""

import argparse
import math
import sys
import unicodedata

BSC_PATH = "/usr/share/xplanet/stars/BSC"
CLINES_PATH = "/usr/share/kstars/clines.dat"
STAR_NAMES_PATH = "/usr/share/stellarium/skycultures/western/star_names.fab"
CROSS_ID_PATH = "/usr/share/stellarium/stars/default/cross-id.dat"

# The suite's constellation table, in its order; figures are written in this order.
CONSTELLATIONS = [
    "UMI", "UMA", "LYN", "CAM", "CAS", "CEP", "DRA", "AND", "PEG", "LAC", "CYG",
    "PER", "AUR", "GEM", "CNC", "LEO", "LMI", "CVN", "COM", "BOO", "CRB", "HER",
    "LYR", "DEL", "EQU", "PSC", "TRI", "ARI", "TAU", "CMI", "SGE", "VUL", "CET",
    "ORI", "MON", "SEX", "VIR", "SER", "OPH", "AQL", "HYA", "CAP", "AQR", "ERI",
    "FOR", "LEP", "CMA", "CRT", "CRV", "LIB", "SCO", "SGR", "SCT", "CRA", "MIC",
    "PSA", "SCL", "GRU", "IND", "PHE", "HOR", "DOR", "CAE", "PIC", "CAR", "COL",
    "PUP", "VEL", "PYX", "ANT", "CRU", "CEN", "LUP", "NOR", "ARA", "TEL", "TUC",
    "HYI", "OCT", "RET", "MEN", "VOL", "CHA", "MUS", "APS", "CIR", "TRA", "PAV",
]

# clines.dat names its figures only in comment lines.
FIGURE_NAMES = {
    "Andromeda": "AND", "Antlia": "ANT", "Apus": "APS", "Aquarius": "AQR",
    "Aquila": "AQL", "Ara": "ARA", "Aries": "ARI", "Auriga": "AUR",
    "Bootes": "BOO", "Caelum": "CAE", "Camelopardalis": "CAM", "Cancer": "CNC",
    "Canes Venatici": "CVN", "Canis Major": "CMA", "Canis Minor": "CMI",
    "Capricornus": "CAP", "Carina": "CAR", "Cassiopeia": "CAS",
    "Centaurus": "CEN", "Cepheus": "CEP", "Cetus": "CET", "Chamaeleon": "CHA",
    "Circinus": "CIR", "Columba": "COL", "Coma Berenices": "COM",
    "Corona Australis": "CRA", "Corona Borealis": "CRB", "Corvus": "CRV",
    "Crater": "CRT", "Crux": "CRU", "Cygnus": "CYG", "Delphinus": "DEL",
    "Dorado": "DOR", "Draco": "DRA", "Equuleus": "EQU", "Eridanus": "ERI",
    "Fornax": "FOR", "Gemini": "GEM", "Grus": "GRU", "Hercules": "HER",
    "Horologium": "HOR", "Hydra": "HYA", "Hydrus": "HYI", "Indus": "IND",
    "Lacerta": "LAC", "Leo": "LEO", "LeoMinor": "LMI", "Leo Minor": "LMI",
    "Lepus": "LEP", "Libra": "LIB", "Lupus": "LUP", "Lynx": "LYN", "Lyra": "LYR",
    "Mensa": "MEN", "Microscopium": "MIC", "Monoceros": "MON", "Musca": "MUS",
    "Norma": "NOR", "Octans": "OCT", "Ophiuchus": "OPH", "Orion": "ORI",
    "Pavo": "PAV", "Pegasus": "PEG", "Perseus": "PER", "Phoenix": "PHE",
    "Pictor": "PIC", "Pisces": "PSC", "Piscis Austrinus": "PSA",
    "Puppis": "PUP", "Pyxis": "PYX", "Reticulum": "RET", "Sagitta": "SGE",
    "Sagittarius": "SGR", "Scorpius": "SCO", "Sculptor": "SCL", "Scutum": "SCT",
    "Serpens Caput": "SER", "Serpens Cauda": "SER", "Serpens": "SER",
    "Sextans": "SEX", "Taurus": "TAU", "Telescopium": "TEL",
    "Triangulum": "TRI", "Triangulum Australe": "TRA", "Tucana": "TUC",
    "Ursa Major": "UMA", "Ursa Minor": "UMI", "Vela": "VEL", "Virgo": "VIR",
    "Volans": "VOL", "Vulpecula": "VUL",
}

# star_names.fab reference numbers that stand for IAU catalogues of names.
IAU_REFERENCES = {"4", "6", "12", "36"}

FIGURE_END = "------"
FILE_END = "******"

# Catalogue records closer than this are one star: the naked eye resolves
# about one arc minute, so a closer pair is a single point of light.
SAME_STAR_ARCSEC = 60.0


class SourceError(Exception):
    pass


class Star:
    def __init__(self, hr, hd, ra_hours, dec_degrees, magnitude, bsc_name, components=1):
        self.hr = hr
        self.hd = hd
        self.ra_hours = ra_hours
        self.dec_degrees = dec_degrees
        self.magnitude = magnitude
        self.bsc_name = bsc_name  # e.g. "  9Alp CMa": Flamsteed, Bayer, constellation
        self.components = components  # catalogue records whose light the magnitude holds

    def label(self):
        """Bayer letter (with its index) or Flamsteed number, else the HR number."""
        flamsteed = self.bsc_name[0:3].strip()
        bayer = self.bsc_name[3:7].strip()
        return bayer or flamsteed or "HR %d" % self.hr

    def own_constellation(self):
        """The catalogue's own constellation code as it writes it, e.g. "UMa"."""
        return self.bsc_name[7:10].strip()


def read_bsc(path):
    """(HD number -> Star, every Star). Where two entries share an HD number the lower HR wins."""
    by_hd = {}
    every = []
    with open(path, encoding="ascii") as f:
        for line_no, line in enumerate(f, 1):
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            try:
                q1 = line.index('"')
                q2 = line.index('"', q1 + 1)
                dec, ra, mag = (float(v) for v in line[:q1].split())
                hr, hd, _sao = (int(v) for v in line[q2 + 1:].split())
            except ValueError as e:
                raise SourceError("%s:%d: %s" % (path, line_no, e))
            star = Star(hr, hd, ra, dec, mag, line[q1 + 1:q2].ljust(10))
            every.append(star)
            if hd and (hd not in by_hd or hr < by_hd[hd].hr):
                by_hd[hd] = star
    return by_hd, every


def separation_arcsec(a, b):
    ra1, dec1 = math.radians(a.ra_hours * 15), math.radians(a.dec_degrees)
    ra2, dec2 = math.radians(b.ra_hours * 15), math.radians(b.dec_degrees)
    # The haversine form keeps its precision for separations of a few arc seconds.
    h = (math.sin((dec2 - dec1) / 2) ** 2
         + math.cos(dec1) * math.cos(dec2) * math.sin((ra2 - ra1) / 2) ** 2)
    return math.degrees(2 * math.asin(min(1.0, math.sqrt(h)))) * 3600


def combined_magnitude(magnitudes):
    return -2.5 * math.log10(sum(10 ** (-0.4 * m) for m in magnitudes))


def same_star_groups(every):
    """HR number -> the records of its star: every record closer than
    SAME_STAR_ARCSEC to one of the group, brightest first (then by HR)."""
    by_dec = sorted(every, key=lambda s: (s.dec_degrees, s.hr))
    parent = {s.hr: s.hr for s in every}

    def root(hr):
        while parent[hr] != hr:
            parent[hr] = parent[parent[hr]]
            hr = parent[hr]
        return hr

    window = SAME_STAR_ARCSEC / 3600
    for i, a in enumerate(by_dec):
        for b in by_dec[i + 1:]:
            if b.dec_degrees - a.dec_degrees >= window:
                break
            if separation_arcsec(a, b) < SAME_STAR_ARCSEC:
                parent[root(a.hr)] = root(b.hr)
    groups = {}
    for s in every:
        groups.setdefault(root(s.hr), []).append(s)
    by_hr = {}
    for members in groups.values():
        members.sort(key=lambda s: (s.magnitude, s.hr))
        for s in members:
            by_hr[s.hr] = members
    return by_hr


def as_seen(star, groups):
    """The star the eye sees: the brightest component's record with the
    combined magnitude of all components (the record itself when alone)."""
    members = groups[star.hr]
    if len(members) == 1:
        return star
    primary = members[0]
    return Star(primary.hr, primary.hd, primary.ra_hours, primary.dec_degrees,
                round(combined_magnitude(s.magnitude for s in members), 2), primary.bsc_name,
                len(members))


def name_of(star, groups, names, figure_hd):
    """The IAU name of the primary, else of the figure's own record, else of another component."""
    members = groups[star.hr]
    for hd in [members[0].hd, figure_hd] + [s.hd for s in members[1:]]:
        if names.get(hd):
            return names[hd]
    return None


def read_figures(path):
    """abbreviation -> list of (HD number, pen down) in drawing order."""
    figures = {}
    culture = None
    current = None
    with open(path, encoding="utf-8") as f:
        for line_no, raw in enumerate(f, 1):
            line = raw.strip()
            if line.startswith("C "):
                culture = line[2:].strip()
                continue
            if culture != "Western" or not line:
                continue
            if line.startswith("#"):
                name = line[1:].strip()
                if name:
                    if name not in FIGURE_NAMES:
                        raise SourceError("%s:%d: unknown figure %r" % (path, line_no, name))
                    current = FIGURE_NAMES[name]
                    figures.setdefault(current, [])
                continue
            code, _, number = line.partition(" ")
            if code not in ("M", "D") or current is None:
                raise SourceError("%s:%d: unexpected line %r" % (path, line_no, line))
            figures[current].append((int(number), code == "D"))
    return figures


def read_hd_by_hip(path):
    hd_by_hip = {}
    with open(path, encoding="ascii") as f:
        for line in f:
            if line.startswith("#"):
                continue
            cols = line.rstrip("\r\n").split("\t")
            if len(cols) < 4 or not cols[0].isdigit() or not cols[3].isdigit():
                continue
            hd_by_hip.setdefault(int(cols[0]), []).append(int(cols[3]))
    return hd_by_hip


def ascii_name(name):
    name = name.replace("\u2019", "'")
    name = unicodedata.normalize("NFKD", name)
    return "".join(ch for ch in name if ord(ch) < 128 and ch not in '",')


def read_iau_names(path, hd_by_hip):
    """HD number -> the first IAU-approved name listed for the star."""
    names = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.lstrip().startswith("#") or "|" not in line:
                continue
            hip_text, rest = line.split("|", 1)
            q1 = rest.find('"')
            q2 = rest.find('"', q1 + 1)
            if not hip_text.strip().isdigit() or q1 < 0 or q2 < 0:
                continue
            refs = set(rest[q2 + 1:].replace(")", " ").replace(",", " ").split())
            if not refs & IAU_REFERENCES:
                continue
            for hd in hd_by_hip.get(int(hip_text), []):
                names.setdefault(hd, ascii_name(rest[q1 + 1:q2]))
    return names


def basic_number(value):
    """A number as the suite's BASIC writes it: no leading zero, no trailing zeros."""
    text = ("%.2f" % value).rstrip("0").rstrip(".")
    if text in ("", "-0", "-"):
        return "0"
    if text.startswith("0."):
        text = text[1:]
    elif text.startswith("-0."):
        text = "-" + text[2:]
    return text


def split_ra(ra_hours):
    """(hours, minutes, seconds) with the seconds to 0.01 s."""
    centiseconds = round(ra_hours * 360000) % (24 * 360000)
    return (centiseconds // 360000, centiseconds % 360000 // 6000,
            (centiseconds % 6000) / 100)


def split_dec(dec_degrees):
    """(degree text with its sign, minutes, seconds) with the seconds to 0.01"."""
    centiarcsec = round(abs(dec_degrees) * 360000)
    degrees = centiarcsec // 360000
    sign = "-" if dec_degrees < 0 and centiarcsec > 0 else ""
    return (sign + str(degrees), centiarcsec % 360000 // 6000,
            (centiarcsec % 6000) / 100)


def quoted(text):
    if '"' in text:
        raise SourceError("quote inside item %r" % text)
    return '"%s"' % text


def star_record(star, abbreviation, joined, name):
    label = star.label()
    own = star.own_constellation()
    if own and own.upper() != abbreviation:
        label += " " + own
    code = abbreviation if joined else abbreviation.lower()
    h, m, s = split_ra(star.ra_hours)
    dd, dm, ds = split_dec(star.dec_degrees)
    items = [
        quoted(label + " " + code),
        str(h), str(m), basic_number(s),
        quoted(dd), str(dm), basic_number(ds),
        basic_number(star.magnitude),
        str(star.hr),
        quoted("HD %d" % star.hd),
        quoted(name),
    ]
    return ",".join(items)


def marker_record(marker):
    return ",".join([quoted(marker), "0", "0", "0", quoted("0"), "0", "0", "0", "0",
                     quoted(""), quoted("")])


def figure_records(abbreviation, polyline, stars, groups, names):
    """Records of one figure; a move to the star just drawn keeps the pen down."""
    records = []
    used = []
    previous_hd = None
    for hd, pen_down in polyline:
        if not pen_down and hd == previous_hd:
            continue
        record = stars.get(hd)
        if record is None:
            raise SourceError("%s: HD %d is not in the Bright Star Catalogue" % (abbreviation, hd))
        star = as_seen(record, groups)
        joined = pen_down or not records
        name = (name_of(record, groups, names, hd)
                or "%s %s" % (star.label(), star.own_constellation() or abbreviation))
        records.append(star_record(star, abbreviation, joined, name))
        used.append((star, name))
        previous_hd = hd
    if len(records) < 2:
        raise SourceError("%s: a figure needs at least two stars" % abbreviation)
    return records, used


def choose_sample(used, count=50):
    """Edge cases first (near 0 h, the poles, just south of the equator, brightest,
    named stars of several catalogue records), then spread."""
    unique = []
    seen = set()
    for abbreviation, star, name in used:
        if star.hr not in seen:
            seen.add(star.hr)
            unique.append((abbreviation, star, name))
    picked = []
    chosen = set()

    def take(entry):
        if entry[1].hr not in chosen and len(picked) < count:
            chosen.add(entry[1].hr)
            picked.append(entry)

    for entry in sorted(unique, key=lambda e: (e[1].magnitude, e[1].hr))[:4]:
        take(entry)
    for entry in unique:
        if -1 < entry[1].dec_degrees < 0:
            take(entry)
    for key in (lambda e: e[1].ra_hours, lambda e: -e[1].ra_hours,
                lambda e: e[1].dec_degrees, lambda e: -e[1].dec_degrees):
        take(sorted(unique, key=lambda e: (key(e), e[1].hr))[0])
    for entry in sorted(unique, key=lambda e: (e[1].magnitude, e[1].hr)):
        if entry[1].components > 1 and entry[2] != "%s %s" % (entry[1].label(), entry[1].own_constellation()):
            take(entry)
    step = max(1, len(unique) // (count - len(picked) + 1))
    for entry in unique[::step]:
        take(entry)
    return sorted(picked, key=lambda e: e[1].hr)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="STARS.DAT to write")
    parser.add_argument("--sample", help="CSV of catalogue values for a sample of the stars")
    parser.add_argument("--bsc", default=BSC_PATH)
    parser.add_argument("--clines", default=CLINES_PATH)
    parser.add_argument("--star-names", default=STAR_NAMES_PATH)
    parser.add_argument("--cross-id", default=CROSS_ID_PATH)
    args = parser.parse_args(argv)

    try:
        stars, every = read_bsc(args.bsc)
        groups = same_star_groups(every)
        figures = read_figures(args.clines)
        names = read_iau_names(args.star_names, read_hd_by_hip(args.cross_id))
        missing = [a for a in CONSTELLATIONS if a not in figures]
        extra = sorted(set(figures) - set(CONSTELLATIONS))
        if missing or extra:
            raise SourceError("figures missing %s, unexpected %s" % (missing, extra))
        lines = []
        used = []
        for abbreviation in CONSTELLATIONS:
            records, figure_stars = figure_records(abbreviation, figures[abbreviation], stars, groups, names)
            lines.extend(records)
            lines.append(marker_record(FIGURE_END))
            used.extend((abbreviation, star, name) for star, name in figure_stars)
        lines.append(marker_record(FILE_END))
    except (OSError, SourceError) as e:
        print("make_stars_dat: %s" % e, file=sys.stderr)
        return 1

    with open(args.out, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("ascii"))
    star_records = len(lines) - len(CONSTELLATIONS) - 1
    print("%s: %d figures, %d star records (%d distinct stars)"
          % (args.out, len(CONSTELLATIONS), star_records, len({s.hr for _, s, _ in used})))

    if args.sample:
        with open(args.sample, "w", encoding="ascii", newline="\n") as f:
            f.write("hr,constellation,ra_deg,dec_deg,mag,name\n")
            for abbreviation, star, name in choose_sample(used):
                f.write("%d,%s,%s,%s,%.2f,%s\n" % (
                    star.hr, abbreviation, repr(round(star.ra_hours * 15, 6)),
                    repr(round(star.dec_degrees, 6)), star.magnitude, name))
        print("%s: sample written" % args.sample)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
