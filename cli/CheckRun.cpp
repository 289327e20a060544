// The check of scripts on disk: each read, checked in its own folder, its findings printed.
#include "cli/CheckRun.h"

#include <fcntl.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "cli/HeadlessRun.h"
#include "files/Paths.h"
#include "files/ScriptBytes.h"
#include "graphics/PictureFolders.h"
#include "interpreter/ScriptCheck.h"
#include "run/ErrorText.h"
#include "run/TerminalText.h"

namespace {
// Why a script's findings are missing: its folder could not be entered, or, worse, the working
// folder could not be returned to, so that any later script would be checked from the wrong one.
struct FolderFault {
    std::string Message;
    bool Fatal;
};
const char* const CannotReturn = "Cannot return to the working folder";

// Pictures as a run finds them: a run works in the script's folder. The folder is entered by the
// path as given, relative to the working folder, which is returned to by its descriptor, so that
// folders deeper than PATH_MAX or below one that cannot be searched work as well as any other.
// Throws FolderFault; `more` is set to how many findings were left out.
std::vector<Finding> CheckInItsFolder(const std::string& script, const std::string& text, int64_t& more) {
    const std::string folder = FolderPart(script);
    PictureFolderList folders;
    if (auto exeDir = ExecutableFolderBytes()) folders.ExamplesFolder = ExamplesFolderFor(*exeDir);
    const int here = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (here < 0) throw FolderFault{CannotReturn, true};
    if (::chdir(folder.empty() ? "." : folder.c_str()) != 0) {
        ::close(here);
        throw FolderFault{FolderNotEnteredText(folder), false};
    }
    std::vector<Finding> findings = CheckScriptTextCounting(
        text, [&folders](const std::string& file) { return FindPicture(file, folders).has_value(); }, more);
    const bool back = ::fchdir(here) == 0;
    ::close(here);
    if (!back) throw FolderFault{CannotReturn, true};
    return findings;
}
}  // namespace

int RunCheck(const Options& options, std::ostream& out, std::ostream& err) {
    bool found = false, unreadable = false;
    for (const std::string& script : options.checked) {
        std::string text;
        try {
            text = ScriptTextFromFileBytes(ReadScriptFileBytes(script));
        } catch (const std::exception& e) {
            err << "kelvo: " << TerminalText(ErrorText(e.what())) << "\n";
            unreadable = true;
            continue;
        }
        int64_t more = 0;
        std::vector<Finding> findings;
        try {
            findings = CheckInItsFolder(script, text, more);
        } catch (const FolderFault& fault) {  // as a run of it would fail
            err << "kelvo: " << TerminalText(ErrorText(fault.Message)) << "\n";
            if (fault.Fatal) return BadUsage;
            unreadable = true;
            continue;
        }
        for (const Finding& f : findings) {
            out << TerminalText(script) << ":" << f.Line + 1 << ":" << f.Start + 1 << ": " << TerminalText(f.Message)
                << "\n";
            found = true;
        }
        if (more > 0)
            err << "kelvo: " << TerminalText(script) << ": " << more << " more findings; the check shows the first "
                << MaxFindings << "\n";
    }
    return unreadable ? BadUsage : found ? RunFailed : RunOk;
}
