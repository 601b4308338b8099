/*
 * Lifts a student hero to a share of a teacher's values, and works out the price, the resulting
 * stats and who may take part. teach runs every refusal first, then pays, then writes what
 * projectedValues returns, so a preview made from the same heroes and kind shows the numbers that
 * teaching will write. Rates come from the setting, prices from the teacher's level row.
 * heroTotals turns held or projected values into stats for comparison.
 */
#include "data/rules/HeroTeaching.h"

#include <algorithm>

#include "data/state/UserGameInfo.h"
#include "data/tables/CommerceTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/SettingTemplate.h"
#include "data/tables/xTemplateData.h"

namespace rules {
namespace {

// Percentages of the teacher's values. One emblem rate serves all four emblem levels and one
// awakening rate all three awakening values.
struct Rates {
    int32_t level = 0, emblem = 0, awakening = 0;
};

Rates ratesOf(const SettingTemplate& setting, TeachKind kind) {
    if (kind == TeachKind::Senior) {
        return {setting.seniorteachlevelrate, setting.seniorteachemblemrate, setting.seniorteacharousalrate};
    }
    return {setting.normalteachlevelrate, setting.normalteachemblemrate, setting.normalteacharousalrate};
}

// The teacher's share: the rate becomes a fraction first, in single precision, and the product is cut
// toward zero.
int32_t share(int32_t teacher, int32_t rate) {
    const float fraction = static_cast<float>(rate) / 100.0f;
    // A teacher value of 45 at rate 50 becomes 45 × 0.5 = 22.5 and is cut to 22. Multiplying
    // before dividing could round differently and change a result at the edge of a whole number.
    return static_cast<int32_t>(static_cast<float>(teacher) * fraction);
}

// Keeps teaching from lowering anything: a student at 30 whose share comes to 22 stays at 30,
// while one at 10 rises to 22.
int32_t raised(int32_t student, int32_t teacher, int32_t rate) {
    return std::max(student, share(teacher, rate));
}

const EmblemInfoTemplate* emblemRow(const xTemplateData& tables, int32_t level) {
    const EmblemInfoTemplate* row = tables.find<EmblemInfoTemplate>(level);
    // A row counts only if it carries the level asked for; otherwise the caller sees no row.
    return row && row->emblemlv == level ? row : nullptr;
}

}  // namespace

TaughtValues taughtValuesOf(const xOwnHero& hero) {
    return {.lv = hero.lv,
            .pel = hero.pel,
            .mel = hero.mel,
            .sel = hero.sel,
            .hel = hero.hel,
            .arp = hero.arp,
            .arm = hero.arm,
            .ars = hero.ars};
}

HeroTotals heroTotals(const xTemplateData& tables, const xOwnHero& hero) {
    return heroTotals(tables, hero, taughtValuesOf(hero));
}

HeroTotals heroTotals(const xTemplateData& tables, const xOwnHero& hero, const TaughtValues& values) {
    // The member pointer picks the bonus column, so one lookup serves all four stats. A level
    // without a matching row adds 0.
    const auto bonus = [&](int32_t level, int32_t EmblemInfoTemplate::*field) {
        const EmblemInfoTemplate* row = emblemRow(tables, level);
        return row ? row->*field : 0;
    };
    // Hit points have no awakening part, so their total ends with the emblem bonus.
    return {.power = hero.pwr + bonus(values.pel, &EmblemInfoTemplate::powerincrement) + values.arp,
            .magic = hero.mag + bonus(values.mel, &EmblemInfoTemplate::magicincrement) + values.arm,
            .special = hero.spe + bonus(values.sel, &EmblemInfoTemplate::specialincrement) + values.ars,
            .hp = hero.hp + bonus(values.hel, &EmblemInfoTemplate::hpincrement)};
}

bool mayTeach(const xOwnHero& teacher) {
    // teach sets tc to 1, so a hero that has taught is turned away here the next time.
    return teacher.hn >= kFirstHiredHeroNo && teacher.tc == 0;
}

bool seniorTeachOffered(const xTemplateData& tables, int32_t vipDegree) {
    const VipInfoTemplate* vip = tables.find<VipInfoTemplate>(vipDegree);
    return vip && vip->vipdegree == vipDegree && vip->seniorteach != 0;
}

std::vector<int32_t> studentCandidates(const xUserGameInfo& player, int32_t teacherNo) {
    std::vector<int32_t> students;
    for (const xOwnHero& hero : player.ownHeroes) {
        // The limit cuts off heroes later in the list. A hero that has already taught can still
        // learn, since tc is not looked at. teach does not consult this list and accepts a hired
        // student beyond the eighth.
        if (hero.hn >= kFirstHiredHeroNo && hero.hn != teacherNo && students.size() < kMaxStudents) {
            students.push_back(hero.hn);
        }
    }
    return students;
}

TaughtValues projectedValues(const xTemplateData& tables, const xOwnHero& teacher, const xOwnHero& student,
                             TeachKind kind) {
    const Rates rates = ratesOf(tables.setting(), kind);
    return {.lv = raised(student.lv, teacher.lv, rates.level),
            .pel = raised(student.pel, teacher.pel, rates.emblem),
            .mel = raised(student.mel, teacher.mel, rates.emblem),
            .sel = raised(student.sel, teacher.sel, rates.emblem),
            .hel = raised(student.hel, teacher.hel, rates.emblem),
            .arp = raised(student.arp, teacher.arp, rates.awakening),
            .arm = raised(student.arm, teacher.arm, rates.awakening),
            .ars = raised(student.ars, teacher.ars, rates.awakening)};
}

Price teachPrice(const xTemplateData& tables, const xOwnHero& teacher, TeachKind kind) {
    const LevelInfoTemplate* row = tables.find<LevelInfoTemplate>(teacher.lv);
    // Without a matching level row the price is 0, still in the kind's own currency.
    if (!row || row->lv != teacher.lv) {
        return {kind == TeachKind::Senior ? Currency::Ruby : Currency::Gold, 0};
    }
    return kind == TeachKind::Senior ? Price{Currency::Ruby, row->teachruby} : Price{Currency::Gold, row->teachgold};
}

TeachOutcome teach(xUserGameInfo& player, const xTemplateData& tables, int32_t teacherNo, int32_t studentNo,
                   TeachKind kind) {
    xOwnHero* teacher = player.getOwnHeroAtHeroNo(teacherNo);
    xOwnHero* student = player.getOwnHeroAtHeroNo(studentNo);
    if (!teacher || !student) {
        return {.refusal = TeachRefusal::NoSuchHero};
    }
    if (!mayTeach(*teacher)) {
        return {.refusal = TeachRefusal::NotATeacher};
    }
    // The teacher passes the hired test itself, so naming one hero as both teacher and student has
    // to be caught separately.
    if (student->hn < kFirstHiredHeroNo || student->hn == teacher->hn) {
        return {.refusal = TeachRefusal::NotAStudent};
    }
    if (kind == TeachKind::Senior && !seniorTeachOffered(tables, player.ui.vde)) {
        return {.refusal = TeachRefusal::SeniorLocked};
    }
    const Price price = teachPrice(tables, *teacher, kind);
    // Asked before anything is written, so a refusal leaves the player untouched. It also is why
    // the result of pay is not looked at below.
    if (const std::optional<Shortage> lack = shortage(player, price)) {
        return {.refusal = TeachRefusal::Short, .shortage = lack};
    }
    pay(player, price);
    const TaughtValues values = projectedValues(tables, *teacher, *student, kind);
    teacher->tc = 1;
    // Has to run before lv is overwritten, since it compares the old level with the new. A student
    // whose level stays keeps its experience, progress within the level included; a changed level
    // without a matching row also leaves xp alone.
    if (values.lv != student->lv) {
        const LevelInfoTemplate* row = tables.find<LevelInfoTemplate>(values.lv);
        if (row && row->lv == values.lv) {
            student->xp = row->accruedexp;
        }
    }
    student->lv = values.lv;
    student->pel = values.pel;
    student->mel = values.mel;
    student->sel = values.sel;
    student->hel = values.hel;
    student->arp = values.arp;
    student->arm = values.arm;
    student->ars = values.ars;
    return {};
}

}  // namespace rules
