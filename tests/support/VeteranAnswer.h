// The user-data answer (1101) of the starting veteran, written out by hand in the form the client reads:
// every key of the user record, six heroes (two of them wearing equipment), the owned items and the
// bag they fill, and every list, empty ones too. The times are those of a login at 1767225606 (the server
// clock's zone at UTC).
#pragma once

namespace testing_support {

// Holds one complete server answer as a single JSON text, so tests can work from a known account
// without building one. The records refer to each other by number: heroes name the items they
// wear, the two bag lists name the items that lie loose, and the account block repeats facts of
// the first hero. An edit in one list therefore usually needs a matching edit in another. Nothing
// here checks that the lists agree; the text is plain constant data, and whoever parses it sees
// exactly what is written.
inline constexpr const char* kVeteranUserData = R"json(
{
  "uno": 1,
  "plt": 1767225606,
  "dlc": 8,
  "ui": {
    "um": "Veteran", "vde": 5, "vxp": 4000, "nsrt": 1767312000, "plt": 1767225606, "ofn": 9999, "mhn": 3, "mhlv": 60,
    "opn": 100101, "aslv": 12, "asrlv": 3, "rb": 25000, "dia": 4000, "ssc": 800, "medal": 600, "hr": 5200,
    "ce": 120, "ee": 0, "sp": 300, "sps": 60, "rstc": 15, "rafc": 40, "ratc": 10, "rgbc": 0,
    "rsrc": 5, "drctc": 10, "dcbc": 0, "dpbc": 0, "dfbc": 0, "dctbc": 0, "dbdic": 0, "d4pcc": 0,
    "dttbc": 0, "didc": 0, "dfrbc": 0, "dcc": 0, "dpc": 0, "dudic": 0, "dhdic": 0, "btkf": 0,
    "btgb": 0, "eurt": 0, "kprt": 0, "strt": 0, "bmrt": 0, "furt": 0, "atrt": 0, "cft": 0,
    "nivt": 1767227407, "lcndn": 12009, "lcbdn": 12102, "londn": 12009, "lobdn": 12102, "lcudn": 12201, "lrudn": 0, "lchdn": 12318,
    "lrhdn": 12318, "gbst": 0, "gbet": 0, "gbrw": 0, "osc": 80, "blfs": 0, "stcwc": 42, "stclc": 17,
    "dic": 0, "tic": 0, "rcc": 0, "runo": 0, "dtegc": 0, "dgegc": 0, "deegc": 0, "rv": 0,
    "meeqlv": 0, "ivst": 1, "dssmc": 0, "dsstc": 0, "opsc": 6, "bdpe": 0, "bpdpe": 0, "gno": 7001,
    "grole": 2, "gjtm": 1750000000, "gotm": 0, "gwat": 0, "gwac": 0, "lgbrt": 0, "dgbrc": 0, "gmdst": 0,
    "sw": 0, "dhfbc": 0, "rhfc": 30, "hfurt": 0, "dsrc": 0, "hbsrc": 0, "lrct": 0, "rht": 0,
    "lhrct": 0, "hrht": 0, "fpet": 0, "fptt": 0, "fppid": 0, "gd": "5000000000", "gnm": "Ember Vale"
  },
  "il": [
    {"on": 10001002, "in": 10001, "cnt": 1, "de": 0, "xp": 0, "dslv": 0, "dsp1t": 0, "dsp1v": 0, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 10003000, "in": 10003, "cnt": 1, "de": 5, "xp": 0, "dslv": 0, "dsp1t": 0, "dsp1v": 0, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 10016002, "in": 10016, "cnt": 1, "de": 0, "xp": 0, "dslv": 0, "dsp1t": 0, "dsp1v": 0, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 10020000, "in": 10020, "cnt": 1, "de": 10, "xp": 0, "dslv": 0, "dsp1t": 0, "dsp1v": 0, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 10021002, "in": 10021, "cnt": 1, "de": 0, "xp": 0, "dslv": 0, "dsp1t": 0, "dsp1v": 0, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 10025002, "in": 10025, "cnt": 1, "de": 0, "xp": 0, "dslv": 0, "dsp1t": 0, "dsp1v": 0, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 10026002, "in": 10026, "cnt": 1, "de": 0, "xp": 0, "dslv": 0, "dsp1t": 0, "dsp1v": 0, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 10027002, "in": 10027, "cnt": 1, "de": 0, "xp": 0, "dslv": 0, "dsp1t": 0, "dsp1v": 0, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 10028002, "in": 10028, "cnt": 1, "de": 0, "xp": 0, "dslv": 0, "dsp1t": 0, "dsp1v": 0, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 10029002, "in": 10029, "cnt": 1, "de": 0, "xp": 0, "dslv": 0, "dsp1t": 0, "dsp1v": 0, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 20001000, "in": 20001, "cnt": 120, "de": 0, "xp": 0, "dslv": 0, "dsp1t": 0, "dsp1v": 0, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 20007000, "in": 20007, "cnt": 1, "de": 0, "xp": 0, "dslv": 0, "dsp1t": 0, "dsp1v": 0, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 20022001, "in": 20022, "cnt": 3, "de": 0, "xp": 0, "dslv": 0, "dsp1t": 0, "dsp1v": 0, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 20072001, "in": 20072, "cnt": 25, "de": 0, "xp": 0, "dslv": 0, "dsp1t": 0, "dsp1v": 0, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 20073001, "in": 20073, "cnt": 30, "de": 0, "xp": 0, "dslv": 0, "dsp1t": 0, "dsp1v": 0, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 20074001, "in": 20074, "cnt": 35, "de": 0, "xp": 0, "dslv": 0, "dsp1t": 0, "dsp1v": 0, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 20075001, "in": 20075, "cnt": 40, "de": 0, "xp": 0, "dslv": 0, "dsp1t": 0, "dsp1v": 0, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 20076001, "in": 20076, "cnt": 45, "de": 0, "xp": 0, "dslv": 0, "dsp1t": 0, "dsp1v": 0, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 20077001, "in": 20077, "cnt": 50, "de": 0, "xp": 0, "dslv": 0, "dsp1t": 0, "dsp1v": 0, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 20078001, "in": 20078, "cnt": 55, "de": 0, "xp": 0, "dslv": 0, "dsp1t": 0, "dsp1v": 0, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 20079001, "in": 20079, "cnt": 60, "de": 0, "xp": 0, "dslv": 0, "dsp1t": 0, "dsp1v": 0, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 20080001, "in": 20080, "cnt": 65, "de": 0, "xp": 0, "dslv": 0, "dsp1t": 0, "dsp1v": 0, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 20092001, "in": 20092, "cnt": 2, "de": 0, "xp": 0, "dslv": 0, "dsp1t": 0, "dsp1v": 0, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 20101000, "in": 20101, "cnt": 12, "de": 0, "xp": 0, "dslv": 0, "dsp1t": 0, "dsp1v": 0, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 20102000, "in": 20102, "cnt": 12, "de": 0, "xp": 0, "dslv": 0, "dsp1t": 0, "dsp1v": 0, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 20103000, "in": 20103, "cnt": 2, "de": 0, "xp": 0, "dslv": 0, "dsp1t": 0, "dsp1v": 0, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 20104000, "in": 20104, "cnt": 1, "de": 0, "xp": 0, "dslv": 0, "dsp1t": 0, "dsp1v": 0, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 20156001, "in": 20156, "cnt": 5, "de": 0, "xp": 0, "dslv": 0, "dsp1t": 0, "dsp1v": 0, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 61001000, "in": 61001, "cnt": 1, "de": 0, "xp": 0, "dslv": 3, "dsp1t": 1, "dsp1v": 12, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 61002000, "in": 61002, "cnt": 1, "de": 0, "xp": 0, "dslv": 1, "dsp1t": 1, "dsp1v": 4, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 90001001, "in": 90001, "cnt": 1, "de": 0, "xp": 30, "dslv": 0, "dsp1t": 0, "dsp1v": 0, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 90002001, "in": 90002, "cnt": 1, "de": 0, "xp": 10, "dslv": 0, "dsp1t": 0, "dsp1v": 0, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 90002002, "in": 90002, "cnt": 1, "de": 0, "xp": 0, "dslv": 0, "dsp1t": 0, "dsp1v": 0, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 90003001, "in": 90003, "cnt": 1, "de": 0, "xp": 40, "dslv": 0, "dsp1t": 0, "dsp1v": 0, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 90004001, "in": 90004, "cnt": 1, "de": 0, "xp": 0, "dslv": 0, "dsp1t": 0, "dsp1v": 0, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 90005001, "in": 90005, "cnt": 1, "de": 0, "xp": 0, "dslv": 0, "dsp1t": 0, "dsp1v": 0, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 90007001, "in": 90007, "cnt": 1, "de": 0, "xp": 300, "dslv": 0, "dsp1t": 0, "dsp1v": 0, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 90009001, "in": 90009, "cnt": 1, "de": 0, "xp": 25000, "dslv": 0, "dsp1t": 0, "dsp1v": 0, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 90010001, "in": 90010, "cnt": 1, "de": 0, "xp": 20000, "dslv": 0, "dsp1t": 0, "dsp1v": 0, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 90011001, "in": 90011, "cnt": 1, "de": 0, "xp": 500, "dslv": 0, "dsp1t": 0, "dsp1v": 0, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0},
    {"on": 90012001, "in": 90012, "cnt": 1, "de": 0, "xp": 2000, "dslv": 0, "dsp1t": 0, "dsp1v": 0, "dsp2t": 0, "dsp2v": 0, "dsp3t": 0, "dsp3v": 0, "plv": 0}
  ],
  "hl": [
    {"hn": 3, "lv": 60, "hp": 5100, "pwr": 500, "mag": 496, "spe": 252, "xp": "1850000", "pel": 0, "mel": 0, "sel": 0, "hel": 0, "eqw": 10020000, "eqa": 10025002, "eqh": 10026002, "eqs": 10027002, "eqr": 10028002, "eqn": 10029002, "pos": 0, "soul1": 90001001, "soul2": 90012001, "soul3": 0, "soul4": 0, "soul5": 0, "soul6": 0, "soul7": 0, "soul8": 0, "arp": 0, "arm": 0, "ars": 0, "stp": 0, "stm": 0, "sts": 0, "tc": 0, "ds1": 0, "ds2": 0, "ds3": 0, "ds4": 0, "ds5": 0, "ds6": 0, "db": 0},
    {"hn": 21, "lv": 55, "hp": 4700, "pwr": 460, "mag": 456, "spe": 232, "xp": "955000", "pel": 10, "mel": 6, "sel": 4, "hel": 8, "eqw": 0, "eqa": 0, "eqh": 0, "eqs": 0, "eqr": 0, "eqn": 0, "pos": 1, "soul1": 0, "soul2": 0, "soul3": 0, "soul4": 0, "soul5": 0, "soul6": 0, "soul7": 0, "soul8": 0, "arp": 12, "arm": 4, "ars": 8, "stp": 0, "stm": 0, "sts": 0, "tc": 0, "ds1": 0, "ds2": 0, "ds3": 0, "ds4": 0, "ds5": 0, "ds6": 0, "db": 0},
    {"hn": 22, "lv": 52, "hp": 4460, "pwr": 436, "mag": 432, "spe": 220, "xp": "952000", "pel": 0, "mel": 0, "sel": 0, "hel": 0, "eqw": 0, "eqa": 0, "eqh": 10016002, "eqs": 0, "eqr": 0, "eqn": 0, "pos": 2, "soul1": 0, "soul2": 0, "soul3": 0, "soul4": 0, "soul5": 0, "soul6": 0, "soul7": 0, "soul8": 0, "arp": 0, "arm": 0, "ars": 0, "stp": 3, "stm": 2, "sts": -1, "tc": 0, "ds1": 0, "ds2": 0, "ds3": 0, "ds4": 0, "ds5": 0, "ds6": 0, "db": 0},
    {"hn": 23, "lv": 50, "hp": 4300, "pwr": 420, "mag": 416, "spe": 212, "xp": "950000", "pel": 0, "mel": 0, "sel": 0, "hel": 0, "eqw": 0, "eqa": 0, "eqh": 0, "eqs": 0, "eqr": 0, "eqn": 0, "pos": 3, "soul1": 0, "soul2": 0, "soul3": 0, "soul4": 0, "soul5": 0, "soul6": 0, "soul7": 0, "soul8": 0, "arp": 0, "arm": 0, "ars": 0, "stp": 0, "stm": 0, "sts": 0, "tc": 0, "ds1": 0, "ds2": 0, "ds3": 0, "ds4": 0, "ds5": 0, "ds6": 0, "db": 0},
    {"hn": 24, "lv": 48, "hp": 4140, "pwr": 404, "mag": 400, "spe": 204, "xp": "948000", "pel": 0, "mel": 0, "sel": 0, "hel": 0, "eqw": 0, "eqa": 0, "eqh": 0, "eqs": 0, "eqr": 0, "eqn": 0, "pos": 4, "soul1": 0, "soul2": 0, "soul3": 0, "soul4": 0, "soul5": 0, "soul6": 0, "soul7": 0, "soul8": 0, "arp": 0, "arm": 0, "ars": 0, "stp": 0, "stm": 0, "sts": 0, "tc": 0, "ds1": 0, "ds2": 0, "ds3": 0, "ds4": 0, "ds5": 0, "ds6": 0, "db": 0},
    {"hn": 25, "lv": 45, "hp": 3900, "pwr": 380, "mag": 376, "spe": 192, "xp": "945000", "pel": 0, "mel": 0, "sel": 0, "hel": 0, "eqw": 0, "eqa": 0, "eqh": 0, "eqs": 0, "eqr": 0, "eqn": 0, "pos": -1, "soul1": 0, "soul2": 0, "soul3": 0, "soul4": 0, "soul5": 0, "soul6": 0, "soul7": 0, "soul8": 0, "arp": 0, "arm": 0, "ars": 0, "stp": 0, "stm": 0, "sts": 0, "tc": 0, "ds1": 0, "ds2": 0, "ds3": 0, "ds4": 0, "ds5": 0, "ds6": 0, "db": 0}
  ],
  "si": [10001002, 10003000, 10021002, 20001000, 20001000, 20001000, 20007000, 20022001, 20072001, 20073001, 20074001, 20075001, 20076001, 20077001, 20078001, 20078001, 20079001, 20079001, 20080001, 20080001, 20092001, 20101000, 20102000, 20103000, 20104000, 20156001, 61001000, 61002000],
  "sd": [90002001, 90011001, 90003001, 90009001, 90007001, 90004001, 90010001, 90005001, 90002002],
  "ql": [
    {"qn": 1, "ps": 1, "pn": 0}
  ],
  "drl": [],
  "ttl": [],
  "friends": [
    {"uno": 1, "mbid": "", "nick": "Solvane", "mhn": 1, "mhlv": 1, "state": 2, "tsd": 1767225606, "atc": 0,
     "atcrt": 0, "atwc": 0, "atlc": 0, "gdrt": 0, "tda": 0}
  ],
  "rl": [
    {"rn": 1, "lv": 2, "ert": 0, "pun": -1, "pnick": "", "pmhn": -1, "hun": -1, "hnick": "", "hmhn": -1, "art": -1,
     "set": -1},
    {"rn": 2, "lv": 1, "ert": 0, "pun": 900006, "pnick": "Corwin", "pmhn": 6, "hun": -1, "hnick": "", "hmhn": -1,
     "art": 1767254406, "set": -1},
    {"rn": 3, "lv": 1, "ert": 0, "pun": -1, "pnick": "", "pmhn": -1, "hun": 900007, "hnick": "Brisa", "hmhn": 4,
     "art": -1, "set": 1767254406}
  ],
  "hrl": [
    {"rn": 1, "lv": 2, "ert": 0, "pun": -1, "pnick": "", "pmhn": -1, "hun": -1, "hnick": "", "hmhn": -1, "art": -1,
     "set": -1},
    {"rn": 2, "lv": 1, "ert": 0, "pun": 900006, "pnick": "Corwin", "pmhn": 6, "hun": -1, "hnick": "", "hmhn": -1,
     "art": 1767254406, "set": -1},
    {"rn": 3, "lv": 1, "ert": 0, "pun": -1, "pnick": "", "pmhn": -1, "hun": 900007, "hnick": "Brisa", "hmhn": 4,
     "art": -1, "set": 1767254406}
  ],
  "pd": [],
  "sl": [],
  "me": [],
  "opl": [
    {"opn": 100101, "lv": 5, "xp": "7000", "bulv": 0, "p1t": 1, "p2t": 0, "p3t": 0, "rpc": 5, "lpt": 1767225600, "stlv": 0, "p1r": 0, "p2r": 0, "p3r": 0},
    {"opn": 200101, "lv": 12, "xp": "160000", "bulv": 2, "p1t": 7, "p2t": 2, "p3t": 0, "rpc": 5, "lpt": 1767225600, "stlv": 0, "p1r": 0, "p2r": 0, "p3r": 0},
    {"opn": 300101, "lv": 20, "xp": "900000", "bulv": 3, "p1t": 1, "p2t": 8, "p3t": 12, "rpc": 5, "lpt": 1767225600, "stlv": 0, "p1r": 0, "p2r": 0, "p3r": 0},
    {"opn": 400101, "lv": 20, "xp": "880000", "bulv": 20, "p1t": 3, "p2t": 7, "p3t": 9, "rpc": 5, "lpt": 1767225600, "stlv": 2, "p1r": 75, "p2r": 120, "p3r": 40},
    {"opn": 500101, "lv": 12, "xp": "153062", "bulv": 1, "p1t": 5, "p2t": 16, "p3t": 10, "rpc": 5, "lpt": 1767225600, "stlv": 0, "p1r": 0, "p2r": 0, "p3r": 0},
    {"opn": 200102, "lv": 1, "xp": "0", "bulv": 0, "p1t": 4, "p2t": 11, "p3t": 0, "rpc": 5, "lpt": 1767225600, "stlv": 0, "p1r": 0, "p2r": 0, "p3r": 0}
  ],
  "gmpl": [],
  "fhl": [],
  "odil": [12, 2, 1, 1, 0, 0, 0, 0, 0, 0],
  "odbl": [
    {"odbno": 1001, "lv": 0, "stlv": 0, "dbpc": 20, "di1": 0, "di2": 0, "di3": 0, "di4": 0, "di5": 0, "di6": 0, "di7": 0, "di8": 0,
     "p1t": 0, "p1v": 0, "p2t": 0, "p2v": 0, "p3t": 0, "p3v": 0, "p4t": 0, "p4v": 0, "p5t": 0, "p5v": 0, "p6t": 0, "p6v": 0, "p7t": 0, "p7v": 0, "p8t": 0, "p8v": 0},
    {"odbno": 1002, "lv": 0, "stlv": 0, "dbpc": 6, "di1": 0, "di2": 0, "di3": 0, "di4": 0, "di5": 0, "di6": 0, "di7": 0, "di8": 0,
     "p1t": 0, "p1v": 0, "p2t": 0, "p2v": 0, "p3t": 0, "p3v": 0, "p4t": 0, "p4v": 0, "p5t": 0, "p5v": 0, "p6t": 0, "p6v": 0, "p7t": 0, "p7v": 0, "p8t": 0, "p8v": 0},
    {"odbno": 2001, "lv": 0, "stlv": 0, "dbpc": 10, "di1": 0, "di2": 0, "di3": 0, "di4": 0, "di5": 0, "di6": 0, "di7": 0, "di8": 0,
     "p1t": 0, "p1v": 0, "p2t": 0, "p2v": 0, "p3t": 0, "p3v": 0, "p4t": 0, "p4v": 0, "p5t": 0, "p5v": 0, "p6t": 0, "p6v": 0, "p7t": 0, "p7v": 0, "p8t": 0, "p8v": 0}
  ],
  "prl": [],
  "hprl": [],
  "sr": {"rk": 0, "et": 0, "agd": 0, "vp": 0, "wc": 0, "lc": 0, "brd": 0, "auno": 0, "anick": "", "amhn": 0, "amhlv": 0, "ark": 0, "mrk": 0},
  "meffect": {}
})json";

}  // namespace testing_support
