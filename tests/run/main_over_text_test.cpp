// What the status line says once the main program gave control back: that it ended, that it is
// halted, or that the game runs on in the sections that an event would run, named as they stand.
#include <gtest/gtest.h>

#include <string>

#include "Unit5.h"
#include "run/MainOverText.h"
#include "run/RunGuarded.h"
#include "run/StartValues.h"

namespace {
TEST(MainOverText, NamesTheSectionsThatKeepTheGameGoing) {
    // clang-format off
    const struct { const char* script; const char* text; } cases[] = {
        {"let #1 1\nend\n", "main program ended: \"stop\" returns to the editor"},
        {"let #1 1\nstop\nend\n",
         "main program halted: a key or a click on the screen resumes it; \"stop\" returns to the editor"},
        {"timer on 20\nend\n@timer\nend\n", "running: the timer section; stop returns to the editor"},
        {"timer on 20\nmouse on\nend\n@timer\nend\n@btlft\nend\n",
         "running: the timer and mouse sections; stop returns to the editor"},
        {"timer on 20\nkpress on\nmouse off off on\nend\n@timer\nend\n@keypr\nend\n@btmov\nend\n",
         "running: the timer, key and mouse sections; stop returns to the editor"},
        {"kpress on\nmouse off on\nend\n@keypr\nend\n@btrgt\nend\n",
         "running: the key and mouse sections; stop returns to the editor"},
        // A hook with no section, or a section with its hook off, keeps nothing going.
        {"timer on 20\nkpress on\nmouse on\nend\n", "main program ended: \"stop\" returns to the editor"},
        {"timer off\nkpress off\nmouse off\nend\n@timer\nend\n@keypr\nend\n@btlft\nend\n",
         "main program ended: \"stop\" returns to the editor"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        WindowStartValues();
        Script.SetText(c.script);
        RunProgram();
        EXPECT_EQ(MainOverText(), c.text);
    }
    WindowStartValues();
}
}  // namespace
