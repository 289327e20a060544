// The check of scripts on disk: each read, checked in its own folder, its findings printed.
#include "cli/CheckRun.h"

#include <unistd.h>

#include "cli/HeadlessRun.h"
#include "files/Paths.h"
#include "files/ScriptBytes.h"
#include "graphics/PictureFolders.h"
#include "interpreter/ScriptCheck.h"
#include "run/ErrorText.h"

namespace {
// Pictures as a run finds them: a run works in the script's folder.
std::vector<Finding> CheckInItsFolder(const std::string& script, const std::string& text, const std::string& here) {
    const std::string folder = FolderPart(script.front() == '/' ? script : here + script);
    PictureFolderList folders;
    if (auto exeDir = ExecutableFolderBytes()) folders.ExamplesFolder = ExamplesFolderFor(*exeDir);
    [[maybe_unused]] const int entered = ::chdir(folder.c_str());
    std::vector<Finding> findings =
        CheckScriptText(text, [&folders](const std::string& file) { return FindPicture(file, folders).has_value(); });
    [[maybe_unused]] const int left = ::chdir(here.c_str());
    return findings;
}
}  // namespace

int RunCheck(const Options& options, std::ostream& out, std::ostream& err) {
    const std::string here = WorkingFolderPath();
    bool found = false, unreadable = false;
    for (const std::string& script : options.checked) {
        std::string text;
        try {
            text = ScriptTextFromFileBytes(ReadScriptFileBytes(script));
        } catch (const std::exception& e) {
            err << "kelvo: " << ErrorText(e.what()) << "\n";
            unreadable = true;
            continue;
        }
        for (const Finding& f : CheckInItsFolder(script, text, here)) {
            out << script << ":" << f.Line + 1 << ":" << f.Start + 1 << ": " << f.Message << "\n";
            found = true;
        }
    }
    return unreadable ? BadUsage : found ? RunFailed : RunOk;
}
