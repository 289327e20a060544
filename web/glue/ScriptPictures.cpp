// The script check already finds every picture name that a run would open: its question whether a
// file exists is where the names are collected.
#include "web/glue/ScriptPictures.h"

#include <algorithm>

#include "interpreter/ScriptCheck.h"
#include "web/glue/EditorText.h"

std::vector<std::string> PicturesNamedIn(std::string_view editorText) {
    std::vector<std::string> names;
    const PictureExists collect = [&names](const std::string& fileName) {
        if (std::find(names.begin(), names.end(), fileName) == names.end()) names.push_back(fileName);
        return true;
    };
    CheckScriptText(InterpreterTextFromEditor(editorText), collect);
    return names;
}
