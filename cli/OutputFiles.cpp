// Telling outputs apart from the script and from each other, by the files their names reach.
#include "cli/OutputFiles.h"

#include <string>
#include <vector>

#include "files/Paths.h"

// Gathers the outputs that were given, then compares each with the script and with the outputs
// before it.
void CheckOutputFiles(const Options& o) {
    struct Output {
        const char* option;
        const std::string& path;
    };
    std::vector<Output> outputs;
    // An empty path means an option not given; left in, two of them would be compared as files.
    for (const Output& out : {Output{"--record", o.record}, Output{"--png", o.png}, Output{"--gif", o.gif}})
        if (!out.path.empty()) outputs.push_back(out);
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const std::string named = std::string(outputs[i].option) + " " + outputs[i].path;
        if (!o.script.empty() && SameDestination(outputs[i].path, o.script))
            throw UsageError{named + " would write over the script " + o.script};
        // Stopping below `i` meets each pair once and never compares an output with itself; the
        // message names the earlier one first.
        for (std::size_t j = 0; j < i; ++j)
            if (SameDestination(outputs[i].path, outputs[j].path))
                throw UsageError{std::string(outputs[j].option) + " " + outputs[j].path + " and " + named +
                                 " name the same file"};
    }
}
