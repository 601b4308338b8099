/*
 * Samples each section's motion at fixed time steps and returns the result as .sam text. The path
 * runs from animationText through sectionsOf and offsetOf, which unpack the line's options, to
 * poseAt, which computes one pose per key, and number, which prints it. The options are converted
 * with std::stod and std::stoi, which throw on text they can't read, so a line should have passed
 * parseAssetList first. No state is kept between calls.
 */
#include "tools/AnimationWriter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <fmt/format.h>

namespace tools {
namespace {

constexpr double kStep = 0.05;      // seconds between written keys
constexpr double kFrameTime = 0.1;  // seconds per cell of a flip-book
constexpr double kPi = std::numbers::pi;

struct Pose {
    int cell = 0;
    double x = 0, y = 0, sx = 1, sy = 1, rotation = 0, alpha = 1;
};

struct Section {
    std::string name;
    std::string motion;
    double seconds = 0;
    int cell = -1;  // the one cell the section shows; -1 flips through all
};

std::vector<Section> sectionsOf(const AssetLine& line) {
    std::vector<Section> sections;
    for (const auto& item : line.listOption("sections")) {
        const auto first = item.find(':');
        const auto second = item.find(':', first + 1);
        const auto third = item.find(':', second + 1);
        // "idle:bob:2:3" gives name idle, motion bob, 2 seconds and cell 3. Without a third colon
        // the count passed to substr is far too large, which substr cuts down to the end of the
        // item.
        sections.push_back({item.substr(0, first), item.substr(first + 1, second - first - 1),
                            std::stod(item.substr(second + 1, third - second - 1)),
                            third == std::string::npos ? -1 : std::stoi(item.substr(third + 1))});
    }
    return sections;
}

// Whole cycles of about a second each, so every loop of a section starts and ends at rest.
double cyclesOf(double seconds) {
    // 2.4 seconds gives 2 cycles, and 0.3 seconds is raised from 0 to 1 so that a short section
    // still moves.
    return std::max(1.0, std::round(seconds));
}

// The pose of a motion at time t of a section of length d, for a sheet of `cells` frames and content h high.
Pose poseAt(std::string_view motion, double t, double d, int cells, double h) {
    Pose pose;
    // Progress through the section from 0 to 1. A section without length counts as finished, which
    // also avoids dividing by zero.
    const double u = d > 0 ? std::clamp(t / d, 0.0, 1.0) : 1.0;
    const double wave = std::sin(2 * kPi * cyclesOf(d) * u);
    if (cells > 1) {
        // The small addition counters rounding: 0.3 / 0.1 comes out just under 3 and would
        // otherwise show cell 2 again. The remainder makes the flip-book start over after its last
        // cell.
        pose.cell = static_cast<int>(std::floor(t / kFrameTime + 1e-6)) % cells;
    }
    if (motion == "bob") {
        pose.y = h * 0.04 * wave;
        pose.sy = 1 + 0.015 * wave;
    } else if (motion == "swing") {
        pose.rotation = 8 * wave;
    } else if (motion == "flash") {
        // Fades in and grows from 0.8 to 1.15 over the first 15%, then settles to full size over
        // the next 15%. Alpha meanwhile swings three times between 1 and 0.6 and ends at 1.
        const double in = std::clamp(u / 0.15, 0.0, 1.0);
        pose.alpha = in * (u < 0.15 ? 1 : 0.8 + 0.2 * std::cos(2 * kPi * 3 * (u - 0.15) / 0.85));
        const double pop = u < 0.15 ? 0.8 + 0.35 * in : 1.15 - 0.15 * std::min(1.0, (u - 0.15) / 0.15);
        pose.sx = pose.sy = pop;
    } else if (motion == "walk") {
        // Timed by the flip-book, not by cyclesOf: u * d is the elapsed time. Four cells take 0.4
        // seconds and a full stride 0.8, so the absolute value below gives one hop per pass
        // through the cells.
        const double stride = std::sin(2 * kPi * u * d / (2 * kFrameTime * std::max(cells, 2)));
        pose.y = h * 0.03 * std::abs(stride);
        pose.rotation = 3 * stride;
    } else if (motion == "spin") {
        pose.rotation = 360 * cyclesOf(d) * u;
    } else if (motion == "pulse") {
        pose.sx = pose.sy = 1 + 0.1 * (0.5 - 0.5 * std::cos(2 * kPi * cyclesOf(d) * u));
    } else if (motion == "rise") {
        pose.y = h * 0.3 * u;
        pose.alpha = 1 - u * u;
    } else if (motion == "appear") {
        pose.alpha = std::clamp(u / 0.3, 0.0, 1.0);
        // Overshoots to 1.2 at the halfway point, then shrinks to 1.
        pose.sx = pose.sy = u < 0.5 ? 1.2 * u / 0.5 : 1.2 - 0.2 * (u - 0.5) / 0.5;
    } else if (motion == "fade") {
        pose.alpha = 1 - u;
    } else if (motion == "fly") {
        // Comes in from four heights to the left and lands in place.
        pose.x = -h * 4 * (1 - u);
    }
    return pose;
}

// Where the layer stands in the node's content: `offset=X:Y`, pixels from its centre with y up.
Pose offsetOf(const AssetLine& line) {
    Pose offset;
    const std::string text = line.option("offset", "0:0");
    const auto colon = text.find(':');
    offset.x = std::stod(text.substr(0, colon));
    offset.y = std::stod(text.substr(colon + 1));
    return offset;
}

std::string number(double value) {
    // Without this a tiny negative value would be printed as "-0.000" and trimmed to "-0".
    if (std::abs(value) < 0.0005) {
        return "0";
    }
    std::string text = fmt::format("{:.3f}", value);
    // Trims 1.500 to "1.5" and 2.000 to "2."; the point left over in the second case is dropped
    // below.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

}  // namespace

std::string sheetPath(const std::string& samPath) {
    // Cuts four characters without looking at them, so the path must end in .sam or another suffix
    // of that length.
    return samPath.substr(0, samPath.size() - 4) + ".png";
}

std::string animationText(const AssetLine& line, std::size_t member) {
    std::string text = "sam 1\n";
    text += fmt::format("# made from {} line {}\n", line.file, line.line);
    text += fmt::format("size {} {}\n", line.cellWidth, line.cellHeight);
    text += fmt::format("sheet {} {} {} {} {}\n", sheetPath(line.outputPath(member)), line.cellWidth, line.cellHeight,
                        line.columns, line.rows);
    const Pose offset = offsetOf(line);
    for (const auto& section : sectionsOf(line)) {
        text += fmt::format("section {} {}\n", section.name, number(section.seconds));
        text += "layer 0\n";
        // Rounds up so that the end gets its own key: 0.12 seconds makes 3 steps, with keys at 0,
        // 0.05, 0.1 and 0.12. The small subtraction keeps rounding noise in an exact multiple from
        // adding a step.
        const int steps = std::max(1, static_cast<int>(std::ceil(section.seconds / kStep - 1e-9)));
        for (int i = 0; i <= steps; ++i) {
            const double t = std::min(section.seconds, i * kStep);
            Pose p = poseAt(section.motion, t, section.seconds, line.cellCount(), line.cellHeight);
            if (section.cell >= 0) {
                p.cell = section.cell;
            }
            p.x += offset.x;
            p.y += offset.y;
            text +=
                fmt::format("key {} cell={} x={} y={} sx={} sy={} rotation={} alpha={}\n", number(t), p.cell,
                            number(p.x), number(p.y), number(p.sx), number(p.sy), number(p.rotation), number(p.alpha));
            // A held pose on a fixed cell is the same at each step, so the key at time 0 is
            // enough. With several cells to flip through, the later keys are still needed.
            if (section.motion == "hold" && (line.cellCount() == 1 || section.cell >= 0)) {
                break;
            }
        }
    }
    return text;
}

}  // namespace tools
