// Parsing the command line: options may come in any order, before or after the script, as
// "--name value" or "--name=value"; "--" ends the options.
#include "cli/Options.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>

#include "cli/OutputFiles.h"

namespace {
// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12x" leaves `end` short of the text's end and is refused. Empty text, a leading "+" or space,
// and a number too large for int64_t come back as an error.
int64_t Count(const std::string& option, const std::string& text, const char* things) {
    int64_t n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc() || end != text.data() + text.size() || n < 1)
        throw UsageError{option + " needs a whole number of " + things + " above 0, not '" + text + "'"};
    return n;
}

// Empty text does not count as digits, which is how Milliseconds refuses "5." and ".5".
bool IsDigits(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

// Seconds with at most three decimals (and at most nine digits before them), as milliseconds.
int64_t Milliseconds(const std::string& option, const std::string& text) {
    // Without a dot, find gives npos; the cut to the text's size makes `whole` the entire text and
    // leaves `part` empty.
    const std::size_t dot = std::min(text.find('.'), text.size());
    const std::string whole = text.substr(0, dot);
    const std::string part = dot < text.size() ? text.substr(dot + 1) : "";
    // These checks must come before std::stoll, which would accept signs and leading spaces and
    // throw its own exceptions. Nine digits times 1000 stay well inside int64_t. Zero passes here,
    // unlike in Count.
    if (!IsDigits(whole) || whole.size() > 9 || (dot < text.size() && (!IsDigits(part) || part.size() > 3)))
        throw UsageError{option + " needs a number of seconds such as 5 or 2.5, not '" + text + "'"};
    // The decimals are padded to three digits before they are read: "2.5" gives "500", so 2500,
    // and "2.05" gives "050", so 2050.
    return std::stoll(whole) * 1000 + (part.empty() ? 0 : std::stoll((part + "00").substr(0, 3)));
}

using Setter = std::function<void(Options&, const std::string& option, const std::string& value)>;

// Options that take a value.
const std::map<std::string, Setter>& ValueOptions() {
    // Each setter also gets the option's name, for the error texts of Count and Milliseconds. A
    // repeated option overwrites its earlier value.
    static const std::map<std::string, Setter> options = {
        {"--record", [](Options& o, auto&, auto& v) { o.record = v; }},
        {"--png", [](Options& o, auto&, auto& v) { o.png = v; }},
        {"--gif", [](Options& o, auto&, auto& v) { o.gif = v; }},
        {"--frames", [](Options& o, auto& n, auto& v) { o.frames = Count(n, v, "frames"); }},
        {"--trace-limit", [](Options& o, auto& n, auto& v) { o.traceLimit = Count(n, v, "lines"); }},
        {"--seconds", [](Options& o, auto& n, auto& v) { o.milliseconds = Milliseconds(n, v); }},
    };
    return options;
}

// Help, Version and Check share o.mode, so the last one given wins. --headless is kept apart in
// `headless`, and becomes a mode only once ParseOptions has checked the combination.
void Flag(Options& o, const std::string& name, bool& headless) {
    if (name == "--headless") headless = true;
    else if (name == "--check") o.mode = Options::Mode::Check;
    else if (name == "--registers") o.registers = true;
    else if (name == "--trace") o.trace = true;
    else if (name == "--help" || name == "-h") o.mode = Options::Mode::Help;
    else if (name == "--version") o.mode = Options::Mode::Version;
    else throw UsageError{"unknown option " + name};
}

// Which options belong to which mode.
void CheckMode(const Options& o, bool headless) {
    // The numbers are tested for being present, not for their value, so "--seconds 0" also counts
    // as given.
    const bool headlessOnly = !o.png.empty() || !o.gif.empty() || o.frames || o.milliseconds || o.registers || o.trace;
    if (!headless && headlessOnly)
        throw UsageError{"--png, --gif, --frames, --seconds, --registers and --trace need --headless"};
    if (o.traceLimit && !o.trace) throw UsageError{"--trace-limit needs --trace"};
    if (headless && !o.record.empty()) throw UsageError{"--record is for the window; with --headless use --gif"};
    if (headless && o.script.empty()) throw UsageError{"--headless needs a script"};
}
// --check takes one script or more and nothing else.
Options CheckOptions(Options o, bool headless) {
    // The scripts are still in o.checked here, since ParseOptions calls this before it fills
    // o.script.
    if (headless || !o.record.empty() || !o.png.empty() || !o.gif.empty() || o.frames || o.milliseconds ||
        o.registers || o.trace || o.traceLimit)
        throw UsageError{"--check takes scripts and no other option"};
    if (o.checked.empty()) throw UsageError{"--check needs a script"};
    return o;
}
}  // namespace

// One pass collects everything, with each script in o.checked; only then are combinations judged,
// so the order of the arguments does not matter to them.
Options ParseOptions(const std::vector<std::string>& arguments) {
    Options o;
    bool headless = false, optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // A lone "-" is shorter than two characters and so is a script name, as is anything after
        // "--", even "-x".
        if (optionsEnded || a.size() < 2 || a[0] != '-') {
            if (a.empty()) throw UsageError{"an empty script name"};
            o.checked.push_back(a);
            continue;
        }
        if (a == "--") {
            optionsEnded = true;
            continue;
        }
        // Only the first "=" splits: "--gif=a=b.gif" gives the value "a=b.gif". Without one,
        // substr up to npos keeps the whole argument as the name.
        const std::size_t equals = a.find('=');
        const std::string name = a.substr(0, equals);
        const auto option = ValueOptions().find(name);
        if (option == ValueOptions().end()) {
            if (equals != std::string::npos) throw UsageError{name + " takes no value"};
            Flag(o, name, headless);
            continue;
        }
        if (equals == std::string::npos && i + 1 == arguments.size()) throw UsageError{name + " needs a value"};
        // Taking the next argument moves `i` past it, so it is not read again as a script or an
        // option, even when it starts with "-".
        const std::string value = equals != std::string::npos ? a.substr(equals + 1) : arguments[++i];
        // An empty value has to be refused here, because an empty path in Options means that the
        // option was not given.
        if (value.empty()) throw UsageError{name + " needs a value"};
        option->second(o, name, value);
    }
    // Must come before the limit of one script, as --check takes several.
    if (o.mode == Options::Mode::Check) return CheckOptions(o, headless);
    if (o.checked.size() > 1)
        throw UsageError{"one script at a time: '" + o.checked[0] + "' and '" + o.checked[1] + "'"};
    if (!o.checked.empty()) o.script = o.checked[0];
    o.checked.clear();
    // Help and version leave before the checks on combinations, so "--help --png a.png" still
    // shows the help.
    if (o.mode != Options::Mode::Window) return o;
    CheckMode(o, headless);
    // Needs o.script filled in above, to compare the outputs with it.
    CheckOutputFiles(o);
    if (headless) o.mode = Options::Mode::Headless;
    return o;
}

std::string UsageText() {
    return "usage: kelvo [--record OUT.gif] [SCRIPT]\n"
           "       kelvo --headless [--png OUT.png] [--gif OUT.gif] [--frames N] [--seconds S] [--registers]\n"
           "                        [--trace [--trace-limit N]] SCRIPT\n"
           "       kelvo --check SCRIPT...\n"
           "       kelvo --help | --version\n";
}

// make_manpage takes this layout apart: empty lines separate paragraphs, an option line starts
// with two spaces and has at least two between term and text, deeper lines continue it, and "Exit
// status: " opens its own section. A changed layout changes the manual page too.
std::string HelpText() {
    return UsageText() +
           "\n"
           "Without arguments, the workbench opens with the script of its last session.\n"
           "\n"
           "  SCRIPT             edit SCRIPT in the window (the last session's script is left alone);\n"
           "                     its folder becomes the working folder, where its pictures are found\n"
           "  --record OUT.gif   record every frame that the screen shows while scripts run, with its\n"
           "                     real timing; OUT.gif is written when the window closes\n"
           "  --headless         run SCRIPT without a window or a display; \"pause\" moves a simulated\n"
           "                     clock instead of waiting, so every run gives the same pictures\n"
           "  --png OUT.png      the screen at the end of the run, as a PNG\n"
           "  --gif OUT.gif      every frame shown, with its delay on the clock, as a looping GIF\n"
           "  --frames N         end the run once N different frames have been shown\n"
           "  --seconds S        run the timer's section on the clock until S seconds, and end there\n"
           "                     (without --seconds a run ends after 10 s of the clock at the latest,\n"
           "                     also with --frames)\n"
           "  --registers        print every register that is not 0 at the end: #N name = value\n"
           "  --trace            print every line run as SCRIPT:LINE: text, followed by the registers\n"
           "                     that it changed, one an indented line: #N name = value\n"
           "  --trace-limit N    print at most N lines of the trace (10000 unless given), then say how\n"
           "                     many more ran\n"
           "  --check            check each SCRIPT as the editor does and print every finding as\n"
           "                     SCRIPT:LINE:COLUMN: text; exit 1 when there is any, 0 when none\n"
           "\n"
           "Exit status: 0 the run ended without error; 1 a script error (FILE:LINE: message on stderr)\n"
           "or a file that could not be written; 2 bad usage or a script that cannot be read;\n"
           "130 the run was interrupted (Ctrl+C, SIGTERM, SIGHUP).\n";
}

// The line break at the end must stay: make_manpage removes the last character without looking at
// it.
std::string VersionText() { return "kelvo " KELVO_VERSION "\n"; }
