/*
 * Turns the command line into an AppOptions in one left-to-right pass that ends at the first bad
 * flag. Flags with a value pull the next argument by advancing the loop index, and every failure
 * goes out through one helper that fills in the message. The caller gets either complete options
 * or an explanation, never a half-filled result. A repeated flag overwrites its earlier value, so
 * the last one wins.
 */
#include "app_options.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace ry::app {

namespace {
// Names accepted by --demo.
constexpr std::string_view kDemos[] = {"engine"};

// Takes the whole string or nothing: "12" passes, while "", "12x" and a number too large for long
// fail and leave *out untouched. errno is cleared first because strtol sets it on overflow but
// never resets it.
bool ParseLong(const char* s, long* out) {
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (errno || end == s || *end) return false;
    *out = v;
    return true;
}
}  // namespace

const char* UsageText() {
    return "usage: ragyard [options]\n"
           "  --headless          run without a window (fixed 1/60 s frames)\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S seconds\n"
           "  --screenshot FILE   write the last frame as a PNG\n"
           "  --demo NAME         run a demo scene instead of the game (engine)\n"
           "  --scenario FILE     play the steps of a JSON scenario, printing game events as JSON lines\n"
           "  --output-dir DIR    folder for the scenario's screenshots (default: the scenario's folder)\n"
           "  --seed N            seed every random source\n"
           "  --offline           act as if the network were unreachable\n"
           "  --debug-physics     draw collider outlines and joints\n"
           "  --ads MODE          the stand-in ad network: off (default; nothing shows) or demo\n"
           "                      (labelled placeholder ads; like real ones they need the network)\n"
           "  --data-dir DIR      folder for preferences and logs\n"
           "  --help              show this text\n";
}

std::optional<AppOptions> ParseAppOptions(int argc, char** argv, std::string* error) {
    AppOptions o;
    auto fail = [&](std::string msg) -> std::optional<AppOptions> {
        if (error) *error = std::move(msg);
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Fails without moving when the flag is the last argument. Otherwise the next argument is
        // taken as it stands, even one that starts with dashes: in "--frames --headless" the
        // second word becomes the value and fails as a number.
        auto value = [&](const char** out) {
            if (i + 1 >= argc) return false;
            *out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--debug-physics") {
            o.debugPhysics = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on, so a bad flag after --help is still an error.
            o.help = true;
        } else if (a == "--frames") {
            if (!value(&v)) return fail("--frames needs a number of frames");
            // Zero is refused because the run loop only applies a limit above 0, so 0 would mean
            // no limit.
            if (!ParseLong(v, &o.frames) || o.frames <= 0)
                return fail("--frames: '" + std::string(v) + "' is not a positive whole number");
        } else if (a == "--seconds") {
            if (!value(&v)) return fail("--seconds needs a number of seconds");
            char* end = nullptr;
            o.seconds = std::strtod(v, &end);
            // strtod also reads "inf" and "nan" and turns "1e999" into infinity. NaN would slip
            // past the <= 0 test, hence the isfinite check.
            if (end == v || *end || !std::isfinite(o.seconds) || o.seconds <= 0)
                return fail("--seconds: '" + std::string(v) + "' is not a positive number");
        } else if (a == "--screenshot") {
            // An empty name is refused because an empty string in the options means no screenshot
            // was asked for.
            if (!value(&v) || !*v) return fail("--screenshot needs a file name");
            o.screenshot = v;
        } else if (a == "--demo") {
            if (!value(&v)) return fail("--demo needs a demo name (engine)");
            bool known = false;
            // d is a string_view, so this compares characters, not pointers.
            for (auto d : kDemos) known |= d == v;
            if (!known) return fail("--demo: unknown demo '" + std::string(v) + "' (known: engine)");
            o.demo = v;
        } else if (a == "--scenario") {
            if (!value(&v) || !*v) return fail("--scenario needs a scenario file");
            o.scenario = v;
        } else if (a == "--output-dir") {
            if (!value(&v) || !*v) return fail("--output-dir needs a folder");
            o.outputDir = v;
        } else if (a == "--seed") {
            long s = 0;
            if (!value(&v)) return fail("--seed needs a number");
            if (!ParseLong(v, &s) || s < 0) return fail("--seed: '" + std::string(v) + "' is not a whole number >= 0");
            o.seed = static_cast<uint64_t>(s);
            // Tells an explicit "--seed 0" from no flag at all, since seed is 0 in both cases.
            o.seedSet = true;
        } else if (a == "--data-dir") {
            if (!value(&v) || !*v) return fail("--data-dir needs a folder");
            o.dataDir = v;
        } else if (a == "--ads") {
            if (!value(&v)) return fail("--ads needs a mode (off, demo)");
            if (std::string_view(v) != "off" && std::string_view(v) != "demo")
                return fail("--ads: unknown mode '" + std::string(v) + "' (known: off, demo)");
            o.ads = v;
        } else {
            return fail("unknown option '" + std::string(a) + "'");
        }
    }
    return o;
}

}  // namespace ry::app
