// The check of scripts on disk: each read, checked in its own folder, its findings printed.
#include "cli/CheckRun.h"

#include <fcntl.h>
#include <unistd.h>
#include <optional>

#include "cli/HeadlessRun.h"
#include "files/Paths.h"
#include "files/ScriptBytes.h"
#include "graphics/PictureFolders.h"
#include "interpreter/ScriptCheck.h"
#include "run/ErrorText.h"
#include "run/TerminalText.h"

namespace {
// Pictures as a run finds them: a run works in the script's folder. The folder is entered by the
// path as given, relative to the working folder, which is returned to by its descriptor, so that
// folders deeper than PATH_MAX or below one that cannot be searched work as well as any other.
// Nullopt when the folder cannot be entered; `more` is set to how many findings were left out.
std::optional<std::vector<Finding>> CheckInItsFolder(const std::string& script, const std::string& text,
                                                     int64_t& more) {
    const std::string folder = FolderPart(script);
    PictureFolderList folders;
    if (auto exeDir = ExecutableFolderBytes()) folders.ExamplesFolder = ExamplesFolderFor(*exeDir);
    const int here = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (here < 0 || ::chdir(folder.empty() ? "." : folder.c_str()) != 0) {
        if (here >= 0) ::close(here);
        return std::nullopt;
    }
    std::vector<Finding> findings = CheckScriptTextCounting(
        text, [&folders](const std::string& file) { return FindPicture(file, folders).has_value(); }, more);
    [[maybe_unused]] const int left = ::fchdir(here);
    ::close(here);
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
        const std::optional<std::vector<Finding>> findings = CheckInItsFolder(script, text, more);
        if (!findings) {  // as a run of it would fail
            err << "kelvo: " << TerminalText(ErrorText("Cannot open file " + script)) << "\n";
            unreadable = true;
            continue;
        }
        for (const Finding& f : *findings) {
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
