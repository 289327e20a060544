// Helpers shared by the tests: running scripts without a window, and a window on the offscreen
// platform with its own temporary folder standing for the executable's folder.
#pragma once

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <string_view>

#include "Unit5.h"
#include "app/TForm1.h"

// Puts the module state back to a fresh process with the window's startup values (register 9,
// the back buffer) and loads `script` ('\n' between lines).
void LoadScript(std::string_view script);
// LoadScript, then what "run" does: label scan, NextLine 0, Running true, RunMain.
void RunScript(std::string_view script);

// Sets an environment variable for the life of the object, then puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    QByteArray old_;
    bool had_;
};

// A window on the offscreen platform whose "fonte.txt" lives in a temporary folder.
class FormTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Replaces the editor's text and presses "run".
    void Run(const QString& script);
    // Presses "save" or "load" (`button`) and chooses `path` in its dialog (`dialogName`).
    void ChooseInDialog(QAbstractButton* button, const char* dialogName, const QString& path);
    void WriteAutosave(const QByteArray& bytes);
    QByteArray ReadAutosave() const;
    // A restart of the program: closing the window writes "fonte.txt"; opening one starts from a
    // fresh module state, as a new process would.
    void CloseWindow();
    void OpenWindow();
    QTemporaryDir dir;
    std::unique_ptr<TForm1> form;
};
