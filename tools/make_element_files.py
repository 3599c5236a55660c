#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Build data/elements/PLAN<yyyy>.DAT, the suite's orbital element files of the
planets for the years 2000 to 2050, and check them.

Source: the planetary theory of PyEphem (Debian package python3-ephem; its
libastro computes the planets from VSOP87, Pluto from its own series, the Moon
from ELP2000-82). Each file holds, for January 1 of its year, one record per
planet slot MERCURY ... PLUTO and one EARTH (the Earth-Moon barycentre), as
heliocentric ecliptic elements of equinox 2000 of kind "L": semi-major axis,
eccentricity, inclination, node, longitude of perihelion, mean longitude.

The elements are not the osculating ones of an instant: for each body the six
elements are fitted by least squares to the theory's heliocentric positions,
one a day at 0 h UT from December 1 of the year before to January 31 of the
year after, using the suite's gravitational constant and its two-body motion
(mirrored here in double precision; the check below uses the real code).

  python3 tools/make_element_files.py            writes data/elements/
  python3 tools/make_element_files.py --check    rebuilds the files in memory,
      compares them byte for byte with the committed ones, propagates every
      record with the suite's own ephemeris (the tool target
      propagate_elements, built by scripts/build.sh) over the file's year and
      six months beyond and prints the worst geocentric error per planet in
      arc minutes; exits non-zero on any difference or a missed goal.
  python3 tools/make_element_files.py --fixture [YYYY-MM-DD-HH]  prints the
      theory's geocentric places for a sky test at that hour UT (default
      2026 December 24, 20:00 UT).
  python3 tools/make_element_files.py --sky 2026-12-24-20  prints how far the
      built-in rows and those of PLAN2026.DAT put each body from the real sky
      at that hour UT.

Runs under Debian's /usr/bin/python3 (re-executes there when the python3 on
PATH lacks ephem or numpy). Output is deterministic: same theory, same bytes.
"""

import argparse
import math
import os
import subprocess
import sys

try:
    import ephem
    import numpy as np
except ImportError:
    DEBIAN_PYTHON = "/usr/bin/python3"
    if os.path.realpath(sys.executable) != os.path.realpath(DEBIAN_PYTHON) and os.path.exists(DEBIAN_PYTHON) \
            and not os.environ.get("ASTRALUX_TOOL_REEXEC"):
        os.environ["ASTRALUX_TOOL_REEXEC"] = "1"
        os.execv(DEBIAN_PYTHON, [DEBIAN_PYTHON] + sys.argv)
    print("make_element_files: needs python3-ephem and python3-numpy (scripts/setup.sh installs them)",
          file=sys.stderr)
    sys.exit(77)  # what the test runner counts as skipped

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT_DIR = os.path.join(TOP, "data", "elements")
DRIVER = os.path.join(TOP, "build", "propagate_elements")
FIRST_YEAR, LAST_YEAR = 2000, 2050

# The suite's constants, as single-precision values.
GM = float(np.float32(0.000295899401))
# Mass of the Moon over that of the Earth and Moon together (IAU 2009: Earth/Moon = 81.30057).
MOON_FRACTION = 1.0 / (1.0 + 81.30057)

# Record order and names; the slot numbers of the built-in rows.
BODIES = [
    ("MERCURY", 2), ("VENUS", 3), ("EARTH", 4), ("MARS", 5), ("JUPITER", 6),
    ("SATURN", 7), ("URANUS", 8), ("NEPTUNE", 9), ("PLUTO", 10),
]
THEORY = {
    "MERCURY": ephem.Mercury, "VENUS": ephem.Venus, "MARS": ephem.Mars, "JUPITER": ephem.Jupiter,
    "SATURN": ephem.Saturn, "URANUS": ephem.Uranus, "NEPTUNE": ephem.Neptune, "PLUTO": ephem.Pluto,
}

# Goals of the check, arc minutes: within the file's year, and six months beyond.
GOAL_YEAR, GOAL_BEYOND = 1.0, 3.0

# The sky test's evening: Berlin, 2026 December 24, 21:00 standard time.
FIXTURE_DATE = (2026, 12, 24, 20.0)


# ---------------------------------------------------------------- day count

def day_number(year, month, day):
    """The suite's day number of a date (short year; no century rule)."""
    y = year - 1900
    before = [0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334]
    n = math.floor(365.25 * y) + before[month] + day
    if month < 3 and y > 0 and y % 4 == 0:
        n -= 1
    return n


def ephem_date(day):
    """PyEphem's date (days from 1899 December 31, 12 h UT) of a day number at 0 h UT."""
    return ephem.Date(day - 0.5)


# ---------------------------------------------------------------- the theory

def unit(lon, lat):
    return np.array([math.cos(lat) * math.cos(lon), math.cos(lat) * math.sin(lon), math.sin(lat)])


class Theory:
    """Heliocentric ecliptic positions of equinox 2000, AU, geometric (no light
    time), cached by day number."""

    def __init__(self):
        self.cache = {}
        self.bodies = {name: cls() for name, cls in THEORY.items()}
        self.sun = ephem.Sun()
        self.moon = ephem.Moon()

    @staticmethod
    def _to_j2000(date):
        # The theory gives ecliptic coordinates of the date; its own precession
        # takes them to the ecliptic of 2000.
        columns = []
        for lon, lat in ((0.0, 0.0), (math.pi / 2, 0.0)):
            e = ephem.Ecliptic(ephem.Ecliptic(lon, lat, epoch=date), epoch=ephem.J2000)
            columns.append(unit(float(e.lon), float(e.lat)))
        columns.append(np.cross(columns[0], columns[1]))
        return np.array(columns).T

    def at(self, day):
        if day in self.cache:
            return self.cache[day]
        date = ephem_date(day)
        rot = self._to_j2000(date)
        places = {}
        for name, body in self.bodies.items():
            body.compute(date)
            places[name] = rot @ (float(body.sun_distance) * unit(float(body.hlon), float(body.hlat)))
        self.sun.compute(date)
        earth = rot @ (float(self.sun.earth_distance) * unit(float(self.sun.hlon), float(self.sun.hlat)))
        self.moon.compute(date)  # geocentric, equinox 2000 (1.3 s of light time do not matter here)
        moon = ephem.Ecliptic(self.moon, epoch=ephem.J2000)
        moon_geocentric = float(self.moon.earth_distance) * unit(float(moon.lon), float(moon.lat))
        places["EARTH_CENTRE"] = earth
        places["EARTH"] = earth + MOON_FRACTION * moon_geocentric
        self.cache[day] = places
        return places

    def series(self, name, days):
        return np.array([self.at(d)[name] for d in days])


# ---------------------------------------------------------------- two-body mirror

def elements_from_fit(x):
    """(a, h, k, p, q, mean longitude) -> (a, e, i, node, perihelion longitude, L), degrees."""
    a, h, k, p, q, lam = x
    e = math.hypot(h, k)
    peri = math.degrees(math.atan2(h, k)) % 360.0
    i = math.degrees(2.0 * math.atan(math.hypot(p, q)))
    node = math.degrees(math.atan2(p, q)) % 360.0
    return [a, e, i, node, peri, lam % 360.0]


def fit_from_elements(el):
    a, e, i, node, peri, lam = el
    t = math.tan(math.radians(i) / 2.0)
    return np.array([a, e * math.sin(math.radians(peri)), e * math.cos(math.radians(peri)),
                     t * math.sin(math.radians(node)), t * math.cos(math.radians(node)), lam])


def positions(el, epoch_day, days, perihelion_day=None):
    """Heliocentric ecliptic positions by the suite's two-body formulas for kind
    "L" (elliptic), in double precision; with perihelion_day the mean longitude
    is ignored and the time of perihelion is that day."""
    a, e, i, node, peri, lam = el
    i, node, peri, lam = (math.radians(v) for v in (i, node, peri, lam))
    omega = peri - node
    n = math.sqrt(GM / (a * a * a))
    if perihelion_day is None:
        M = (lam - peri) + n * (np.asarray(days, dtype=float) - epoch_day)
    else:
        M = n * (np.asarray(days, dtype=float) - perihelion_day)
    M = np.remainder(M + math.pi, 2.0 * math.pi) - math.pi
    E = M.copy()
    for _ in range(30):
        E = E - (E - e * np.sin(E) - M) / (1.0 - e * np.cos(E))
    cos_nu = (np.cos(E) - e) / (1.0 - e * np.cos(E))
    sin_nu = math.sqrt(1.0 - e * e) * np.sin(E) / (1.0 - e * np.cos(E))
    r = a * (1.0 - e * np.cos(E))
    ci, si, cn, sn, cw, sw = math.cos(i), math.sin(i), math.cos(node), math.sin(node), math.cos(omega), math.sin(omega)
    P = np.array([cw * cn - sw * sn * ci, cw * sn + sw * cn * ci, sw * si])
    Q = np.array([-sw * cn - cw * sn * ci, -sw * sn + cw * cn * ci, cw * si])
    return (r * cos_nu)[:, None] * P + (r * sin_nu)[:, None] * Q


def fit(initial, epoch_day, days, target, weight, perihelion_day=None):
    """Weighted Gauss-Newton on elements free of the small-e and small-i
    singularities; weight: one factor per sample. With perihelion_day that
    time is held and the mean longitude is not fitted."""
    x = fit_from_elements(initial)
    free = 6 if perihelion_day is None else 5
    steps = np.array([1e-7 * x[0], 1e-8, 1e-8, 1e-8, 1e-8, 1e-6])
    w = np.repeat(weight, 3)

    def model(x):
        return positions(elements_from_fit(x), epoch_day, days, perihelion_day)

    for _ in range(40):
        residual = w * (target - model(x)).ravel()
        jac = np.empty((residual.size, free))
        for j in range(free):
            up, down = x.copy(), x.copy()
            up[j] += steps[j]
            down[j] -= steps[j]
            jac[:, j] = w * (model(up) - model(down)).ravel() / (2.0 * steps[j])
        delta = np.linalg.lstsq(jac, residual, rcond=None)[0]
        x[:free] += delta
        if np.all(np.abs(delta) < steps[:free] * 1e-3):
            break
    return elements_from_fit(x)


# The suite's angle constants in single precision (4 atan 1, and so on).
PI_SINGLE = np.float32(3.14159274)
DEG_TO_RAD_SINGLE = np.float32(1.0) / (np.float32(180.0) / PI_SINGLE)


def perihelion_day_single(el, epoch_day):
    """The time of perihelion as the ephemeris forms it from a kind "L" row, in
    single precision: t0 - M0/n, with M0 = L - node - (peri - node)."""
    a, _, _, node, peri, lam = (np.float32(v) for v in el)
    node_rad = node * DEG_TO_RAD_SINGLE
    omega = peri * DEG_TO_RAD_SINGLE - node_rad
    m0 = lam * DEG_TO_RAD_SINGLE - omega - node_rad
    n = np.sqrt(np.float32(GM) / (a * a * a))
    return float(np.float32(epoch_day) - m0 / n)


def fit_single(initial, epoch_day, days, target, weight):
    """Elements whose single-precision use fits best. The ephemeris holds the
    time of perihelion as a single near 50000 days (steps of 1/256 day, which
    for Venus is 22 arc seconds along the orbit), so: fit freely, round that
    time to its nearest single, fit the other elements with it held, then take
    the mean longitude that gives it back."""
    el = fit(initial, epoch_day, days, target, weight)
    for _ in range(4):
        # The time the row's own mean longitude gives (M0 = L - peri, as the
        # ephemeris takes it, angles kept in 0-360).
        a, peri, lam = el[0], el[4], el[5]
        n_deg = math.degrees(math.sqrt(GM / a ** 3))
        wanted = float(np.float32(epoch_day - (lam - peri) / n_deg))
        el = fit(el, epoch_day, days, target, weight, perihelion_day=wanted)
        a, peri = el[0], el[4]
        n_deg = math.degrees(math.sqrt(GM / a ** 3))
        lam = peri + n_deg * (epoch_day - wanted)
        el[5] = lam % 360.0
        if 0.0 <= lam < 360.0:
            break
    el = [single(v) for v in el]
    # The row's own rounding may still land on the next single: step the mean
    # longitude by its own last digit until the time comes back.
    for _ in range(1000):
        got = perihelion_day_single(el, epoch_day)
        if got == wanted:
            break
        step = np.spacing(np.float32(el[5])) * (1 if got > wanted else -1)
        el[5] = single(el[5] + step)
    return el


# ---------------------------------------------------------------- the files

def single(value):
    return float(np.float32(value))


def basic_number(value):
    """A single-precision number as the suite's BASIC writes it: the shortest
    digits that read back to the same value, no leading zero below 1."""
    text = np.format_float_positional(np.float32(value), unique=True, trim="-")
    if text.startswith("0."):
        text = text[1:]
    elif text.startswith("-0."):
        text = "-" + text[2:]
    return text


def file_text(year, records):
    lines = []
    for name, el in records:
        lines.append('%d,1,1,"%s",2000' % (year, name))
        lines.append('"L",' + ",".join(basic_number(v) for v in el))
    lines.append('0,0,0,"",0')
    return "".join(line + "\r\n" for line in lines).encode("ascii")


def initial_elements(slot, epoch_day, theory):
    """Start the fit from the built-in 1985 row, moved on by its mean motion."""
    rows = {
        2: [.3870976, .2056361, 7.00578, 48.3492, 77.4356, 308.13223],
        3: [.7233244, .0068147, 3.39475, 76.7188, 131.562, 27.56345],
        4: [1.0000219, .0166912, .00185, 354.9, 102.8297, 311.72608],
        5: [1.5237214, .0933058, 1.85078, 49.6025, 335.9859, 116.67897],
        6: [5.202660, .0480818, 1.30465, 100.4667, 15.6337, 316.96394],
        7: [9.557745, .0512058, 2.48456, 113.7135, 92.8019, 233.95016],
        8: [19.27850, .0466155, .77457, 74.0564, 176.2948, 251.63481],
        9: [30.25704, .0075190, 1.76881, 131.8112, 1.952, 273.52864],
        10: [39.60047, .2512776, 17.13148, 110.4183, 224.5934, 218.26238],
    }
    el = list(rows[slot])
    n = math.degrees(math.sqrt(GM / el[0] ** 3))
    el[5] = (el[5] + n * (epoch_day - day_number(1985, 8, 3))) % 360.0
    return el


# Strengths k of the weight ramp (1 + k s)^2, s running from 0 at the start of
# the fitting window to 1 at its end, tried in this order.
RAMPS = (0.0, 1.0, 3.0, 9.0)
# A fit is taken at once when its errors in double precision stay below this
# share of the goals (the rest is left for the programs' single precision).
GOAL_SHARE = 0.8


def check_days(year):
    return list(range(day_number(year, 1, 1), day_number(year + 1, 6, 30) + 1))


def build_year(year, theory):
    """Fit every body of one year's file.

    What the sky shows is the direction from the Earth: a position error counts
    by the angle it makes there, so each sample weighs by the inverse of its
    distance from the Earth (from the Sun for EARTH). The file is used past its
    year as well, where a two-body path drifts away quadratically; when the
    plain fit misses the goals in the six months after the year (Mars near an
    opposition), later samples are made to weigh more, by the first ramp of
    RAMPS that keeps the body within its share of the goals (the best one when
    none does)."""
    epoch_day = day_number(year, 1, 1)
    days = list(range(day_number(year - 1, 12, 1), day_number(year + 1, 1, 31) + 1))
    position_in_window = (np.array(days) - days[0]) / (days[-1] - days[0])
    earth = theory.series("EARTH_CENTRE", days)
    later = check_days(year)
    inside = np.array(later) < day_number(year + 1, 1, 1)
    earth_later = theory.series("EARTH_CENTRE", later)
    fitted = {}
    for name, slot in sorted(BODIES, key=lambda body: body[0] != "EARTH"):
        target = theory.series(name, days)
        seen_from = np.zeros(3) if name == "EARTH" else earth
        plain = 1.0 / np.linalg.norm(target - seen_from, axis=1)
        truth = theory.series(name, later)
        best = None
        for k in RAMPS:
            weight = plain * (1.0 + k * position_in_window) ** 2
            el = fit_single(initial_elements(slot, epoch_day, theory), epoch_day, days, target, weight)
            path = positions(el, epoch_day, later)
            if name == "EARTH":
                err = angle_minutes(-path, -earth_later)
            else:
                err = angle_minutes(path - positions(fitted["EARTH"], epoch_day, later), truth - earth_later)
            score = max(err[inside].max() / GOAL_YEAR, err[~inside].max() / GOAL_BEYOND)
            if best is None or score < best[0]:
                best = (score, el)
            if score <= GOAL_SHARE:
                break
        fitted[name] = best[1]
    return [(name, fitted[name]) for name, _ in BODIES]


def build_all(theory, years):
    return {year: file_text(year, build_year(year, theory)) for year in years}


# ---------------------------------------------------------------- the check

def run_driver(requests):
    """requests: list of (row words, first day, step, count) -> list of arrays."""
    if not os.path.exists(DRIVER):
        sys.exit("make_element_files: %s is missing: run scripts/build.sh first" % DRIVER)
    lines = ["%s %r %r %d" % (words, first, step, count) for words, first, step, count in requests]
    out = subprocess.run([DRIVER], input="\n".join(lines) + "\n", capture_output=True, text=True, check=True).stdout
    values = out.split("\n")
    result, at = [], 0
    for _, _, _, count in requests:
        chunk = values[at:at + count]
        at += count
        if any(v == "fail" for v in chunk):
            sys.exit("make_element_files: the ephemeris found no state for a record")
        result.append(np.array([[float(w) for w in v.split()] for v in chunk]))
    return result


def parse_file(data):
    """The records of an element file: [(name, kind, [e1..e6], year, month, day)]."""
    lines = data.decode("ascii").split("\r\n")
    records = []
    for head, body in zip(lines[0::2], lines[1::2]):
        y, m, d, name, _ = head.split(",")
        if int(y) == 0:
            break
        items = body.split(",")
        records.append((name.strip('"'), items[0].strip('"'), items[1:7], int(y), int(m), int(d)))
    return records


def angle_minutes(a, b):
    """Angle between the rows of two arrays of vectors, arc minutes."""
    cross = np.linalg.norm(np.cross(a, b), axis=1)
    dot = np.sum(a * b, axis=1)
    return np.degrees(np.arctan2(cross, dot)) * 60.0


def check_year(year, data, theory):
    """Worst geocentric error per body within the year and in the six months
    after it, from the real ephemeris; the Sun's row stands for EARTH."""
    days = check_days(year)
    first, end_year = days[0], day_number(year + 1, 1, 1)
    count = len(days)
    records = parse_file(data)
    requests = []
    for name, kind, items, y, m, d in records:
        words = " ".join([kind] + items + [str(y - 1900), str(m), str(d)])
        requests.append((words, first, 1.0, count))
    model = dict(zip([r[0] for r in records], run_driver(requests)))
    earth_model = model["EARTH"]
    earth_theory = theory.series("EARTH_CENTRE", days)
    inside = np.array(days) < end_year
    worst = {}
    for name, _ in BODIES:
        if name == "EARTH":
            err = angle_minutes(-earth_model, -earth_theory)
            label = "SUN"
        else:
            err = angle_minutes(model[name] - earth_model, theory.series(name, days) - earth_theory)
            label = name
        worst[label] = (float(err[inside].max()), float(err[~inside].max()))
    return worst


def print_table(results):
    names = [("SUN" if n == "EARTH" else n) for n, _ in BODIES]
    print("Worst geocentric error, arc minutes: within the file's year / the six months after it")
    print("year  " + " ".join("%-11s" % n[:11] for n in names))
    overall = {n: [0.0, 0.0] for n in names}
    for year in sorted(results):
        row = []
        for n in names:
            inside, beyond = results[year][n]
            overall[n][0] = max(overall[n][0], inside)
            overall[n][1] = max(overall[n][1], beyond)
            row.append("%4.2f / %4.2f" % (inside, beyond))
        print("%d  %s" % (year, " ".join("%-11s" % r for r in row)))
    print("worst " + " ".join("%-11s" % ("%4.2f / %4.2f" % tuple(overall[n])) for n in names))
    return overall


# ---------------------------------------------------------------- the sky test's places

def geocentric_places(day, theory):
    """RA (hours) and Dec (degrees) of equinox 2000, geometric, from the Earth's
    centre, of the Sun and the planets at a (fractional) day number."""
    date = ephem.Date(day - 0.5)
    rot = Theory._to_j2000(date)
    sun = ephem.Sun()
    sun.compute(date)
    earth = rot @ (float(sun.earth_distance) * unit(float(sun.hlon), float(sun.hlat)))
    eps = math.radians(23.439291)
    out = []
    for name, _ in BODIES:
        if name == "EARTH":
            v, label = -earth, "SUN"
        else:
            body = THEORY[name]()
            body.compute(date)
            v = rot @ (float(body.sun_distance) * unit(float(body.hlon), float(body.hlat))) - earth
            label = name
        x, y, z = v[0], v[1] * math.cos(eps) - v[2] * math.sin(eps), v[1] * math.sin(eps) + v[2] * math.cos(eps)
        ra = math.degrees(math.atan2(y, x)) % 360.0 / 15.0
        dec = math.degrees(math.atan2(z, math.hypot(x, y)))
        out.append((label, ra, dec))
    return out


def sky_distances(day, data):
    """Distance in arc minutes from the real sky (the theory's astrometric
    places of equinox 2000: light time included, no aberration) of the places
    that the built-in rows and the rows of one file give at a day number."""
    date = ephem.Date(day - 0.5)
    records = parse_file(data)
    requests = [("BUILTIN %d" % slot, day, 1.0, 1) for _, slot in BODIES]
    for name, kind, items, y, m, d in records:
        requests.append((" ".join([kind] + items + [str(y - 1900), str(m), str(d)]), day, 1.0, 1))
    paths = [p[0] for p in run_driver(requests)]
    built_in = dict(zip([n for n, _ in BODIES], paths[:len(BODIES)]))
    current = dict(zip([r[0] for r in records], paths[len(BODIES):]))
    eps = math.radians(23.439291)

    def equatorial(v):
        return np.array([v[0], v[1] * math.cos(eps) - v[2] * math.sin(eps), v[1] * math.sin(eps) + v[2] * math.cos(eps)])

    # NIGHTSKY cannot take the Earth's row for its SUN slot: the year's
    # planets seen from the Earth of 1985's row.
    medium = dict(current, EARTH=built_in["EARTH"])
    rows = []
    for name, _ in BODIES:
        body = ephem.Sun() if name == "EARTH" else THEORY[name]()
        body.compute(date)
        seen = unit(float(body.a_ra), float(body.a_dec))
        out = []
        for model in (built_in, current, medium):
            v = -model["EARTH"] if name == "EARTH" else model[name] - model["EARTH"]
            out.append(float(angle_minutes(equatorial(v)[None, :], seen[None, :])[0]))
        rows.append(("SUN" if name == "EARTH" else name, *out))
    return rows


def main():
    global DRIVER
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true", help="compare with the committed files and report errors")
    parser.add_argument("--fixture", nargs="?", const="", metavar="YYYY-MM-DD-HH",
                        help="print a sky test's expected places at that hour UT (default the 2026-12-24 test's)")
    parser.add_argument("--sky", metavar="YYYY-MM-DD-HH",
                        help="distance from the real sky of the built-in and the year's rows at that hour UT")
    parser.add_argument("--years", help="FIRST-LAST (default %d-%d)" % (FIRST_YEAR, LAST_YEAR))
    parser.add_argument("--out", default=OUT_DIR, help="folder of the files (default data/elements)")
    parser.add_argument("--driver", default=DRIVER, help="the propagate_elements program (default build/)")
    args = parser.parse_args()
    DRIVER = args.driver

    years = range(FIRST_YEAR, LAST_YEAR + 1)
    if args.years:
        lo, hi = (int(v) for v in args.years.split("-"))
        years = range(lo, hi + 1)
    theory = Theory()

    if args.fixture is not None:
        y, m, d, hours = FIXTURE_DATE
        if args.fixture:
            y, m, d, h = (int(v) for v in args.fixture.split("-"))
            hours = float(h)
        day = day_number(y, m, d) + hours / 24.0
        print("# body, RA hours, Dec degrees: equinox 2000, geometric, from the Earth's centre")
        print("# %04d-%02d-%02d %05.2f h UT, PyEphem %s" % (y, m, d, hours, ephem.__version__))
        for label, ra, dec in geocentric_places(day, theory):
            print("%s,%.5f,%.4f" % (label, ra, dec))
        return 0

    if args.sky:
        y, m, d, h = (int(v) for v in args.sky.split("-"))
        with open(os.path.join(args.out, "PLAN%d.DAT" % y), "rb") as f:
            data = f.read()
        print("Distance from the real sky, arc minutes, %04d-%02d-%02d %02d h UT" % (y, m, d, h))
        print("body     built-in  PLAN%d  PLAN%d without EARTH (NIGHTSKY)" % (y, y))
        for label, old_rows, new_rows, medium in sky_distances(day_number(y, m, d) + h / 24.0, data):
            print("%-8s %8.1f %8.1f %8.1f" % (label, old_rows, new_rows, medium))
        return 0

    built = build_all(theory, years)
    if not args.check:
        os.makedirs(args.out, exist_ok=True)
        for year, data in built.items():
            with open(os.path.join(args.out, "PLAN%d.DAT" % year), "wb") as f:
                f.write(data)
        print("wrote %d files to %s" % (len(built), args.out))
        return 0

    status = 0
    for year, data in built.items():
        path = os.path.join(args.out, "PLAN%d.DAT" % year)
        try:
            with open(path, "rb") as f:
                committed = f.read()
        except OSError:
            committed = None
        if committed != data:
            print("FAIL %s differs from what the theory gives" % path)
            status = 1
    results = {year: check_year(year, data, theory) for year, data in built.items()}
    overall = print_table(results)
    for name, (inside, beyond) in overall.items():
        if inside > GOAL_YEAR or beyond > GOAL_BEYOND:
            print("FAIL %s: %.2f' within the year (goal %.0f'), %.2f' beyond (goal %.0f')"
                  % (name, inside, GOAL_YEAR, beyond, GOAL_BEYOND))
            status = 1
    if status == 0:
        print("OK: %d files reproduced byte for byte, every body within the goals" % len(built))
    return status


if __name__ == "__main__":
    sys.exit(main())
