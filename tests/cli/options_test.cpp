// The command line: which mode each argument list asks for, the values it gives, and the message
// for each kind of bad usage.
#include <gtest/gtest.h>

#include <filesystem>

#include "WorkingFolder.h"
#include "cli/Options.h"

namespace {
using Mode = Options::Mode;

// Feeds argument lists to ParseOptions and checks either the fields of the Options it returns or
// the text of the UsageError it throws. The lists carry no program name, so an empty list is a
// real case and asks for the window. Accepted and refused lists sit in tables, and the refused
// ones go through ExpectUsageErrors. The last test needs real files and links on disk before it
// parses, because clashes between paths depend on what the names resolve to.
Options Parse(std::vector<std::string> arguments) { return ParseOptions(arguments); }

// Each argument list is refused with its message.
template <std::size_t N>
void ExpectUsageErrors(const std::pair<std::vector<std::string>, std::string> (&cases)[N]) {
    // The table comes in as an array reference, so N is deduced and a new row needs no count. Both
    // failure macros are non-fatal, so one bad row does not hide the rows after it. An exception
    // of another type is not caught here and ends the test.
    for (const auto& [arguments, message] : cases) {
        try {
            // The returned Options is dropped: getting past this call at all means the list was
            // accepted, which is the failure.
            Parse(arguments);
            ADD_FAILURE() << "accepted: " << message;
        } catch (const UsageError& e) {
            // The whole text is compared, so rewording a message in the parser means changing its
            // row too. Here what is a data member, not the what() function of std::exception.
            EXPECT_EQ(e.what, message);
        }
    }
}

// Options may stand before or after the script, with the value as the next argument or after "=".
// A "--" ends the options, so "-odd.fnt" becomes a script, and a lone "-" is a script name as
// well. Help and version win over the rules between options: "--headless -h" is accepted without a
// script, and "--version --png x" without --headless, still keeping "x".
TEST(CommandLine, ArgumentsPickTheModeAndItsValues) {
    const struct {
        std::vector<std::string> arguments;
        Mode mode;
        // An empty string stands for an option that was not given. The rows fill these by
        // position, so the order of the four names matters.
        std::string script, record, png, gif;
        // Empty and 0 are different results: "--seconds 0" gives 0, while leaving the option out
        // gives no value. Seconds arrive as milliseconds, so "2.5" is 2500 and "0.05" is 50.
        std::optional<int64_t> frames, ms;
        bool registers;
        // clang-format off
    } cases[] = {
        {{}, Mode::Window, "", "", "", "", {}, {}, false},
        {{"game.fnt"}, Mode::Window, "game.fnt", "", "", "", {}, {}, false},
        {{"--record", "out.gif"}, Mode::Window, "", "out.gif", "", "", {}, {}, false},
        {{"game.fnt", "--record=out.gif"}, Mode::Window, "game.fnt", "out.gif", "", "", {}, {}, false},
        {{"--headless", "g.fnt"}, Mode::Headless, "g.fnt", "", "", "", {}, {}, false},
        {{"--headless", "--png", "a.png", "--gif", "a.gif", "--frames", "30", "--seconds", "2.5", "--registers", "g.fnt"},
         Mode::Headless, "g.fnt", "", "a.png", "a.gif", 30, 2500, true},
        {{"g.fnt", "--seconds=0.05", "--headless"}, Mode::Headless, "g.fnt", "", "", "", {}, 50, false},
        {{"--headless", "--seconds", "12", "g.fnt"}, Mode::Headless, "g.fnt", "", "", "", {}, 12000, false},
        {{"--headless", "--seconds", "0", "g.fnt"}, Mode::Headless, "g.fnt", "", "", "", {}, 0, false},
        {{"--headless", "--", "-odd.fnt"}, Mode::Headless, "-odd.fnt", "", "", "", {}, {}, false},
        {{"-"}, Mode::Window, "-", "", "", "", {}, {}, false},
        {{"--help"}, Mode::Help, "", "", "", "", {}, {}, false},
        {{"--headless", "-h"}, Mode::Help, "", "", "", "", {}, {}, false},
        {{"--version", "--png", "x"}, Mode::Version, "", "", "x", "", {}, {}, false},
    };
    // clang-format on
    for (const auto& c : cases) {
        std::string line;
        for (const std::string& a : c.arguments) line += a + " ";
        // The trace lasts to the end of this pass of the loop, so a failed check below names the
        // argument list it belongs to.
        SCOPED_TRACE(line);
        const Options o = Parse(c.arguments);
        EXPECT_EQ(o.mode, c.mode);
        EXPECT_EQ(o.script, c.script);
        EXPECT_EQ(o.record, c.record);
        EXPECT_EQ(o.png, c.png);
        EXPECT_EQ(o.gif, c.gif);
        EXPECT_EQ(o.frames, c.frames);
        EXPECT_EQ(o.milliseconds, c.ms);
        EXPECT_EQ(o.registers, c.registers);
    }
}

// Several rows break more than one expectation and so fix which message wins: "--check --headless
// a.fnt" gets the --check message. The number rows probe the limits. Twenty nines do not fit in 64
// bits, "0.0001" is a tenth of a millisecond, and "9999999999" seconds is refused although its
// milliseconds would fit in int64_t.
TEST(CommandLine, BadUsageSaysWhatIsWrong) {
    // clang-format off
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--headless"}, "--headless needs a script"},
        {{"--frames", "3", "g.fnt"}, "--png, --gif, --frames, --seconds, --registers and --trace need --headless"},
        {{"--registers", "g.fnt"}, "--png, --gif, --frames, --seconds, --registers and --trace need --headless"},
        {{"--headless", "--record", "r.gif", "g.fnt"}, "--record is for the window; with --headless use --gif"},
        {{"--check"}, "--check needs a script"},
        {{"--check", "--headless", "a.fnt"}, "--check takes scripts and no other option"},
        {{"a.fnt", "b.fnt"}, "one script at a time: 'a.fnt' and 'b.fnt'"},
        {{"--record"}, "--record needs a value"},
        {{"--record="}, "--record needs a value"},
        {{"--headless=yes", "g.fnt"}, "--headless takes no value"},
        {{"-x"}, "unknown option -x"},
        {{"--headless", "--frames", "-1", "g.fnt"}, "--frames needs a whole number of frames above 0, not '-1'"},
        {{"--headless", "--frames", "2x", "g.fnt"}, "--frames needs a whole number of frames above 0, not '2x'"},
        {{"--headless", "--frames", "99999999999999999999", "g.fnt"},
         "--frames needs a whole number of frames above 0, not '99999999999999999999'"},
        {{"--trace", "g.fnt"}, "--png, --gif, --frames, --seconds, --registers and --trace need --headless"},
        {{"--headless", "--trace-limit", "5", "g.fnt"}, "--trace-limit needs --trace"},
        {{"--headless", "--trace", "--trace-limit", "0", "g.fnt"}, "--trace-limit needs a whole number of lines above 0, not '0'"},
        {{"--check", "--trace", "a.fnt"}, "--check takes scripts and no other option"},
        {{"--headless", "--seconds", ".5", "g.fnt"}, "--seconds needs a number of seconds such as 5 or 2.5, not '.5'"},
        {{"--headless", "--seconds", "5.", "g.fnt"}, "--seconds needs a number of seconds such as 5 or 2.5, not '5.'"},
        {{"--headless", "--seconds", "-2", "g.fnt"}, "--seconds needs a number of seconds such as 5 or 2.5, not '-2'"},
        {{"--headless", "--seconds", "1e3", "g.fnt"}, "--seconds needs a number of seconds such as 5 or 2.5, not '1e3'"},
        {{"--headless", "--seconds", "0.0001", "g.fnt"},
         "--seconds needs a number of seconds such as 5 or 2.5, not '0.0001'"},
        {{"--headless", "--seconds", "9999999999", "g.fnt"},
         "--seconds needs a number of seconds such as 5 or 2.5, not '9999999999'"},
    };
    // clang-format on
    ExpectUsageErrors(cases);
}

// An output that is the script, or the file of another output, is refused before anything runs:
// the script's file by its inode (also through a link), an output that does not exist yet by its
// resolved folder and name.
TEST(CommandLine, OutputsNeverWriteOverTheScriptOrEachOther) {
    namespace fs = std::filesystem;
    // Must live to the end of the test: the links below and the argument lists use relative names,
    // which have to resolve inside this folder.
    const WorkingFolder folder;
    folder.Write("same.fnt", "cls 255\n");
    folder.Write("sub/other.fnt", "cls 0\n");
    // A symbolic link gives the script a second name. The table uses it both as the output and as
    // the script, so both sides have to be followed.
    fs::create_symlink("same.fnt", "link.fnt");
    // A hard link has no target to resolve, so comparing resolved paths would miss this one; the
    // file's identity has to be compared.
    fs::create_hard_link("same.fnt", "hard.fnt");
    // Makes "alias/y.gif" and "sub/y.gif" one file that does not exist yet, so the match must come
    // from the resolved folder plus the name.
    fs::create_directory_symlink("sub", "alias");
    // Its target is never created. Writing through the link would create new.gif, so it clashes
    // with "./new.gif" even though neither output exists.
    fs::create_symlink("new.gif", "dangling.gif");
    // clang-format off
    const std::pair<std::vector<std::string>, std::string> refused[] = {
        {{"--headless", "--png", "same.fnt", "same.fnt"}, "--png same.fnt would write over the script same.fnt"},
        {{"--headless", "--gif", "./same.fnt", "same.fnt"}, "--gif ./same.fnt would write over the script same.fnt"},
        {{"--headless", "--png", "link.fnt", "same.fnt"}, "--png link.fnt would write over the script same.fnt"},
        {{"--headless", "--png", "same.fnt", "link.fnt"}, "--png same.fnt would write over the script link.fnt"},
        {{"--headless", "--png", "hard.fnt", "same.fnt"}, "--png hard.fnt would write over the script same.fnt"},
        {{"--headless", "--png", "alias/other.fnt", "sub/other.fnt"},
         "--png alias/other.fnt would write over the script sub/other.fnt"},
        {{"--record", "same.fnt", "same.fnt"}, "--record same.fnt would write over the script same.fnt"},
        {{"--record=link.fnt", "sub/../same.fnt"}, "--record link.fnt would write over the script sub/../same.fnt"},
        {{"--headless", "--gif", "x.png", "--png", "x.png", "same.fnt"}, "--png x.png and --gif x.png name the same file"},
        {{"--headless", "--gif", "sub/y.gif", "--png", "alias/y.gif", "same.fnt"},
         "--png alias/y.gif and --gif sub/y.gif name the same file"},
        {{"--headless", "--gif", "dangling.gif", "--png", "./new.gif", "same.fnt"},
         "--png ./new.gif and --gif dangling.gif name the same file"},
    };
    // clang-format on
    ExpectUsageErrors(refused);
    // Outputs of their own are taken, existing or not.
    EXPECT_EQ(Parse({"--headless", "--gif", "x.gif", "--png", "sub/x.gif", "same.fnt"}).png, "sub/x.gif");
    // An existing .fnt file is accepted as an output here because it is not the script of this
    // command line.
    EXPECT_EQ(Parse({"--record", "sub/other.fnt", "same.fnt"}).record, "sub/other.fnt");
}
}  // namespace
