// Program entry: the mode is picked from the arguments before any Qt object exists, so that a
// headless run needs no display; without arguments, the window as always.
#include <iostream>
#include <string>
#include <vector>

#include "app/WindowStart.h"
#include "cli/CheckRun.h"
#include "cli/HeadlessRun.h"
#include "cli/Options.h"
#include "files/SafeFile.h"

int main(int argc, char** argv) {
    IgnoreFileSizeSignal();
    Options options;
    try {
        options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& e) {
        std::cerr << "kelvo: " << e.what << "\n" << UsageText();
        return BadUsage;
    }
    switch (options.mode) {
    case Options::Mode::Help: std::cout << HelpText(); return 0;
    case Options::Mode::Version: std::cout << VersionText(); return 0;
    case Options::Mode::Headless: return RunHeadless(options, std::cout, std::cerr);
    case Options::Mode::Check: return RunCheck(options, std::cout, std::cerr);
    case Options::Mode::Window: break;
    }
    return RunWindow(argv[0], options);
}
