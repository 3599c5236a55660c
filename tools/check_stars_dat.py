#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Check the shipped data files the way the suite reads them.

STARS.DAT is read item by item with the rules of the suite's BASIC item
reader and decoded as the star record reader does (single-precision right
ascension, double-precision declination stored as single). Reported: every
record decodes, the file has one figure for each of the 88 constellation
codes, no figure is shorter than two stars, every line ends in CR LF, and
each star of the sample CSV (catalogue values the generator used) is found
by its HR number within 1 arcsecond and 0.01 magnitude. Against the Bright
Star Catalogue itself (when it is installed): every star is the brightest of
the catalogue records closer than one arc minute to it (or to one another),
sits at that record's place and carries their combined magnitude.
LATLON.DAT and DRIVES.DAT are checked for the items their readers take.

Usage: python3 tools/check_stars_dat.py [--stars data/STARS.DAT]
           [--sample data/stars_sample.csv] [--bsc /usr/share/xplanet/stars/BSC]
           [--latlon data/LATLON.DAT] [--drives data/DRIVES.DAT]
Exit status 0 when every check passes.
"""

import argparse
import csv
import math
import os
import struct
import sys

# The identify mode's constellation table, typed independently of the generator.
CONSTELLATIONS = """
UMI UMA LYN CAM CAS CEP DRA AND PEG LAC CYG PER AUR GEM CNC LEO LMI CVN COM BOO
CRB HER LYR DEL EQU PSC TRI ARI TAU CMI SGE VUL CET ORI MON SEX VIR SER OPH AQL
HYA CAP AQR ERI FOR LEP CMA CRT CRV LIB SCO SGR SCT CRA MIC PSA SCL GRU IND PHE
HOR DOR CAE PIC CAR COL PUP VEL PYX ANT CRU CEN LUP NOR ARA TEL TUC HYI OCT RET
MEN VOL CHA MUS APS CIR TRA PAV
""".split()

FIGURE_END = "------"
FILE_END = "******"
END_OF_DATA = 0x1A

BSC_PATH = "/usr/share/xplanet/stars/BSC"
# Records of the Bright Star Catalogue closer than this are one naked-eye star.
SAME_STAR_ARCSEC = 60.0
# Close doubles whose fainter record the figures name, with their combined
# light; and pairs the eye can split (1' to 6.5' apart), which stay two stars.
KNOWN_MAGNITUDES = {
    "Izar": 2.59, "Castor": 1.59, "Acamar": 2.91, "Acrux": 0.76, "Algieba": 2.30,
    "Zubenelgenubi II": 2.75, "Algedi": 3.57, "Xamidimura": 3.08, "Chamukuy": 3.40, "Nu 1 Dra": 4.88,
}


class ReadFailure(Exception):
    pass


def single(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


class ItemReader:
    """Sequential-file item reader: numbers end at a blank, comma or line end;
    a quoted string runs to the next quote, then to the comma or line end; an
    unquoted string ends at a comma or line end and loses surrounding blanks."""

    def __init__(self, data):
        end = data.find(bytes([END_OF_DATA]))
        self.data = data if end < 0 else data[:end]
        self.pos = 0

    def _skip_blanks_and_line_ends(self):
        while self.pos < len(self.data) and self.data[self.pos] in b" \r\n":
            self.pos += 1

    def _skip_separator(self):
        while self.pos < len(self.data) and self.data[self.pos] == 0x20:
            self.pos += 1
        if self.pos < len(self.data) and self.data[self.pos] == ord(","):
            self.pos += 1
        elif self.data[self.pos:self.pos + 2] == b"\r\n":
            self.pos += 2

    def at_end(self):
        self._skip_blanks_and_line_ends()
        return self.pos >= len(self.data)

    def read_string(self):
        self._skip_blanks_and_line_ends()
        if self.pos >= len(self.data):
            raise ReadFailure("input past end")
        if self.data[self.pos] == ord('"'):
            close = self.data.find(b'"', self.pos + 1)
            if close < 0:
                raise ReadFailure("unterminated string at byte %d" % self.pos)
            text = self.data[self.pos + 1:close]
            self.pos = close + 1
            while self.pos < len(self.data) and self.data[self.pos] not in b",\r\n":
                self.pos += 1
        else:
            start = self.pos
            while self.pos < len(self.data) and self.data[self.pos] not in b",\r\n":
                self.pos += 1
            text = self.data[start:self.pos].strip(b" ")
        self._skip_separator()
        return text.decode("ascii")

    def read_number(self):
        self._skip_blanks_and_line_ends()
        if self.pos >= len(self.data):
            raise ReadFailure("input past end")
        start = self.pos
        while self.pos < len(self.data) and self.data[self.pos] not in b" ,\r\n":
            self.pos += 1
        text = self.data[start:self.pos].decode("ascii")
        try:
            value = float(text)
        except ValueError:
            raise ReadFailure("not a number: %r at byte %d" % (text, start))
        if not math.isfinite(value):
            raise ReadFailure("not a number: %r at byte %d" % (text, start))
        self._skip_separator()
        return value


class StarRecord:
    pass


def read_star_record(reader):
    items = []
    for kind in "SNNNSNNNNSS":
        items.append(reader.read_string() if kind == "S" else reader.read_number())
    r = StarRecord()
    r.designation = items[0]
    code = items[0][-3:]
    r.joined = not any("a" <= ch <= "z" for ch in code)
    r.abbreviation = code.upper()
    h, m, s = (single(v) for v in items[1:4])
    r.ra_hours = single(h + single(single(m + single(s / 60)) / 60))
    try:
        degrees = abs(float(items[4]))
    except ValueError:
        raise ReadFailure("declination degrees %r is not a number" % items[4])
    dec = single(degrees + (items[5] + items[6] / 60) / 60)
    r.dec_degrees = -dec if items[4].startswith("-") else dec
    r.magnitude = single(items[7])
    r.item9 = items[8]
    r.item10 = items[9]
    r.name = items[10]
    return r


def check_stars(path, sample_path, bsc_path, problems):
    with open(path, "rb") as f:
        data = f.read()
    body = data.split(bytes([END_OF_DATA]))[0]
    if body.replace(b"\r\n", b"").find(b"\n") >= 0 or body.replace(b"\r\n", b"").find(b"\r") >= 0:
        problems.append("STARS.DAT: a line does not end in CR LF")
    if not body.endswith(b"\r\n"):
        problems.append("STARS.DAT: last record not ended by CR LF")

    reader = ItemReader(data)
    figures = []
    by_hr = {}
    records = 0
    try:
        while True:
            first = read_star_record(reader)
            records += 1
            if first.designation == FILE_END:
                break
            if first.designation == FIGURE_END:
                problems.append("STARS.DAT: empty figure after figure %d" % len(figures))
                continue
            figure = [first]
            while True:
                star = read_star_record(reader)
                records += 1
                if star.designation == FIGURE_END:
                    break
                if star.designation == FILE_END:
                    raise ReadFailure("end marker inside a figure")
                figure.append(star)
            figures.append(figure)
    except ReadFailure as e:
        problems.append("STARS.DAT: record %d: %s" % (records + 1, e))
        return
    if not reader.at_end():
        problems.append("STARS.DAT: data after the end marker")

    for number, figure in enumerate(figures, 1):
        codes = {s.abbreviation for s in figure}
        if len(codes) != 1:
            problems.append("STARS.DAT: figure %d mixes codes %s" % (number, sorted(codes)))
        if len(figure) < 2:
            problems.append("STARS.DAT: figure %d (%s) has one star" % (number, figure[0].abbreviation))
        for s in figure:
            if not (0 <= s.ra_hours < 24 and -90 <= s.dec_degrees <= 90 and -2 < s.magnitude < 8):
                problems.append("STARS.DAT: %s out of range" % s.designation)
            if len(s.name) >= 32 or not s.name:
                problems.append("STARS.DAT: %s has name %r" % (s.designation, s.name))
            by_hr.setdefault(int(s.item9), s)
    codes = [f[0].abbreviation for f in figures]
    if len(figures) != 88:
        problems.append("STARS.DAT: %d figures, expected 88" % len(figures))
    missing = [c for c in CONSTELLATIONS if c not in codes]
    if missing:
        problems.append("STARS.DAT: no figure for %s" % " ".join(missing))
    twice = sorted({c for c in codes if codes.count(c) > 1})
    if twice:
        problems.append("STARS.DAT: several figures for %s" % " ".join(twice))
    lifts = sum(1 for f in figures for s in f[1:] if not s.joined)
    print("STARS.DAT: %d records, %d figures, %d star records, %d pen lifts, %d distinct HR numbers"
          % (records, len(figures), sum(len(f) for f in figures), lifts, len(by_hr)))
    if bsc_path:
        check_combined_light(by_hr, bsc_path, problems)

    if sample_path:
        checked = 0
        worst_arcsec = 0.0
        with open(sample_path, newline="") as f:
            for row in csv.DictReader(f):
                hr = int(row["hr"])
                s = by_hr.get(hr)
                if s is None:
                    problems.append("sample: HR %d not in STARS.DAT" % hr)
                    continue
                ra_deg = float(row["ra_deg"])
                dec_deg = float(row["dec_deg"])
                d_ra = (s.ra_hours * 15 - ra_deg + 180) % 360 - 180
                d_ra_arcsec = abs(d_ra) * 3600 * math.cos(math.radians(dec_deg))
                d_dec_arcsec = abs(s.dec_degrees - dec_deg) * 3600
                worst_arcsec = max(worst_arcsec, d_ra_arcsec, d_dec_arcsec)
                if d_ra_arcsec > 1 or d_dec_arcsec > 1:
                    problems.append("sample: HR %d off by %.2f\" in RA, %.2f\" in Dec"
                                    % (hr, d_ra_arcsec, d_dec_arcsec))
                if abs(s.magnitude - float(row["mag"])) > 0.01 + 1e-6:
                    problems.append("sample: HR %d magnitude %g, catalogue %s" % (hr, s.magnitude, row["mag"]))
                if s.abbreviation != row["constellation"] or s.name != row["name"]:
                    problems.append("sample: HR %d is %s %r, catalogue %s %r"
                                    % (hr, s.abbreviation, s.name, row["constellation"], row["name"]))
                checked += 1
        print("sample: %d stars checked, largest position difference %.3f arcsec" % (checked, worst_arcsec))


def read_bsc_records(path):
    """(hr, ra hours, dec degrees, magnitude) of every catalogue line."""
    records = []
    with open(path, encoding="ascii") as f:
        for line in f:
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            head, _, rest = line.partition('"')
            dec, ra, mag = (float(v) for v in head.split())
            hr = int(rest.partition('"')[2].split()[0])
            records.append((hr, ra, dec, mag))
    return records


def arcsec_between(ra1_h, dec1_deg, ra2_h, dec2_deg):
    a1, d1, a2, d2 = (math.radians(v) for v in (ra1_h * 15, dec1_deg, ra2_h * 15, dec2_deg))
    h = math.sin((d2 - d1) / 2) ** 2 + math.cos(d1) * math.cos(d2) * math.sin((a2 - a1) / 2) ** 2
    return math.degrees(2 * math.asin(min(1.0, math.sqrt(h)))) * 3600


def one_star_of(start, records):
    """The records that make one naked-eye star with record start: those closer
    than SAME_STAR_ARCSEC to it or to another of them."""
    star = {start[0]: start}
    todo = [start]
    while todo:
        r = todo.pop()
        for other in records:
            if other[0] not in star and abs(other[2] - r[2]) < 0.02 \
                    and arcsec_between(r[1], r[2], other[1], other[2]) < SAME_STAR_ARCSEC:
                star[other[0]] = other
                todo.append(other)
    return sorted(star.values(), key=lambda r: (r[3], r[0]))


def check_combined_light(by_hr, bsc_path, problems):
    try:
        records = read_bsc_records(bsc_path)
    except OSError:
        print("SKIP combined light: no Bright Star Catalogue at %s (scripts/setup.sh --stars installs it)"
              % bsc_path)
        return
    by_catalogue_hr = {r[0]: r for r in records}
    several = 0
    for hr, s in sorted(by_hr.items()):
        record = by_catalogue_hr.get(hr)
        if record is None:
            problems.append("combined light: HR %d (%s) is not in the catalogue" % (hr, s.name))
            continue
        members = one_star_of(record, records)
        primary = members[0]
        light = -2.5 * math.log10(sum(10 ** (-0.4 * r[3]) for r in members))
        if len(members) > 1:
            several += 1
        if primary[0] != hr:
            problems.append("combined light: %s is HR %d, a fainter component of HR %d"
                            % (s.name, hr, primary[0]))
        elif arcsec_between(s.ra_hours, s.dec_degrees, primary[1], primary[2]) > 1:
            problems.append("combined light: %s is not at the place of HR %d" % (s.name, hr))
        if abs(s.magnitude - light) > 0.005 + 1e-6:
            problems.append("combined light: %s has magnitude %.2f, its %d record(s) give %.3f"
                            % (s.name, s.magnitude, len(members), light))
    named = {s.name: s for s in by_hr.values()}
    for name, magnitude in sorted(KNOWN_MAGNITUDES.items()):
        if name not in named or abs(named[name].magnitude - magnitude) > 0.005 + 1e-6:
            problems.append("combined light: %s should have magnitude %.2f" % (name, magnitude))
    print("combined light: %d stars checked against the catalogue, %d of several records (%s)"
          % (len(by_hr), several, ", ".join("%s %.2f" % (n, named[n].magnitude)
                                            for n in sorted(KNOWN_MAGNITUDES) if n in named)))


def check_latlon(path, problems):
    with open(path, "rb") as f:
        reader = ItemReader(f.read())
    try:
        latitude = reader.read_number()
        north_south = reader.read_string()
        longitude = reader.read_number()
        east_west = reader.read_string()
        zone = reader.read_number()
        daylight = reader.read_string()
    except ReadFailure as e:
        problems.append("LATLON.DAT: %s" % e)
        return
    if not (-90 <= latitude <= 90 and north_south in "NnSs" and len(north_south) == 1
            and 0 <= longitude < 360 and east_west in "EeWw" and len(east_west) == 1
            and -12 <= zone <= 12 and daylight[:1] in ("Y", "y", "N", "n")):
        problems.append("LATLON.DAT: an item is out of range")
    print("LATLON.DAT: %g %s, %g %s, zone %g, daylight %s"
          % (latitude, north_south, longitude, east_west, zone, daylight))


def check_drives(path, problems):
    with open(path, "rb") as f:
        reader = ItemReader(f.read())
    try:
        slots = [reader.read_string() for _ in range(8)]
    except ReadFailure as e:
        problems.append("DRIVES.DAT: %s" % e)
        return
    print("DRIVES.DAT: %s" % " ".join(repr(s) for s in slots))


def main(argv):
    here = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "data")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--stars", default=os.path.join(here, "STARS.DAT"))
    parser.add_argument("--sample", default=os.path.join(here, "stars_sample.csv"))
    parser.add_argument("--bsc", default=BSC_PATH, help="the Bright Star Catalogue; empty: not checked")
    parser.add_argument("--latlon", default=os.path.join(here, "LATLON.DAT"))
    parser.add_argument("--drives", default=os.path.join(here, "DRIVES.DAT"))
    args = parser.parse_args(argv)

    problems = []
    try:
        check_stars(args.stars, args.sample, args.bsc, problems)
        check_latlon(args.latlon, problems)
        check_drives(args.drives, problems)
    except OSError as e:
        problems.append(str(e))
    for p in problems:
        print("FAIL " + p)
    print("all checks passed" if not problems else "%d problem(s)" % len(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
