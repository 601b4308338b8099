/*
 * Paints the cells of one asset line with Cairo and Pango and writes them as a single PNG sheet.
 * paintImage finds the painter for the line's look, then for each cell moves the origin to its
 * corner, clips to it and calls the painter, which therefore works from (0, 0). Painters read
 * tones, texts and pictures from the line's options, largely through pick, and share the helpers
 * for bodies, gradients, lettering and pictures. One random source runs through all cells of a
 * file, so adding, dropping or reordering random draws changes what is drawn after them.
 */
#include "tools/Painter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <string_view>
#include <vector>

#include <cairo.h>
#include <pango/pangocairo.h>

#include <fmt/format.h>

#include "tools/Hash.h"
#include "tools/Palette.h"

namespace tools {
namespace {

constexpr double kPi = std::numbers::pi;
// Pango reads the trailing "Bold" as a weight, not as part of the family name.
constexpr const char* kTextFont = "WenQuanYi Micro Hei Bold";
constexpr const char* kPictureFont = "Noto Color Emoji";

// These deleters let unique_ptr release the C handles on each return path. A layout is a GObject,
// so letting go of it means dropping a reference.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
struct LayoutDeleter {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
struct FontDeleter {
    void operator()(PangoFontDescription* font) const { pango_font_description_free(font); }
};

// What a look needs to paint one cell: the cell's own coordinates start at (0, 0).
struct Cell {
    // Borrowed from paintImage, which owns the context and saves and restores its state around
    // each cell.
    cairo_t* cr;
    const AssetLine& line;
    double w, h;
    int index;  // cell within the sheet
    std::size_t member;
    // Shared by all cells of the file, so a second cell goes on where the first stopped and gets
    // different values.
    std::mt19937& random;

    Tone tone(std::string_view fallback) const;
    // The shorter side; radii and line widths based on it stay in proportion in long, thin cells.
    double unit() const { return std::min(w, h); }
};

// The entry of a per-cell (or, in a family of one-cell images, per-member) list option, or the
// single option, or "".
std::string pick(const Cell& cell, std::string_view listName, std::string_view singleName) {
    const auto items = cell.line.listOption(listName);
    if (!items.empty()) {
        // In a sheet the entries go by cell and are the same for all members; with one cell they
        // go by member. Short lists wrap round: three entries over five cells are used as 0, 1, 2,
        // 0, 1.
        const std::size_t at = cell.line.cellCount() > 1 ? static_cast<std::size_t>(cell.index) : cell.member;
        return items[at % items.size()];
    }
    return cell.line.option(singleName);
}

Tone Cell::tone(std::string_view fallback) const {
    return toneOr(pick(*this, "tones", "tone"), fallback);
}

void setSource(cairo_t* cr, const Rgba& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

Rgba darker(const Rgba& c, double amount) {
    // The black carries the colour's own alpha, so both ends of the mix are equally opaque and a
    // translucent colour is not made solid.
    return c.mixed(Rgba{0, 0, 0, c.a}, amount);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half of the shorter side, so callers may ask for too much and get a
    // pill: 100 by 20 with a radius of 18 gives 10. A negative radius, as an inset can produce,
    // becomes 0.
    r = std::max(0.0, std::min({r, w / 2, h / 2}));
    // Without a new sub-path the first arc would be joined by a line to wherever the previous path
    // ended. The arcs then run clockwise from the top right corner, and Cairo adds the straight
    // sides between them.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void verticalGradient(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom) {
    // Both ends share x = 0, so the colour changes with height only. Above y0 and below y1 the end
    // colours simply continue, which is how Cairo pads gradients. The gradient is only set as the
    // source; filling is left to the caller.
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(pattern, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, pattern);
    // The context holds its own reference to the pattern, so this gives up only the local one.
    cairo_pattern_destroy(pattern);
}

void radialGradient(cairo_t* cr, double cx, double cy, double radius, const Rgba& inner, const Rgba& outer) {
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(pattern, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
}

std::unique_ptr<PangoLayout, LayoutDeleter> makeLayout(cairo_t* cr, const char* family, double px,
                                                       std::string_view text) {
    std::unique_ptr<PangoLayout, LayoutDeleter> layout(pango_cairo_create_layout(cr));
    std::unique_ptr<PangoFontDescription, FontDeleter> font(pango_font_description_from_string(family));
    // An absolute size is in device units, not points, so the result does not depend on a screen
    // resolution setting. Pango counts in fractions of a pixel, hence the factor.
    pango_font_description_set_absolute_size(font.get(), px * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font.get());
    // The length is passed along because a string_view need not end in a zero byte.
    pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
    return layout;
}

// Draws an emoji picture scaled to fit the box centred on (cx, cy).
void drawPicture(cairo_t* cr, std::string_view picture, double cx, double cy, double boxW, double boxH) {
    if (picture.empty() || boxW <= 0 || boxH <= 0) {
        return;
    }
    // The layout is made at a fixed 100 pixels just to be measured; the scale below brings it to
    // the wanted size.
    const auto layout = makeLayout(cr, kPictureFont, 100, picture);
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout.get(), &ink, nullptr);
    // Text that leaves no ink, such as a space, would otherwise lead to a division by zero.
    if (ink.width <= 0 || ink.height <= 0) {
        return;
    }
    // The tighter side decides, which keeps the proportions: ink of 120 by 110 in a box of 60 by
    // 60 gives min(0.5, 0.545) = 0.5.
    const double scale = std::min(boxW / ink.width, boxH / ink.height);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    // Transformations act on the drawing in reverse order of these calls: the centre of the ink
    // goes to the origin, then it is scaled, then moved to (cx, cy). Using the ink box leaves out
    // the blank margins around the glyph.
    cairo_translate(cr, -(ink.x + ink.width / 2.0), -(ink.y + ink.height / 2.0));
    cairo_move_to(cr, 0, 0);
    pango_cairo_show_layout(cr, layout.get());
    cairo_restore(cr);
}

// Draws text centred on (cx, cy) with a dark outline, shrunk until it fits maxWidth.
void drawText(cairo_t* cr, std::string_view text, double cx, double cy, double maxWidth, double px, const Rgba& fill,
              const Rgba& outline) {
    if (text.empty()) {
        return;
    }
    auto layout = makeLayout(cr, kTextFont, px, text);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout.get(), &ink, &logical);
    // Each round takes off a tenth, for example 24, 21.6, 19.44, and lays the text out again. It
    // ends once px is 6 or less, so a very long text can still be wider than maxWidth.
    while (logical.width > maxWidth && px > 6) {
        px *= 0.9;
        layout = makeLayout(cr, kTextFont, px, text);
        pango_layout_get_pixel_extents(layout.get(), &ink, &logical);
    }
    cairo_save(cr);
    // Across, the logical box is centred, which includes the spacing of the letters; down, the ink
    // is, so that a text without descenders still sits in the middle.
    cairo_move_to(cr, cx - logical.width / 2.0 - logical.x, cy - ink.height / 2.0 - ink.y);
    pango_cairo_layout_path(cr, layout.get());
    setSource(cr, outline);
    cairo_set_line_width(cr, std::max(1.5, px * 0.16));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The path is kept for the fill, which then covers the inner half of the stroke. At 24 px the
    // line is 3.84 wide and about 1.92 of it stays visible around the letters.
    cairo_stroke_preserve(cr);
    setSource(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The picture and text of the cell, on top of what the look painted.
void drawContent(const Cell& cell, double cx, double cy, double boxW, double boxH) {
    const auto picture = pick(cell, "pictures", "picture");
    const auto text = pick(cell, "texts", "text");
    // A box of 200 by 40 is wide, as 200 > 100: the picture takes a 40 pixel square at the left
    // end, and the text is centred 20 right of the middle at 20 px with at most 152 to fill.
    if (!picture.empty() && !text.empty() && boxW > 2.5 * boxH) {
        // A wide strip: the picture on the left, the text in the room beside it.
        drawPicture(cell.cr, picture, cx - boxW / 2 + boxH / 2, cy, boxH, boxH);
        drawText(cell.cr, text, cx + boxH / 2, cy, boxW - boxH * 1.2, std::min(boxH * 0.5, 24.0), palette::kWhite,
                 palette::kOutline);
    } else if (!picture.empty() && !text.empty()) {
        // In a box 100 high the picture spans from 43 above the centre to 19 below it, and the
        // text is centred 34 below, so the two do not share a band.
        drawPicture(cell.cr, picture, cx, cy - boxH * 0.12, boxW * 0.8, boxH * 0.62);
        drawText(cell.cr, text, cx, cy + boxH * 0.34, boxW * 0.95, boxH * 0.26, palette::kWhite, palette::kOutline);
    } else if (!picture.empty()) {
        drawPicture(cell.cr, picture, cx, cy, boxW, boxH);
    } else if (!text.empty()) {
        // A thin strip (a row of small buttons) gives its text most of its height; other shapes leave room round it.
        const double px = boxW > 6 * boxH ? boxH * 0.72 : std::min(boxH * 0.5, 26.0);
        // A box of 300 by 30 counts as thin, since 300 > 180, and gets 21.6 px; one of 100 by 60
        // gets 26, the upper limit.
        drawText(cell.cr, text, cx, cy, boxW * 0.92, px, palette::kWhite, palette::kOutline);
    }
}

void drawMark(cairo_t* cr, std::string_view mark, double cx, double cy, double size) {
    if (mark.empty()) {
        return;
    }
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Marks are built from half the size around (cx, cy). An unknown mark adds no path, so the
    // strokes below draw nothing for it.
    const double s = size / 2;
    if (mark == "cross") {
        cairo_move_to(cr, cx - s, cy - s);
        cairo_line_to(cr, cx + s, cy + s);
        cairo_move_to(cr, cx + s, cy - s);
        cairo_line_to(cr, cx - s, cy + s);
    } else if (mark == "plus") {
        cairo_move_to(cr, cx - s, cy);
        cairo_line_to(cr, cx + s, cy);
        cairo_move_to(cr, cx, cy - s);
        cairo_line_to(cr, cx, cy + s);
    } else if (mark == "left" || mark == "right") {
        // The sign mirrors one chevron, so both arrows have the same shape and stand slightly off
        // centre towards their tip.
        const double d = mark == "left" ? -1 : 1;
        cairo_move_to(cr, cx - d * s * 0.5, cy - s);
        cairo_line_to(cr, cx + d * s * 0.6, cy);
        cairo_line_to(cr, cx - d * s * 0.5, cy + s);
    } else if (mark == "check") {
        cairo_move_to(cr, cx - s, cy);
        cairo_line_to(cr, cx - s * 0.25, cy + s * 0.7);
        cairo_line_to(cr, cx + s, cy - s * 0.7);
    }
    setSource(cr, palette::kOutline.withAlpha(0.55));
    cairo_set_line_width(cr, size * 0.36);
    // The same path is stroked twice, wide and dark, then narrower and white. What remains of the
    // first is an edge of 0.07 of the size on either side.
    cairo_stroke_preserve(cr);
    setSource(cr, palette::kWhite);
    cairo_set_line_width(cr, size * 0.22);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A rounded, rimmed body with a top-to-bottom gradient: the base of panels, buttons and frames.
void drawBody(cairo_t* cr, double x, double y, double w, double h, double r, const Tone& tone, double rimWidth) {
    roundedRect(cr, x, y, w, h, r);
    setSource(cr, darker(tone.dark, 0.45));
    cairo_fill(cr);
    // The rim is stroked on the inset edge, half of it outwards. A rim of 3 has an inset of 1.5
    // and just reaches the outer edge; a rim of 1.5 is held at an inset of 1, so 0.25 of the dark
    // shape filled first shows around it.
    const double inset = std::max(1.0, rimWidth * 0.5);
    roundedRect(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset, r - inset);
    verticalGradient(cr, y, y + h, tone.light, tone.dark);
    cairo_fill_preserve(cr);
    setSource(cr, tone.rim);
    cairo_set_line_width(cr, rimWidth);
    cairo_stroke(cr);
}

// Sunken tracks for the bars that a progress timer reveals over them, rimmed in the tone's rim colour.
void drawWells(const Cell& c, const Tone& tone) {
    for (const auto& text : c.line.listOption("wells")) {
        // An entry that does not parse as a box is left out without an error.
        if (const auto well = parseBox(text)) {
            // One pixel larger on each side than the well, so that after the track is filled over
            // it only a thin rim is left.
            roundedRect(c.cr, well->x - 1, well->y - 1, well->w + 2, well->h + 2, (well->h + 2) / 2.0);
            setSource(c.cr, tone.rim.withAlpha(0.8));
            cairo_fill(c.cr);
            roundedRect(c.cr, well->x, well->y, well->w, well->h, well->h / 2.0);
            verticalGradient(c.cr, well->y, well->y + well->h, darker(tone.dark, 0.6), darker(tone.dark, 0.2));
            cairo_fill(c.cr);
        }
    }
}

void paintPanel(const Cell& c) {
    const Tone tone = c.tone("navy");
    // A panel of 300 by 200 asks for a radius of 28 and gets 18, so large panels keep modest
    // corners while small ones scale down.
    const double r = std::min(18.0, c.unit() * 0.14);
    const double rim = std::clamp(c.unit() * 0.025, 1.5, 3.0);
    drawBody(c.cr, 0, 0, c.w, c.h, r, tone, rim);
    // A soft sheen along the top edge, as in the popups of the reference look.
    roundedRect(c.cr, rim * 2, rim * 2, c.w - rim * 4, c.h * 0.35, r * 0.8);
    verticalGradient(c.cr, 0, c.h * 0.35, palette::kWhite.withAlpha(0.10), palette::kWhite.withAlpha(0));
    cairo_fill(c.cr);
    if (const auto hole = parseBox(c.line.option("hole")); hole && c.line.options.contains("hole")) {
        // A window for a picture that another sprite shows, framed in the rim colour.
        const double hr = std::min(hole->w, hole->h) * 0.18;
        cairo_save(c.cr);
        roundedRect(c.cr, hole->x, hole->y, hole->w, hole->h, hr);
        // CLEAR wipes the body and sheen inside the shape to full transparency, so the cut must
        // come after both. The restore below brings the normal operator back; without it the frame
        // would erase too.
        cairo_set_operator(c.cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(c.cr);
        cairo_restore(c.cr);
        // The frame's line is centred 1.5 outside the hole and 2.5 wide, so it covers 0.25 to 2.75
        // beyond the edge and leaves the opening free.
        roundedRect(c.cr, hole->x - 1.5, hole->y - 1.5, hole->w + 3, hole->h + 3, hr + 1.5);
        setSource(c.cr, tone.rim);
        cairo_set_line_width(c.cr, 2.5);
        cairo_stroke(c.cr);
    }
    drawWells(c, tone);
    drawContent(c, c.w / 2, c.h / 2, c.w * 0.8, c.h * 0.7);
}

// A panel on the right two thirds with a large picture standing on its left edge (the message popups).
void paintBanner(const Cell& c) {
    const Tone tone = c.tone("navy");
    const double left = c.w * 0.06;
    const double top = c.h * 0.16;
    const double rim = 2.5;
    drawBody(c.cr, left, top, c.w - left - 2, c.h - top - 2, 16, tone, rim);
    const auto picture = pick(c, "pictures", "picture");
    // Spans 3% to 37% of the width and 14% to 98% of the height, while the body starts at 6% and
    // 16%, so the picture's box reaches past the body's top left corner. The text's box starts at
    // 38.5% and keeps clear of it.
    drawPicture(c.cr, picture, c.w * 0.2, c.h * 0.56, c.w * 0.34, c.h * 0.84);
    const auto text = pick(c, "texts", "text");
    drawText(c.cr, text, c.w * 0.66, top + (c.h - top) / 2, c.w * 0.55, 22, palette::kCream, palette::kOutline);
}

void paintButton(const Cell& c) {
    Tone tone = c.tone("gold");
    // The cell's place in the sheet picks the state: 1 is pressed, 2 is disabled, and any other
    // index has the normal look.
    const bool pressed = c.index == 1;
    const bool disabled = c.index == 2;
    if (pressed) {
        tone.light = darker(tone.light, 0.18);
        tone.dark = darker(tone.dark, 0.22);
    } else if (disabled) {
        // The tone is dereferenced without a check, so "stone" has to stay a known tone name; the
        // same goes for "navy" further down.
        const Tone grey = *toneNamed("stone");
        tone.light = tone.light.mixed(grey.light, 0.75);
        tone.dark = tone.dark.mixed(grey.dark, 0.75);
        tone.rim = tone.rim.mixed(grey.rim, 0.75);
    }
    const std::string shape = c.line.option("shape", "rect");
    const double pad = std::max(1.0, c.unit() * 0.04);
    const double dy = pressed ? std::max(1.0, c.h * 0.03) : 0;
    // A pressed body starts dy lower and is dy shorter, so its bottom edge stays put and only the
    // top sinks. At a height of 100 that is 3 pixels.
    const double x = pad, y = pad + dy, w = c.w - 2 * pad, h = c.h - 2 * pad - dy;
    // A radius of half the height makes "round" a pill. Shapes that are neither "circle" nor
    // "round" get rounded corners of at most 14.
    const double r = shape == "circle" ? std::min(w, h) / 2 : shape == "round" ? h / 2 : std::min(14.0, h * 0.24);
    const double rim = std::clamp(c.unit() * 0.035, 1.5, 3.0);
    if (shape == "circle") {
        const double d = std::min(w, h);
        drawBody(c.cr, x + (w - d) / 2, y + (h - d) / 2, d, d, d / 2, tone, rim);
    } else {
        drawBody(c.cr, x, y, w, h, r, tone, rim);
    }
    // A pressed button gets no gloss, which together with the darker tone makes it look pushed in.
    if (!pressed) {
        // Gloss over the upper half.
        const double gx = x + rim * 1.5, gw = w - rim * 3;
        roundedRect(c.cr, gx, y + rim * 1.5, gw, h * 0.45, std::max(0.0, r - rim));
        verticalGradient(c.cr, y, y + h * 0.5, palette::kWhite.withAlpha(0.35), palette::kWhite.withAlpha(0.02));
        cairo_fill(c.cr);
    }
    // Half of dy is the exact centre of the shortened body, so mark and content sink along with
    // it.
    const double cx = c.w / 2, cy = c.h / 2 + dy / 2;
    drawMark(c.cr, c.line.option("mark"), cx, cy, std::min(w, h) * 0.42);
    drawContent(c, cx, cy, w * 0.8, h * 0.78);
}

// A gauge fill over the cell, or over the part of it below `inset` percent of its height (a thin bar under a
// caption that shares its top edge).
void paintBar(const Cell& whole) {
    // A height of 40 with an inset of 60 leaves 24 free at the top and a bar of 16. The option
    // must start with a whole number, as std::stoi throws otherwise.
    const double inset = whole.h * std::stoi(whole.line.option("inset", "0")) / 100.0;
    // The copy has only the reduced height, and the translation moves the origin to match, so the
    // code below can treat the remainder as a full cell. Context and random source are still the
    // shared ones.
    Cell c = whole;
    c.h -= inset;
    cairo_save(c.cr);
    cairo_translate(c.cr, 0, inset);
    const Tone tone = c.tone("green");
    const double r = c.h / 2;
    // A deep bar without sheen (shape=deep) keeps white text on it readable.
    const bool deep = c.line.option("shape") == "deep";
    roundedRect(c.cr, 0, 0, c.w, c.h, r);
    verticalGradient(c.cr, 0, c.h, deep ? tone.dark : tone.light, deep ? darker(tone.dark, 0.55) : tone.dark);
    cairo_fill(c.cr);
    if (!deep) {
        roundedRect(c.cr, c.h * 0.3, c.h * 0.12, c.w - c.h * 0.6, c.h * 0.32, c.h * 0.16);
        setSource(c.cr, palette::kWhite.withAlpha(0.38));
        cairo_fill(c.cr);
    }
    // The half pixel offset puts a one pixel line onto whole pixels instead of spreading it over
    // two rows.
    roundedRect(c.cr, 0.5, 0.5, c.w - 1, c.h - 1, r);
    setSource(c.cr, darker(tone.dark, 0.3).withAlpha(0.8));
    cairo_set_line_width(c.cr, 1);
    cairo_stroke(c.cr);
    cairo_restore(c.cr);
}

// The empty track behind a bar.
void paintGauge(const Cell& c) {
    const Tone tone = c.tone("navy");
    roundedRect(c.cr, 0, 0, c.w, c.h, c.h / 2);
    setSource(c.cr, tone.rim);
    cairo_fill(c.cr);
    // The rim is what the first pill shows around this one, 1.5 wide; no stroke is needed, and the
    // smaller radius keeps the curves parallel.
    roundedRect(c.cr, 1.5, 1.5, c.w - 3, c.h - 3, c.h / 2 - 1.5);
    verticalGradient(c.cr, 0, c.h, darker(tone.dark, 0.5), tone.dark);
    cairo_fill(c.cr);
}

void paintShade(const Cell& c) {
    const Tone tone = c.tone("black");
    // A percentage: the default of 50 gives half opacity.
    const double alpha = std::stoi(c.line.option("alpha", "50")) / 100.0;
    setSource(c.cr, tone.light.withAlpha(alpha));
    // Paints everything inside the clip, which paintImage has set to this cell.
    cairo_paint(c.cr);
}

void paintFill(const Cell& c) {
    const Tone tone = c.tone("black");
    if (c.line.option("shape") == "ground") {
        // Ground that goes on from the foot of a landscape: the tone's deep colour, darkening towards the front.
        verticalGradient(c.cr, 0, c.h, tone.dark, darker(tone.dark, 0.35));
    } else {
        setSource(c.cr, tone.light);
    }
    // Unlike paintShade this adds no alpha of its own, so the tone's colour is used as it stands.
    cairo_paint(c.cr);
}

void paintGlow(const Cell& c) {
    const Tone tone = c.tone("yellow");
    const double cx = c.w / 2, cy = c.h / 2, radius = c.unit() / 2;
    if (c.line.option("shape") == "rays") {
        cairo_save(c.cr);
        cairo_translate(c.cr, cx, cy);
        const int rays = 12;
        // Twelve wedges stand 30 degrees apart, each about 13.6 degrees wide, so the gaps are a
        // little wider than the rays. They form one path, filled once, and fade to nothing at the
        // radius. The round glow below is then laid over them.
        for (int i = 0; i < rays; ++i) {
            const double a = 2 * kPi * i / rays;
            cairo_move_to(c.cr, 0, 0);
            cairo_arc(c.cr, 0, 0, radius, a - kPi / (rays * 2.2), a + kPi / (rays * 2.2));
            cairo_close_path(c.cr);
        }
        radialGradient(c.cr, 0, 0, radius, tone.light.withAlpha(0.85), tone.light.withAlpha(0));
        cairo_fill(c.cr);
        cairo_restore(c.cr);
    }
    cairo_save(c.cr);
    cairo_translate(c.cr, cx, cy);
    // Stretches the circle to fill the cell: at 200 by 100 the radius is 50 and the x scale 2, so
    // it reaches 100 to either side. The pattern is set under the same scale and stretches with
    // it.
    cairo_scale(c.cr, c.w / c.unit(), c.h / c.unit());
    cairo_arc(c.cr, 0, 0, radius, 0, 2 * kPi);
    cairo_pattern_t* pattern = cairo_pattern_create_radial(0, 0, 0, 0, 0, radius);
    if (c.line.option("shape") == "ring") {
        // A halo round whatever it is laid over: the middle stays clear, so a picture under it still shows.
        cairo_pattern_add_color_stop_rgba(pattern, 0, tone.light.r, tone.light.g, tone.light.b, 0);
        cairo_pattern_add_color_stop_rgba(pattern, 0.55, tone.light.r, tone.light.g, tone.light.b, 0);
        cairo_pattern_add_color_stop_rgba(pattern, 0.8, tone.light.r, tone.light.g, tone.light.b, 0.9);
        cairo_pattern_add_color_stop_rgba(pattern, 1, tone.dark.r, tone.dark.g, tone.dark.b, 0);
    } else {
        cairo_pattern_add_color_stop_rgba(pattern, 0, 1, 1, 1, 0.95);
        cairo_pattern_add_color_stop_rgba(pattern, 0.25, tone.light.r, tone.light.g, tone.light.b, 0.8);
        // Full transparency at the radius keeps the circle's edge from showing.
        cairo_pattern_add_color_stop_rgba(pattern, 1, tone.dark.r, tone.dark.g, tone.dark.b, 0);
    }
    cairo_set_source(c.cr, pattern);
    cairo_pattern_destroy(pattern);
    cairo_fill(c.cr);
    cairo_restore(c.cr);
    drawContent(c, cx, cy, c.w * 0.6, c.h * 0.6);
}

void paintShadow(const Cell& c) {
    if (c.line.option("shape") == "box") {
        // A soft-edged rounded box: rings of falling darkness stand in for a blur.
        const double edge = c.unit() * 0.08;
        // The layers pile up towards the middle. Only the first covers the outermost rim, with
        // 0.045, while all twelve overlap inside and give 1 - 0.955^12, about 0.42.
        for (int i = 0; i < 12; ++i) {
            const double inset = edge * i / 12;
            roundedRect(c.cr, inset, inset, c.w - 2 * inset, c.h - 2 * inset, edge * 1.5);
            setSource(c.cr, Rgba{0, 0, 0, 0.045});
            cairo_fill(c.cr);
        }
        return;
    }
    cairo_save(c.cr);
    cairo_translate(c.cr, c.w / 2, c.h / 2);
    // Under this scale a circle of radius 1 becomes an ellipse that touches all four sides of the
    // cell.
    cairo_scale(c.cr, c.w / 2, c.h / 2);
    cairo_arc(c.cr, 0, 0, 1, 0, 2 * kPi);
    radialGradient(c.cr, 0, 0, 1, Rgba{0, 0, 0, 0.5}, Rgba{0, 0, 0, 0});
    cairo_fill(c.cr);
    cairo_restore(c.cr);
}

void paintPlate(const Cell& c) {
    const Tone tone = c.tone("navy");
    roundedRect(c.cr, 0.5, 0.5, c.w - 1, c.h - 1, c.h / 2);
    setSource(c.cr, darker(tone.dark, 0.3).withAlpha(0.86));
    cairo_fill_preserve(c.cr);
    setSource(c.cr, tone.rim.withAlpha(0.7));
    cairo_set_line_width(c.cr, 1);
    cairo_stroke(c.cr);
    drawContent(c, c.w / 2, c.h / 2, c.w * 0.9, c.h * 0.8);
}

void paintFrame(const Cell& c) {
    const Tone tone = c.tone("gold");
    const double r = c.unit() * 0.14;
    const double rim = std::clamp(c.unit() * 0.05, 2.0, 4.0);
    roundedRect(c.cr, 1, 1, c.w - 2, c.h - 2, r);
    // The inside is navy whatever tone the line asks for; the tone colours just the border.
    const Tone navy = *toneNamed("navy");
    radialGradient(c.cr, c.w / 2, c.h * 0.4, c.unit() * 0.7, navy.light, darker(navy.dark, 0.3));
    cairo_fill_preserve(c.cr);
    setSource(c.cr, tone.dark);
    cairo_set_line_width(c.cr, rim + 1);
    cairo_stroke_preserve(c.cr);
    setSource(c.cr, tone.light);
    // Drawn along the middle of the wider dark line. A rim of 4 gives 5 dark and 2 light, so 1.5
    // of dark stays on each side.
    cairo_set_line_width(c.cr, rim * 0.5);
    cairo_stroke(c.cr);
    drawContent(c, c.w / 2, c.h / 2, c.w * 0.72, c.h * 0.72);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner) {
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, starting straight up; even ones lie on the outer radius
        // and odd ones on the inner.
        const double a = -kPi / 2 + i * kPi / 5;
        const double r = i % 2 == 0 ? outer : inner;
        if (i == 0) {
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        } else {
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        }
    }
    cairo_close_path(cr);
}

void paintStar(const Cell& c) {
    const Tone tone = c.tone("yellow");
    const std::string half = c.line.option("half");
    // A half star is the left half of a whole star that fills the cell's double width.
    const double fullW = half.empty() ? c.w : c.w * 2;
    // The star's centre lies on the cell's left edge for "right" and on its right edge for any
    // other half, so the clip leaves the matching side. For a whole star it is the middle.
    const double cx = half == "right" ? 0 : fullW / 2;
    // Measured on the full width, so two half cells side by side give a star of the same size as
    // one cell twice as wide.
    const double outer = std::min(fullW, c.h) * 0.48;
    cairo_save(c.cr);
    cairo_rectangle(c.cr, 0, 0, c.w, c.h);
    cairo_clip(c.cr);
    starPath(c.cr, cx, c.h * 0.53, outer, outer * 0.48);
    verticalGradient(c.cr, c.h * 0.05, c.h * 0.95, tone.light, tone.dark);
    cairo_fill_preserve(c.cr);
    setSource(c.cr, darker(tone.dark, 0.4));
    cairo_set_line_width(c.cr, std::max(1.0, outer * 0.08));
    cairo_set_line_join(c.cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(c.cr);
    starPath(c.cr, cx, c.h * 0.5, outer * 0.55, outer * 0.26);
    setSource(c.cr, palette::kWhite.withAlpha(0.3));
    cairo_fill(c.cr);
    cairo_restore(c.cr);
}

void puff(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // The restore undoes the scale but not the path, whose points were fixed as they were added.
    // Puffs can thus gather in one path, and the new sub-path above keeps lines from joining them.
    cairo_restore(cr);
}

// A cloud of overlapping puffs inside (x, y, w, h).
void cloudShape(cairo_t* cr, double x, double y, double w, double h, double alpha) {
    // Each row holds a centre x, a centre y and a radius as shares of the box. With the factor 1.2
    // on the height the puffs still stay inside: the lowest ends at 0.68 + 0.26 * 1.2 = 0.992.
    const double puffs[][3] = {{0.22, 0.62, 0.20}, {0.40, 0.42, 0.26}, {0.62, 0.45, 0.24},
                               {0.80, 0.64, 0.18}, {0.50, 0.68, 0.26}, {0.32, 0.70, 0.18}};
    for (const auto& p : puffs) {
        puff(cr, x + p[0] * w, y + p[1] * h, p[2] * w, p[2] * h * 1.2);
    }
    verticalGradient(cr, y, y + h, Rgba{1, 1, 1, alpha}, Rgba{0.82, 0.87, 0.95, alpha});
    // Filling all puffs as one path lays the colour down once, so a translucent cloud has no
    // darker patches where they overlap.
    cairo_fill(cr);
}

// A cloud whose puffs fade out towards their rims, so that a cloud blown up over the whole screen reads as
// mist rather than as a white shape with an edge.
void softCloudShape(cairo_t* cr, double w, double h, double alpha) {
    const double puffs[][3] = {{0.22, 0.62, 0.20}, {0.40, 0.42, 0.26}, {0.62, 0.45, 0.24},
                               {0.80, 0.64, 0.18}, {0.50, 0.68, 0.26}, {0.32, 0.70, 0.18}};
    for (const auto& p : puffs) {
        cairo_save(cr);
        cairo_translate(cr, p[0] * w, p[1] * h);
        cairo_scale(cr, p[2] * w, p[2] * h * 1.2);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_pattern_t* pattern = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(pattern, 0, 1, 1, 1, alpha);
        cairo_pattern_add_color_stop_rgba(pattern, 0.55, 0.96, 0.97, 1, alpha * 0.85);
        cairo_pattern_add_color_stop_rgba(pattern, 1, 0.82, 0.87, 0.95, 0);
        cairo_set_source(cr, pattern);
        cairo_pattern_destroy(pattern);
        // Here each puff is filled on its own, because its gradient is centred on itself. Overlaps
        // therefore add up, and the cloud is densest where puffs meet.
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void paintCloud(const Cell& c) {
    const double alpha = std::stoi(c.line.option("alpha", "96")) / 100.0;
    if (c.line.option("shape") == "soft") {
        softCloudShape(c.cr, c.w, c.h, alpha);
    } else {
        cloudShape(c.cr, 0, 0, c.w, c.h, alpha);
    }
}

void paintSpinner(const Cell& c) {
    const Tone tone = c.tone("white");
    const int dots = 12;
    const double radius = c.unit() * 0.36;
    for (int i = 0; i < dots; ++i) {
        const double a = 2 * kPi * i / dots;
        // Runs from 0.15 for the first dot to 1 for the twelfth. The dots go clockwise from the
        // right, so the brightest stands next to the faintest.
        const double alpha = 0.15 + 0.85 * i / (dots - 1);
        cairo_arc(c.cr, c.w / 2 + radius * std::cos(a), c.h / 2 + radius * std::sin(a), c.unit() * 0.075, 0, 2 * kPi);
        setSource(c.cr, tone.light.withAlpha(alpha));
        cairo_fill(c.cr);
    }
}

void paintIcon(const Cell& c) {
    const std::string back = c.line.option("back", "none");
    const Tone tone = c.tone("navy");
    const double u = c.unit();
    if (back == "round") {
        cairo_arc(c.cr, c.w / 2, c.h / 2, u * 0.46, 0, 2 * kPi);
        setSource(c.cr, darker(tone.dark, 0.4));
        cairo_fill(c.cr);
        // The rim is stroked on this smaller disc and covers 0.41 to 0.45 of the unit in larger
        // icons, which leaves a thin dark edge of the 0.46 disc outside it.
        cairo_arc(c.cr, c.w / 2, c.h / 2, u * 0.43, 0, 2 * kPi);
        radialGradient(c.cr, c.w / 2, c.h * 0.35, u * 0.6, tone.light, tone.dark);
        cairo_fill_preserve(c.cr);
        setSource(c.cr, tone.rim);
        cairo_set_line_width(c.cr, std::max(1.0, u * 0.04));
        cairo_stroke(c.cr);
        // The corners of this box lie 0.396 of the unit from the centre, within the disc of 0.43,
        // so the content does not cross the rim.
        drawContent(c, c.w / 2, c.h / 2, u * 0.56, u * 0.56);
    } else if (back == "square") {
        drawBody(c.cr, u * 0.04, u * 0.04, c.w - u * 0.08, c.h - u * 0.08, u * 0.14, tone, std::max(1.5, u * 0.04));
        drawContent(c, c.w / 2, c.h / 2, c.w * 0.66, c.h * 0.66);
    } else {
        drawContent(c, c.w / 2, c.h / 2, c.w * 0.9, c.h * 0.9);
    }
}

// Outlined text with a vertical gradient, scaled to fill the cell's width and a share of its height.
struct Lettering {
    double px;           // size the text is laid out at before scaling
    double maxScale;     // how far it may grow past that size
    double heightShare;  // of the cell's height it may take
    // In pixels of the cell, like the gradient's ends; the scaling of the text does not affect it.
    double outlineWidth;
    Rgba outline, top, bottom;
    double gradientTop, gradientBottom;
};

void drawLettering(const Cell& c, std::string_view text, const Lettering& l) {
    if (text.empty()) {
        return;
    }
    const auto layout = makeLayout(c.cr, kTextFont, l.px, text);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout.get(), &ink, &logical);
    // The tightest limit wins. In a cell of 200 by 60 with a height share of 0.8, ink of 100 by 40
    // allows 1.84 across and 1.2 down, so 1.2 is used. max(1, ...) guards against text without
    // ink.
    const double scale =
        std::min({l.maxScale, (c.w * 0.92) / std::max(1, ink.width), (c.h * l.heightShare) / std::max(1, ink.height)});
    cairo_save(c.cr);
    cairo_translate(c.cr, c.w / 2, c.h / 2);
    cairo_scale(c.cr, scale, scale);
    cairo_move_to(c.cr, -(ink.x + ink.width / 2.0), -(ink.y + ink.height / 2.0));
    pango_cairo_layout_path(c.cr, layout.get());
    // Goes back to the cell's scale before stroking. The glyph path keeps its scaled shape, while
    // outline width and gradient are now measured in the cell's own pixels.
    cairo_restore(c.cr);
    setSource(c.cr, l.outline);
    cairo_set_line_width(c.cr, l.outlineWidth);
    cairo_set_line_join(c.cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(c.cr);
    verticalGradient(c.cr, l.gradientTop, l.gradientBottom, l.top, l.bottom);
    cairo_fill(c.cr);
}

void paintDigits(const Cell& c) {
    const auto chars = splitCodePoints(c.line.option("chars"));
    // One code point per cell, in sheet order. The option must hold at least as many as there are
    // cells, since at() rejects an index past the end.
    std::string glyph = chars.at(static_cast<std::size_t>(c.index));
    // The digit fonts have no glyphs of their own for these two: "." shows a plus, "/" a minus.
    if (glyph == ".") {
        glyph = "+";
    } else if (glyph == "/") {
        glyph = "-";
    }
    // The maxScale of 1 given below keeps the glyphs at their laid out size or smaller; a flat
    // minus would otherwise be blown up to nearly the cell's width.
    const Tone tone = c.tone("white");
    // A near-black outline, so that the numbers read over any fighter and any effect behind them.
    drawLettering(c, glyph,
                  {.px = c.h * 1.05,
                   .maxScale = 1.0,
                   .heightShare = 0.9,
                   .outlineWidth = std::max(2.0, c.h * 0.16),
                   .outline = palette::kOutline,
                   .top = tone.light,
                   .bottom = tone.dark,
                   .gradientTop = 0,
                   .gradientBottom = c.h});
}

// Large outlined text with a gradient fill, filling the cell (effect captions such as "LEVEL UP"), or the
// part of it below `inset` percent of its height (a badge whose top lies off the screen).
void paintTitle(const Cell& whole) {
    const Tone tone = whole.tone("gold");
    const double inset = whole.h * std::stoi(whole.line.option("inset", "0")) / 100.0;
    // The same scheme as in paintBar: the copy sees only the part below the inset. The tone and
    // the text do not depend on the height.
    Cell c = whole;
    c.h -= inset;
    cairo_save(c.cr);
    cairo_translate(c.cr, 0, inset);
    // The huge maxScale sets no practical limit, so the text grows until it reaches 92% of the
    // width or 80% of the remaining height.
    drawLettering(c, pick(c, "texts", "text"),
                  {.px = c.h * 0.8,
                   .maxScale = 1e9,
                   .heightShare = 0.8,
                   .outlineWidth = std::max(2.0, c.h * 0.1),
                   .outline = darker(tone.dark, 0.7),
                   .top = tone.rim,
                   .bottom = tone.dark,
                   .gradientTop = c.h * 0.15,
                   .gradientBottom = c.h * 0.85});
    cairo_restore(c.cr);
}

// Sky, sun, distant hills, near hills, clouds and scattered props.
void paintLandscape(const Cell& c) {
    struct Scene {
        std::string_view name;
        Rgba skyTop, skyBottom, far, nearTop, nearBottom;
        // Chooses stars instead of a sun and leaves out the clouds, which is why the cave and the
        // volcano set it as well.
        bool night;
    };
    static const Scene scenes[] = {
        {"meadow",
         {0.36, 0.62, 0.90},
         {0.72, 0.87, 0.97},
         {0.55, 0.68, 0.80},
         {0.56, 0.78, 0.36},
         {0.36, 0.60, 0.24},
         false},
        {"sea",
         {0.30, 0.58, 0.90},
         {0.72, 0.88, 0.98},
         {0.20, 0.50, 0.78},
         {0.16, 0.46, 0.74},
         {0.08, 0.28, 0.52},
         false},
        {"heaven",
         {0.62, 0.52, 0.90},
         {0.98, 0.82, 0.90},
         {0.90, 0.86, 1.00},
         {0.98, 0.96, 1.00},
         {0.84, 0.80, 0.96},
         false},
        // The heaven's isles at dusk: the sky and its banks of cloud deep enough for white text.
        {"skyisles",
         {0.24, 0.20, 0.50},
         {0.52, 0.42, 0.72},
         {0.48, 0.42, 0.72},
         {0.44, 0.38, 0.68},
         {0.32, 0.28, 0.56},
         false},
        {"cave",
         {0.10, 0.08, 0.14},
         {0.26, 0.20, 0.26},
         {0.30, 0.24, 0.28},
         {0.36, 0.28, 0.26},
         {0.18, 0.14, 0.14},
         true},
        {"night",
         {0.06, 0.08, 0.22},
         {0.20, 0.22, 0.44},
         {0.16, 0.20, 0.36},
         {0.18, 0.32, 0.26},
         {0.08, 0.16, 0.14},
         true},
        {"desert",
         {0.42, 0.66, 0.92},
         {0.96, 0.88, 0.70},
         {0.86, 0.66, 0.44},
         {0.94, 0.80, 0.52},
         {0.82, 0.62, 0.36},
         false},
        {"snow",
         {0.52, 0.70, 0.90},
         {0.86, 0.92, 0.98},
         {0.74, 0.82, 0.92},
         {0.96, 0.98, 1.00},
         {0.80, 0.86, 0.94},
         false},
        {"volcano",
         {0.30, 0.12, 0.12},
         {0.80, 0.40, 0.20},
         {0.36, 0.20, 0.18},
         {0.40, 0.26, 0.20},
         {0.20, 0.12, 0.10},
         true},
    };
    const std::string want = c.line.option("scene", "meadow");
    // The first scene also serves as the fallback, so an unknown name gives the meadow without an
    // error.
    const Scene* scene = &scenes[0];
    for (const auto& s : scenes) {
        if (s.name == want) {
            scene = &s;
        }
    }
    cairo_t* cr = c.cr;
    // The sky reaches its lower colour at 70% of the height and keeps it from there on, behind the
    // hills.
    verticalGradient(cr, 0, c.h * 0.7, scene->skyTop, scene->skyBottom);
    cairo_paint(cr);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    if (scene->night) {
        for (int i = 0; i < 60; ++i) {
            cairo_arc(cr, unit(c.random) * c.w, unit(c.random) * c.h * 0.5, 0.6 + unit(c.random) * 1.2, 0, 2 * kPi);
            setSource(cr, Rgba{1, 1, 0.9, 0.4 + 0.5 * unit(c.random)});
            cairo_fill(cr);
        }
    } else {
        // The sun's centre falls between 15% and 85% of the width; its halo is 2.2 times as wide
        // as its disc.
        const double sx = c.w * (0.15 + 0.7 * unit(c.random)), sy = c.h * 0.16, sr = c.unit() * 0.08;
        cairo_arc(cr, sx, sy, sr * 2.2, 0, 2 * kPi);
        radialGradient(cr, sx, sy, sr * 2.2, Rgba{1, 1, 0.85, 0.6}, Rgba{1, 1, 0.85, 0});
        cairo_fill(cr);
        cairo_arc(cr, sx, sy, sr, 0, 2 * kPi);
        setSource(cr, Rgba{1, 0.97, 0.8, 1});
        cairo_fill(cr);
    }
    // A ridge of hills: a sum of sines across the width.
    auto ridge = [&](double base, double amplitude, const Rgba& top, const Rgba& bottom) {
        // Each ridge takes four random values, so the two ridges differ, and a change here shifts
        // the clouds and props that are drawn later.
        const double p1 = unit(c.random) * 6, p2 = unit(c.random) * 6;
        const double f1 = 1.5 + unit(c.random), f2 = 3.5 + unit(c.random) * 2;
        cairo_move_to(cr, 0, c.h);
        for (int x = 0; x <= static_cast<int>(c.w); x += 4) {
            const double t = x / c.w * 2 * kPi;
            // The weights 0.6 and 0.4 add up to 1, so the line stays within one amplitude of the
            // base. Over the width the first sine makes 0.75 to 1.25 waves and the second 1.75 to
            // 2.75.
            cairo_line_to(cr, x,
                          base - amplitude * (0.6 * std::sin(t * f1 / 2 + p1) + 0.4 * std::sin(t * f2 / 2 + p2)));
        }
        cairo_line_to(cr, c.w, c.h);
        cairo_close_path(cr);
        verticalGradient(cr, base - amplitude, c.h, top, bottom);
        cairo_fill(cr);
    };
    ridge(c.h * 0.42, c.h * 0.10, scene->far, scene->far.mixed(scene->skyBottom, 0.3));
    if (!scene->night) {
        // Clouds come between the ridges: they pass in front of the far hills, and the near hills
        // cover whatever hangs lower.
        for (int i = 0; i < 3; ++i) {
            const double cw = c.unit() * (0.18 + 0.1 * unit(c.random));
            cloudShape(cr, unit(c.random) * (c.w - cw), c.h * (0.04 + 0.2 * unit(c.random)), cw, cw * 0.5, 0.9);
        }
    }
    ridge(c.h * 0.58, c.h * 0.07, scene->nearTop, scene->nearBottom);
    const auto props = c.line.listOption("pictures");
    // Without pictures there is nothing to scatter, and the "trees" count is not even read.
    const int trees = props.empty() ? 0 : std::stoi(c.line.option("trees", "8"));
    // Props further down stand nearer: drawn later and larger.
    std::vector<std::pair<double, double>> spots;  // (depth 0..1, x)
    for (int i = 0; i < trees; ++i) {
        spots.emplace_back(unit(c.random), unit(c.random) * c.w);
    }
    // Pairs compare by their first value, so this orders the props from far to near.
    std::sort(spots.begin(), spots.end());
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const auto [depth, x] = spots[i];
        // At depth 0 a prop is 6% of the unit and stands at 62% of the height; at depth 1 it is
        // 13% and stands at 95%. The pictures are handed out in turn after sorting.
        const double size = c.unit() * (0.06 + 0.07 * depth);
        drawPicture(cr, props[i % props.size()], x, c.h * (0.62 + 0.33 * depth), size, size);
    }
    // A track for a progress bar that runs over the scene (the loading screens).
    drawWells(c, *toneNamed("navy"));
    const auto text = pick(c, "texts", "text");
    drawText(cr, text, c.w / 2, c.h * 0.12, c.w * 0.8, c.unit() * 0.08, palette::kWhite, palette::kOutline);
}

void paintPicture(const Cell& c) {
    const std::string back = c.line.option("back", "none");
    // Any background hands the whole cell over to paintIcon, so a "standing" shape has no effect
    // then.
    if (back != "none") {
        paintIcon(c);
        return;
    }
    // A soft ground shadow under a standing figure keeps pictures from floating.
    if (c.line.option("shape") == "standing") {
        cairo_save(c.cr);
        cairo_translate(c.cr, c.w / 2, c.h * 0.93);
        cairo_scale(c.cr, c.w * 0.32, c.h * 0.05);
        cairo_arc(c.cr, 0, 0, 1, 0, 2 * kPi);
        radialGradient(c.cr, 0, 0, 1, Rgba{0, 0, 0, 0.35}, Rgba{0, 0, 0, 0});
        cairo_fill(c.cr);
        cairo_restore(c.cr);
        // The box ends at 91% of the height and the shadow spans 88% to 98%, so the feet overlap
        // the shadow.
        drawContent(c, c.w / 2, c.h * 0.47, c.w * 0.92, c.h * 0.88);
        return;
    }
    drawContent(c, c.w / 2, c.h / 2, c.w * 0.94, c.h * 0.94);
}

// A name on a dark pill along the bottom of the cell, as buildings and characters wear them.
void drawNamePlate(const Cell& c, std::string_view name) {
    if (name.empty()) {
        return;
    }
    // A cell 100 high gets a plate of 16, and one 200 high is held at 24 instead of 32.
    const double h = std::clamp(c.h * 0.16, 14.0, 24.0);
    const auto layout = makeLayout(c.cr, kTextFont, h * 0.62, name);
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout.get(), nullptr, &logical);
    // The pill grows with the name, but no wider than the cell less a pixel on each side.
    // Uncapped, it leaves the text more room than it needs; capped, drawText shrinks the name to
    // fit.
    const double w = std::min(c.w - 2, logical.width + h * 1.4);
    const Tone navy = *toneNamed("navy");
    roundedRect(c.cr, (c.w - w) / 2, c.h - h - 1, w, h, h / 2);
    setSource(c.cr, darker(navy.dark, 0.3).withAlpha(0.88));
    cairo_fill_preserve(c.cr);
    setSource(c.cr, navy.rim.withAlpha(0.5));
    cairo_set_line_width(c.cr, 1);
    cairo_stroke(c.cr);
    drawText(c.cr, name, c.w / 2, c.h - 1 - h / 2, w - h * 0.6, h * 0.62, palette::kWhite, palette::kOutline);
}

using LookPainter = void (*)(const Cell&);

// A linear search through the look names a list may use. A new look needs its entry here; for a
// name without one the null result becomes an error in paintImage.
LookPainter painterFor(std::string_view look) {
    static const std::pair<std::string_view, LookPainter> painters[] = {
        {"panel", paintPanel},   {"button", paintButton},   {"bar", paintBar},       {"landscape", paintLandscape},
        {"icon", paintIcon},     {"picture", paintPicture}, {"digits", paintDigits}, {"shade", paintShade},
        {"glow", paintGlow},     {"plate", paintPlate},     {"frame", paintFrame},   {"star", paintStar},
        {"cloud", paintCloud},   {"spinner", paintSpinner}, {"shadow", paintShadow}, {"fill", paintFill},
        {"banner", paintBanner}, {"gauge", paintGauge},     {"title", paintTitle},
    };
    for (const auto& [name, painter] : painters) {
        if (name == look) {
            return painter;
        }
    }
    return nullptr;
}

}  // namespace

std::string paintImage(const AssetLine& line, std::size_t member, const std::string& outputFile) {
    const LookPainter painter = painterFor(line.look);
    if (!painter) {
        return fmt::format("no painter for the look '{}'", line.look);
    }
    const int width = line.cellWidth * line.columns;
    const int height = line.cellHeight * line.rows;
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    // Declared after the surface, so it is destroyed before it.
    std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
    // Each file gets its own stable random source, so a rebuild gives the same pixels.
    std::mt19937 random(static_cast<std::mt19937::result_type>(stableHash(line.outputPath(member))));
    for (int index = 0; index < line.cellCount(); ++index) {
        cairo_save(cr.get());
        // Cells run left to right, then down. With 4 columns and cells of 64 by 64, index 6 lands
        // in column 2 of row 1, at (128, 64).
        cairo_translate(cr.get(), (index % line.columns) * line.cellWidth, (index / line.columns) * line.cellHeight);
        cairo_rectangle(cr.get(), 0, 0, line.cellWidth, line.cellHeight);
        // Keeps glows, outlines and large pictures from spilling into neighbouring cells. The
        // restore at the end of the round lifts both the clip and the offset.
        cairo_clip(cr.get());
        const Cell cell{
            cr.get(), line,  static_cast<double>(line.cellWidth), static_cast<double>(line.cellHeight), index,
            member,   random};
        painter(cell);
        drawNamePlate(cell, pick(cell, "labels", "label"));
        for (const auto& text : line.listOption("spots")) {
            // The spots repeat in each cell, above the painter's work and the name plate. Entries
            // that do not parse are left out.
            if (const auto spot = parseSpot(text)) {
                drawPicture(cr.get(), spot->picture, spot->x, spot->y, spot->size, spot->size);
            }
        }
        cairo_restore(cr.get());
    }
    cairo_surface_flush(surface.get());
    // A Cairo context keeps its first error and ignores later drawing calls, so one check after
    // the loop covers all cells. It comes before the write, so a failed drawing makes no file.
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
        return fmt::format("drawing failed: {}", cairo_status_to_string(cairo_status(cr.get())));
    }
    const cairo_status_t written = cairo_surface_write_to_png(surface.get(), outputFile.c_str());
    if (written != CAIRO_STATUS_SUCCESS) {
        return fmt::format("cannot write {}: {}", outputFile, cairo_status_to_string(written));
    }
    return {};
}

}  // namespace tools
