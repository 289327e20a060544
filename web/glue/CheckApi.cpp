// The editor's check as the page calls it: the findings of the editor's text, kept until the next
// check, read one by one for the status line.
#include <emscripten.h>

#include <string>
#include <vector>

#include "graphics/PictureFolders.h"
#include "interpreter/ScriptCheck.h"
#include "web/glue/EditorText.h"
#include "web/glue/GivenNumbers.h"

namespace {
std::vector<Finding> findings;  // of the last check, by line and column

const Finding* At(int i) { return i >= 0 && i < static_cast<int>(findings.size()) ? &findings[i] : nullptr; }
}  // namespace

extern "C" {

// Checks the editor's text (UTF-8, `size` bytes), pictures looked up as a run looks them up; the
// number of findings.
EMSCRIPTEN_KEEPALIVE int KelvoCheck(const char* utf8, int size) {
    const PictureExists exists = [](const std::string& file) { return FindPicture(file).has_value(); };
    findings = CheckScriptText(InterpreterTextFromEditor(GivenBytes(utf8, size)), exists);
    return static_cast<int>(findings.size());
}

// Finding i: its 0-based script line, its first byte and length in that line, its text.
EMSCRIPTEN_KEEPALIVE int KelvoFindingLine(int i) { return At(i) ? At(i)->Line : -1; }

EMSCRIPTEN_KEEPALIVE int KelvoFindingStart(int i) { return At(i) ? At(i)->Start : 0; }

EMSCRIPTEN_KEEPALIVE int KelvoFindingLength(int i) { return At(i) ? At(i)->Length : 0; }

EMSCRIPTEN_KEEPALIVE const char* KelvoFindingText(int i) { return At(i) ? At(i)->Message.c_str() : ""; }
}
