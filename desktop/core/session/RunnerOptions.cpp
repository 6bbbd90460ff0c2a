/*
 * Turns the command line into a RunnerOptions and reads the clock and time zone texts that it may
 * hold. parseRunnerOptions walks the arguments once, checks each value where it meets it and stops
 * at the first fault, which it reports as text instead of throwing. Rules that span two options
 * are checked after the walk, so the order of the options does not matter to them. The clock
 * reader works by pure calendar arithmetic with the offset passed in, and neither it nor the
 * offset parser consults the process's time zone.
 */
#include "desktop/core/session/RunnerOptions.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <set>

namespace desktop {
namespace {
// Phone shapes with a name, for --phone.
const std::map<std::string, engine::Size>& phoneShapes() {
    static const std::map<std::string, engine::Size> shapes = {
        {"tall", {640.0f, 1136.0f}},     // the design shape: fixed-width policy
        {"tablet", {768.0f, 1024.0f}},   // wide: the letterboxed show-all policy
        {"android", {720.0f, 1280.0f}},  // 16:9: fixed-width
    };
    return shapes;
}

// Succeeds only when the number uses up the whole text: "12px", "" and " 12" all fail, as does a
// value too large for T. from_chars takes no leading '+', which parseUtcOffset relies on to tell
// "+09:00" from plain seconds.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Splits at the first 'x', so "640x1136" gives 640 and 1136, while "640x" fails on its empty
// second half. Both sides must lie within 16 to 8192, and `out` is written only on success.
bool parseFrame(const std::string& text, engine::Size& out) {
    const std::size_t x = text.find('x');
    int w = 0, h = 0;
    if (x == std::string::npos || !parseNumber(text.substr(0, x), w) || !parseNumber(text.substr(x + 1), h)) {
        return false;
    }
    if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
    out = engine::Size(static_cast<float>(w), static_cast<float>(h));
    return true;
}

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // The year is counted from March, so a leap day falls at its end and needs no special case;
    // January and February belong to the year before. For 1970-01-01 that makes y 1969, era 4, yoe
    // 369, doy 306 and doe 135080, and 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2 ? 1 : 0;
    // Division truncates towards zero, so negative years are shifted first to round down; yoe then
    // stays within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// `month` must be 1 to 12, as it indexes the table; readClock checks it before calling.
int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}
}  // namespace

std::optional<int> parseUtcOffset(const std::string& text) {
    int seconds = 0;
    // Plain seconds are tried first. "-05:30" does not pass here, because the number stops at the
    // colon before the text's end.
    if (parseNumber(text, seconds)) return seconds;
    if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':') return std::nullopt;
    int h = 0, m = 0;
    if (!parseNumber(text.substr(1, 2), h) || !parseNumber(text.substr(4, 2), m) || h > 14 || m > 59) {
        return std::nullopt;
    }
    // The sign is applied to the whole sum, so that the minutes follow it too: "-05:30" is -(18000
    // + 1800) = -19800.
    const int total = h * 3600 + m * 60;
    return text[0] == '-' ? -total : total;
}

ClockReading readClock(const std::string& text, int utcOffsetSeconds) {
    int64_t epoch = 0;
    // A bare number is already a moment, so the offset is not applied to it; "2024" means 2024
    // seconds after the epoch, not a year.
    if (parseNumber(text, epoch)) return {epoch, ""};
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // Catches text after the seconds: anything there makes sscanf return 7 instead of 6, and the
    // reading is refused.
    char tail = 0;
    const int n = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail);
    // The length check does for a bare date what `tail` does for a full time: "2024-05-01 " also
    // yields three fields, but is 11 characters long.
    const bool dateOnly = n == 3 && text.size() == 10;
    if (n != 6 && !dateOnly) return {std::nullopt, "not seconds since 1970, YYYY-MM-DD or YYYY-MM-DDTHH:MM:SS"};
    if (mo < 1 || mo > 12) return {std::nullopt, "there is no month " + std::to_string(mo)};
    // A day past the month's end would roll over into the next month: refused, not moved.
    if (d < 1 || d > daysInMonth(y, mo)) {
        char why[64];
        std::snprintf(why, sizeof why, "%04d-%02d has no day %d", y, mo, d);
        return {std::nullopt, why};
    }
    // Second 60 is let through for leap seconds and counts as the first second of the next minute.
    if (h > 23 || mi > 59 || s > 60 || h < 0 || mi < 0 || s < 0) return {std::nullopt, "no such time of day"};
    const int64_t days = daysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
    // Local time runs ahead of UTC by the offset, hence the subtraction. "2024-05-01T09:30:00" at
    // +09:00 is day 19844: 1714521600 + 34200 - 32400 = 1714523400.
    return {days * 86400 + h * 3600 + mi * 60 + s - utcOffsetSeconds, ""};
}

std::optional<int64_t> parseClock(const std::string& text, int utcOffsetSeconds) {
    return readClock(text, utcOffsetSeconds).seconds;
}

std::string runnerUsage(const std::string& program, bool headless) {
    std::string text = "usage: " + program + " [options]\n";
    if (headless) {
        text +=
            "  --script FILE        the steps to run (see docs/desktop-runner.md); without it the start-up is run\n"
            "  --out DIR            folder for screenshots and the default record (default: .)\n";
    }
    text +=
        "  --content DIR        the content pack (default: the build's RG_CONTENT_ROOT)\n"
        "  --data DIR           the stored-progress folder (default: the per-user data folder)\n"
        "  --fresh-data         start from a new, empty data folder (removed at exit)\n"
        "  --keep-data          with --fresh-data: keep that folder after the run\n"
        "  --set KEY=VALUE      a build setting for this run (repeatable)\n"
        "  --seed N             a fixed random seed\n"
        "  --clock TIME         pin the wall clock (seconds since 1970, YYYY-MM-DDTHH:MM:SS or YYYY-MM-DD\n"
        "                       (midnight) in the --utc-offset zone)\n"
        "  --utc-offset +HH:MM  the local time zone\n"
        "  --frame WxH          the phone's frame size in pixels (default 640x1136)\n"
        "  --phone NAME         a named frame: tall (640x1136), tablet (768x1024), android (720x1280)\n"
        "  --no-jvm             run without the embedded JVM (every host call does nothing)\n"
        "  --demo               the runner's demo scene instead of the game\n"
        "  --test-scene         the game starts on its developer test scene instead of the splash\n"
        "  --video OUTCOME      how pretend videos end: watched, lp-fails, fails (default watched)\n"
        "  --video-seconds S    how long a pretend video plays (default 1.5)\n"
        "  --record FILE        write what happens as JSON Lines\n"
        "  --verbose            also print log lines and host calls\n";
    text += headless ? "  --scale F, --mute    window only: taken and ignored\n"
                     : "  --scale F            window scale (default: fit the screen)\n"
                       "  --mute               no sound\n";
    return text;
}

ParsedOptions parseRunnerOptions(const std::vector<std::string>& args, bool headless) {
    ParsedOptions parsed;
    RunnerOptions& o = parsed.options;
    // Returns a copy of `parsed` as it stands, so options read before the fault remain in the
    // result.
    auto fail = [&](const std::string& why) {
        parsed.ok = false;
        parsed.error = why;
        return parsed;
    };
    // Whatever is not listed here is taken to need a value. A new flag must be added, or it would
    // swallow the argument after it; an unknown option in last place is reported as lacking a
    // value.
    static const std::set<std::string> kFlags = {"--fresh-data", "--keep-data", "--no-jvm", "--demo", "--test-scene",
                                                 "--verbose",    "--mute",      "--help",   "-h"};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves `i` past the value, which is taken as it is even when it begins with dashes.
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        const bool takesValue = !kFlags.contains(arg);
        const std::string* v = takesValue ? value() : nullptr;
        if (takesValue && !v) return fail("option " + arg + " needs a value");

        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after a help request, so a later fault can still clear `ok`.
            parsed.helpAsked = true;
        } else if (arg == "--content") {
            o.contentRoot = *v;
        } else if (arg == "--data") {
            o.dataDir = *v;
        } else if (arg == "--fresh-data") {
            o.freshData = true;
        } else if (arg == "--keep-data") {
            o.keepData = true;
        } else if (arg == "--set") {
            // Splits at the first '=', so "A=B=C" sets A to "B=C". An empty value is allowed, an
            // empty key is not, and repeated keys are all kept in order.
            const std::size_t eq = v->find('=');
            if (eq == std::string::npos || eq == 0) return fail("--set needs KEY=VALUE, got \"" + *v + "\"");
            o.settings.emplace_back(v->substr(0, eq), v->substr(eq + 1));
        } else if (arg == "--seed") {
            uint64_t seed = 0;
            if (!parseNumber(*v, seed)) return fail("--seed needs a whole number, got \"" + *v + "\"");
            o.seed = seed;
        } else if (arg == "--clock") {
            // Offset 0 serves only to check the text, since the offset never decides whether it is
            // valid. The text itself is stored because --utc-offset may still follow.
            if (const ClockReading read = readClock(*v, 0); !read.seconds)
                return fail("--clock \"" + *v + "\" is no time: " + read.fault);
            o.clock = *v;
        } else if (arg == "--utc-offset") {
            o.utcOffsetSeconds = parseUtcOffset(*v);
            if (!o.utcOffsetSeconds) return fail("--utc-offset needs +HH:MM or seconds, got \"" + *v + "\"");
        } else if (arg == "--frame") {
            if (!parseFrame(*v, o.frameSize)) return fail("--frame needs WIDTHxHEIGHT in pixels, got \"" + *v + "\"");
        } else if (arg == "--phone") {
            const auto it = phoneShapes().find(*v);
            if (it == phoneShapes().end()) return fail("unknown --phone \"" + *v + "\" (tall, tablet, android)");
            // Shares its field with --frame, so whichever of the two comes last wins.
            o.frameSize = it->second;
        } else if (arg == "--no-jvm") {
            o.withJvm = false;
        } else if (arg == "--demo") {
            o.demo = true;
        } else if (arg == "--test-scene") {
            o.testScene = true;
        } else if (arg == "--video") {
            if (*v != "watched" && *v != "lp-fails" && *v != "fails") {
                return fail("--video needs watched, lp-fails or fails, got \"" + *v + "\"");
            }
            o.videoOutcome = *v;
        } else if (arg == "--video-seconds") {
            double seconds = 0;
            if (!parseNumber(*v, seconds) || seconds < 0)
                return fail("--video-seconds needs seconds, got \"" + *v + "\"");
            o.videoSeconds = seconds;
        } else if (arg == "--record") {
            o.recordPath = *v;
        } else if (arg == "--verbose") {
            // Without `headless`, --script and --out match no branch below and end as unknown
            // options.
            o.verbose = true;
        } else if (headless && arg == "--script") {
            o.scriptPath = *v;
        } else if (headless && arg == "--out") {
            o.outDir = *v;
        } else if (arg == "--scale") {  // window only; headless takes it so that one command line serves both
            float scale = 0;
            if (!parseNumber(*v, scale) || scale <= 0.0f || scale > 8.0f) {
                return fail("--scale needs a factor above 0, got \"" + *v + "\"");
            }
            o.windowScale = scale;
        } else if (arg == "--mute") {
            o.mute = true;
        } else {
            return fail("unknown option \"" + arg + "\"");
        }
    }
    if (!o.dataDir.empty() && o.freshData) return fail("--data and --fresh-data exclude each other");
    if (o.demo && o.testScene) return fail("--demo and --test-scene exclude each other");
    if (o.keepData && !o.freshData) return fail("--keep-data keeps a --fresh-data folder; give both");
    return parsed;
}

}  // namespace desktop
